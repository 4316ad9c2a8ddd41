// Tests of fitting an image to a texture's size and levels: kept, cut, resized and chained.
#include "vx5/Resources/VX5ImageFitter.h"

#include <gtest/gtest.h>

namespace
{
// A compressed 8 x 8 file with its full chain of 8, 4, 2 and 1. The first byte of each level is
// its index plus one, so a test can tell a level kept from the file from one built anew.
VX5Image DXT1Chain()
{
    VX5Image image(VX5ImageKind::Texture2D, VX5ImageFormat::DXT1, 8, 8, 1, 4);
    for (uint32_t index = 0; index < 4; ++index)
        image.GetLevel(0, index).bytes[0] = static_cast<uint8_t>(index + 1);
    return image;
}

// The size and levels asked for, then the result expected. Zeros ask for the file's own size and
// for a full chain.
struct FitCase
{
    const char* name;
    uint32_t width, height, levels;
    VX5ImageFormat format;
    uint32_t fittedWidth, fittedHeight, fittedLevels;
};

class VX5ImageFitterCases : public testing::TestWithParam<FitCase>
{
};

TEST_P(VX5ImageFitterCases, ShouldGiveTheAskedSizeAndLevels)
{
    const FitCase& fit = GetParam();
    const VX5Image fitted = VX5ImageFitter::Fit(DXT1Chain(), fit.width, fit.height, fit.levels);
    EXPECT_EQ(fit.format, fitted.GetFormat());
    EXPECT_EQ(fit.fittedWidth, fitted.GetWidth());
    EXPECT_EQ(fit.fittedHeight, fitted.GetHeight());
    EXPECT_EQ(fit.fittedLevels, fitted.GetLevelCount());
}

// DXT1 survives only while the size stays the same; a resize gives A8R8G8B8, even at 4 x 4, which
// the file holds as a level. Levels beyond the full chain are cut: 9 becomes 4 for 8 x 8, and 4 x
// 4 has 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5ImageFitterCases,
    testing::Values(FitCase{"FilesOwnChain", 0, 0, 0, VX5ImageFormat::DXT1, 8, 8, 4},
                    FitCase{"OneLevel", 8, 8, 1, VX5ImageFormat::DXT1, 8, 8, 1},
                    FitCase{"MoreThanTheFullChain", 8, 8, 9, VX5ImageFormat::DXT1, 8, 8, 4},
                    FitCase{"HalfSizeWithAChain", 4, 4, 0, VX5ImageFormat::A8R8G8B8, 4, 4, 3},
                    FitCase{"LargerWithOneLevel", 16, 8, 1, VX5ImageFormat::A8R8G8B8, 16, 8, 1}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(VX5ImageFitter, ShouldKeepTheFilesLevelsWhenItHasEnough)
{
    const VX5Image fitted = VX5ImageFitter::Fit(DXT1Chain(), 8, 8, 2);
    ASSERT_EQ(2u, fitted.GetLevelCount());
    // The mark 2 shows that this is the file's own second level.
    EXPECT_EQ(2, fitted.GetLevel(0, 1).bytes[0]);
}

TEST(VX5ImageFitter, ShouldBuildAChainForAOneLevelFile)
{
    VX5Image image(VX5ImageKind::Texture2D, VX5ImageFormat::A8R8G8B8, 300, 200, 1, 1);
    const VX5Image fitted = VX5ImageFitter::Fit(image, 0, 0, 0);
    // Halving rounds down: 300, 150, 75, 37, 18, 9, 4, 2, 1 makes nine levels, with the last at
    // index 8.
    EXPECT_EQ(9u, fitted.GetLevelCount());
    EXPECT_EQ(1u, fitted.GetLevel(0, 8).width);
}

TEST(VX5ImageFitter, ShouldGiveACubeSquareFacesOfTheAskedEdge)
{
    VX5Image cube(VX5ImageKind::Cube, VX5ImageFormat::A8R8G8B8, 8, 8, 1, 1);
    // The height of 0 is not taken as the file's 8: a cube's faces follow the width asked for.
    const VX5Image fitted = VX5ImageFitter::Fit(cube, 4, 0, 1);
    EXPECT_EQ(VX5ImageKind::Cube, fitted.GetKind());
    EXPECT_EQ(4u, fitted.GetWidth());
    EXPECT_EQ(4u, fitted.GetHeight());
}
} // namespace
