// Tests of the triangle-filter resize: sizes, solid colours, blending and the identity.
#include "vx5/Resources/VX5ImageResizer.h"

#include "support/ImageFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Replaces the level's bytes as a whole. This fits because an A8R8G8B8 level has no padding
// between rows, the same layout as the test texels.
VX5Image ImageOf(const TestTexels& texels)
{
    VX5Image image(VX5ImageKind::Texture2D, VX5ImageFormat::A8R8G8B8, texels.width, texels.height, 1, 1);
    image.GetLevel(0, 0).bytes = texels.bgra;
    return image;
}

// The size to start from and the size to reach.
struct SizeCase
{
    uint32_t fromWidth, fromHeight, toWidth, toHeight;
};

class VX5ImageResizerSizes : public testing::TestWithParam<SizeCase>
{
};

// A solid colour stays exact only if the weights for each new texel add up to one, at the edges
// too, where part of the filter falls outside the image.
TEST_P(VX5ImageResizerSizes, ShouldKeepASolidColourAtAnySize)
{
    const SizeCase& sizes = GetParam();
    const VX5Image image = ImageOf(MakeSolidTexels(sizes.fromWidth, sizes.fromHeight, 10, 100, 200, 128));
    const VX5Image resized = VX5ImageResizer::Resize(image, sizes.toWidth, sizes.toHeight);
    EXPECT_EQ(sizes.toWidth, resized.GetWidth());
    EXPECT_EQ(sizes.toHeight, resized.GetHeight());
    EXPECT_EQ(MakeSolidTexels(sizes.toWidth, sizes.toHeight, 10, 100, 200, 128).bgra, resized.GetLevel(0, 0).bytes);
}

// The cases enlarge, shrink, mix uneven factors, start from a single texel without neighbours, end
// at one, and keep the size.
INSTANTIATE_TEST_SUITE_P(Sizes, VX5ImageResizerSizes,
                         testing::Values(SizeCase{300, 200, 512, 256}, SizeCase{512, 512, 128, 128},
                                         SizeCase{1, 1, 4, 2}, SizeCase{7, 3, 1, 1}, SizeCase{4, 4, 4, 4}));

TEST(VX5ImageResizer, ShouldLeaveTexelsAsTheyAreAtTheSameSize)
{
    const TestTexels texels = MakeTestPattern(6, 5);
    // At the same size each texel must count only itself, so the pattern has to come back byte for
    // byte.
    EXPECT_EQ(texels.bgra, VX5ImageResizer::Resize(ImageOf(texels), 6, 5).GetLevel(0, 0).bytes);
}

TEST(VX5ImageResizer, ShouldBlendNeighboursWhenEnlarging)
{
    // Black then white, doubled: the texels between rise steadily from black to white.
    TestTexels texels = MakeSolidTexels(2, 1, 0, 0, 0, 255);
    std::fill(texels.bgra.begin() + 4, texels.bgra.end(), 255);
    // The centres of the four new texels fall at -0.25, 0.25, 0.75 and 1.25 in the old row. The
    // outer two take the edge colours; the inner two are 0.25 x 255 = 63.75, so 64, and 0.75 x 255
    // = 191.25, so 191.
    const VX5Image resized = VX5ImageResizer::Resize(ImageOf(texels), 4, 1);
    const std::vector<uint8_t>& bytes = resized.GetLevel(0, 0).bytes;
    EXPECT_EQ(0, bytes[0]);
    EXPECT_EQ(64, bytes[4]);
    EXPECT_EQ(191, bytes[8]);
    EXPECT_EQ(255, bytes[12]);
}

TEST(VX5ImageResizer, ShouldAverageWhenShrinkingAndWeightTheNearerTexelsMore)
{
    TestTexels texels = MakeSolidTexels(4, 1, 0, 0, 0, 255);
    std::fill(texels.bgra.begin() + 8, texels.bgra.end(), 200); // black, black, grey, grey
    const VX5Image resized = VX5ImageResizer::Resize(ImageOf(texels), 2, 1);
    const std::vector<uint8_t>& bytes = resized.GetLevel(0, 0).bytes;
    // Averaging plain pairs would give 0 and 200. A value above 0 shows that the filter reaches
    // into the grey half, and one below 100 that the nearer black texels weigh more.
    EXPECT_GT(bytes[0], 0);
    EXPECT_LT(bytes[0], 100);
    // The row is symmetric, so the two results must add up to 200.
    EXPECT_EQ(200 - bytes[0], bytes[4]);
}

TEST(VX5ImageResizer, ShouldRefuseASideOfZero)
{
    // One side of 0 is enough to be refused, even though the other is valid.
    EXPECT_THROW(VX5ImageResizer::Resize(ImageOf(MakeTestPattern(2, 2)), 0, 2), std::invalid_argument);
}
} // namespace
