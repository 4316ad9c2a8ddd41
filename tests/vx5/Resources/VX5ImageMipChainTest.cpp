// Tests of the box-filtered mip chain: level sizes, averages and the chain's length.
#include "vx5/Resources/VX5ImageMipChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Eight texels with values 0, 10, up to 70 make each average easy to check by hand.
TEST(VX5ImageMipChain, ShouldAverageEachTwoByTwoTexelsDownToOneByOne)
{
    VX5Image image(VX5ImageKind::Texture2D, VX5ImageFormat::A8R8G8B8, 4, 2, 1, 1);
    std::vector<uint8_t>& bytes = image.GetLevel(0, 0).bytes;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i / 4 * 10); // texel t is all 10 t
    // Asking for 0 levels builds the full chain: 4 x 2, 2 x 1, 1 x 1.
    const VX5Image chain = VX5ImageMipChain::Build(image, 0);
    ASSERT_EQ(3u, chain.GetLevelCount());
    EXPECT_EQ(bytes, chain.GetLevel(0, 0).bytes);
    // Level 1 (2 x 1): texels 0, 1, 4, 5 and 2, 3, 6, 7 averaged.
    EXPECT_EQ((std::vector<uint8_t>{25, 25, 25, 25, 45, 45, 45, 45}), chain.GetLevel(0, 1).bytes);
    // The 2 x 1 level has a single row, so only two texels are averaged: (25 + 45) / 2 = 35.
    EXPECT_EQ((std::vector<uint8_t>{35, 35, 35, 35}), chain.GetLevel(0, 2).bytes);
}

TEST(VX5ImageMipChain, ShouldAverageEightTexelsOfAVolume)
{
    VX5Image image(VX5ImageKind::Volume, VX5ImageFormat::A8R8G8B8, 2, 2, 2, 1);
    std::vector<uint8_t>& bytes = image.GetLevel(0, 0).bytes;
    // Texel t is 8 t in all channels, so the mean of all eight is 8 x 28 / 8 = 28. Averaging the
    // first slice alone would give 12.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i / 4 * 8);
    const VX5Image chain = VX5ImageMipChain::Build(image, 0);
    ASSERT_EQ(2u, chain.GetLevelCount());
    // Depth halves along with width and height.
    EXPECT_EQ(1u, chain.GetLevel(0, 1).depth);
    EXPECT_EQ((std::vector<uint8_t>{28, 28, 28, 28}), chain.GetLevel(0, 1).bytes);
}

TEST(VX5ImageMipChain, ShouldCutAskedLevelsToTheFullChainAndBuildEveryCubeFace)
{
    VX5Image cube(VX5ImageKind::Cube, VX5ImageFormat::X8R8G8B8, 2, 2, 1, 1);
    // Each face gets its own value, so a face built from another's texels would show.
    for (uint32_t face = 0; face < 6; ++face)
        std::fill(cube.GetLevel(face, 0).bytes.begin(), cube.GetLevel(face, 0).bytes.end(), face * 10);
    // A 2 x 2 face has only two levels, so the 9 asked for is cut to 2.
    const VX5Image chain = VX5ImageMipChain::Build(cube, 9);
    EXPECT_EQ(VX5ImageFormat::A8R8G8B8, chain.GetFormat());
    ASSERT_EQ(2u, chain.GetLevelCount());
    for (uint32_t face = 0; face < 6; ++face)
    {
        const uint8_t value = static_cast<uint8_t>(face * 10);
        // The unused fourth byte also held the face's value. The alpha of 255 shows that it was
        // replaced in the conversion and not averaged.
        EXPECT_EQ((std::vector<uint8_t>{value, value, value, 255}), chain.GetLevel(face, 1).bytes);
    }
}
} // namespace
