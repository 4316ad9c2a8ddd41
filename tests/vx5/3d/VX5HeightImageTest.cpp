// Tests of the height image utilities and the elevation tile reader.
#include "vx5/3d/VX5HeightImage.h"

#include "support/TempFolder.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An image of the samples, row after row.
VX5HeightImage Image(uint32_t width, uint32_t height, const std::vector<int32_t>& samples, int32_t bits = 16)
{
    // Samples are laid out row by row: with width 3, sample 5 goes to column 5 % 3 = 2 of row 5 /
    // 3 = 1. Samples() reads back in the same order, so the two lists compare directly.
    VX5HeightImage image = VX5HeightImage::Blank(width, height, bits);
    for (uint32_t k = 0; k < samples.size(); ++k)
        image.SetSample(k % width, k / width, samples[k]);
    return image;
}

std::vector<int32_t> Samples(const VX5HeightImage& image)
{
    std::vector<int32_t> samples;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            samples.push_back(image.GetSample(x, y));
    return samples;
}

TEST(VX5HeightImage, ShouldKeepSignedSixteenBitAndUnsignedEightBitSamples)
{
    const VX5HeightImage wide = Image(2, 1, {-300, 40000});
    // 40000 does not fit a signed 16-bit sample and wraps to 40000 - 65536 = -25536.
    EXPECT_EQ((std::vector<int32_t>{-300, 40000 - 65536}), Samples(wide));
    const VX5HeightImage narrow = Image(2, 1, {200, 300}, 8);
    // Eight-bit samples are unsigned: 200 stays positive and 300 keeps its low byte, 300 - 256 =
    // 44.
    EXPECT_EQ((std::vector<int32_t>{200, 44}), Samples(narrow));
}

TEST(VX5HeightImage, ShouldSkipTheVoidAndBlankMarkersForTheMinimumButNotTheMaximum)
{
    // -32768 and -32640 are the two markers, both lower than -5, so counting either of them would
    // change the minimum.
    const VX5HeightImage image = Image(4, 1, {-32768, -32640, 12, -5});
    EXPECT_EQ(-5, image.MinSample());
    EXPECT_EQ(12, image.MaxSample());
    // When a marker is the only sample, the minimum stays at the largest int32_t.
    EXPECT_EQ(2147483647, Image(1, 1, {-32768}).MinSample());
}

struct RangeCase
{
    const char* name;
    // A plain function pointer, so the lambdas of the table must not capture anything. It changes
    // the image in place.
    void (*change)(VX5HeightImage&);
    std::vector<int32_t> expected;
};

class VX5HeightImageRanges : public testing::TestWithParam<RangeCase>
{
};

TEST_P(VX5HeightImageRanges, ShouldChangeEverySample)
{
    VX5HeightImage image = Image(4, 1, {-100, 0, 50, 100});
    GetParam().change(image);
    EXPECT_EQ(GetParam().expected, Samples(image));
}

// Rescaling maps linearly and rounds to the nearest: 50 in -100 to 100 becomes 150 / 200 * 1000 =
// 750, and with both ranges reversed 50 lands at 7.5 and gives 8. An empty source range would
// divide by zero, so every sample takes the first target bound, 7. The names become part of the
// test names, where gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Utilities, VX5HeightImageRanges,
    testing::Values(RangeCase{"Clamp", [](VX5HeightImage& i) { i.ClampSamples(-10, 60); }, {-10, 0, 50, 60}},
                    RangeCase{"Abs", [](VX5HeightImage& i) { i.AbsSamples(); }, {100, 0, 50, 100}},
                    RangeCase{"Rescale", [](VX5HeightImage& i) { i.RescaleSamples(-100, 100, 0, 1000); },
                              {0, 500, 750, 1000}},
                    RangeCase{"RescaleReversedRanges", [](VX5HeightImage& i) { i.RescaleSamples(100, -100, 10, 0); },
                              {0, 5, 8, 10}},
                    RangeCase{"RescaleEmptyRange", [](VX5HeightImage& i) { i.RescaleSamples(5, 5, 7, 9); },
                              {7, 7, 7, 7}}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(VX5HeightImage, ShouldCropToThePartInsideTheImage)
{
    VX5HeightImage image = Image(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The 5 x 5 request starts at (1, 1) and runs past the edge, so 2 x 2 samples are left.
    image.CropImage(1, 1, 5, 5);
    EXPECT_EQ(2u, image.width);
    EXPECT_EQ(2u, image.height);
    EXPECT_EQ((std::vector<int32_t>{5, 6, 8, 9}), Samples(image));
    // Column 7 lies beyond the image, now two wide, so nothing remains.
    image.CropImage(7, 0, 1, 1);
    EXPECT_EQ(0u, image.width);
}

TEST(VX5HeightImage, ShouldResizeByNearestSamplesKeepingTheLastRowAndColumn)
{
    VX5HeightImage image = Image(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    image.ResizeImage(5, 2);
    // Five columns over three samples fall at 0, 0.5, 1, 1.5 and 2, the halves going up: columns
    // 0, 1, 1, 2, 2. The two rows are source rows 0 and 2.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 2, 3, 3, 7, 8, 8, 9, 9}), Samples(image));
    image.ResizeImage(2, 2);
    // This shrinks the 5 x 2 result, not the 3 x 3 start, and keeps its outer columns 0 and 4.
    EXPECT_EQ((std::vector<int32_t>{1, 3, 7, 9}), Samples(image));
}

TEST(VX5HeightImage, ShouldFillVoidsFromThePreviousOrTheNextValidSampleOfTheRow)
{
    // The rows cover a leading void, which takes the next valid sample, voids after a valid one,
    // which repeat it, and a row with no valid sample, which becomes 0.
    VX5HeightImage image = Image(4, 3, {-32768, 5, -32768, 8, 3, -32768, -32768, -32768, -32768, -32768, -32768, -32768});
    image.FillVoids();
    EXPECT_EQ((std::vector<int32_t>{5, 5, 5, 8, 3, 3, 3, 3, 0, 0, 0, 0}), Samples(image));
}

class VX5HeightImageFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        identity.makerFolderName = L"Quendral Tests";
        identity.productFolderName = L"Heights";
        files = std::make_unique<VX5FileManager>(&identity);
        files->Mount(new VX5Win32FileSystem(VX5ToWide(folder.Path().string())), 0);
    }

    // Members are destroyed in reverse order, so the file manager goes before the identity it was
    // given a pointer to and before the folder it has mounted.
    TempFolder folder;
    VX5AppIdentity identity;
    std::unique_ptr<VX5FileManager> files;
};

TEST_F(VX5HeightImageFiles, ShouldReadATileOfBigEndianSamples)
{
    // Two bytes for each of 1201 x 1201 samples, 2884802 in all. Samples not set below are height
    // 0.
    std::string tile(VX5HeightImage::ElevationSide * VX5HeightImage::ElevationSide * 2, '\0');
    tile[0] = '\x01'; // 0x0102 at (0, 0)
    tile[1] = '\x02';
    // The high byte comes first, so 0x80 followed by the remaining zero reads as 0x8000, which is
    // -32768.
    tile[tile.size() - 2] = '\x80'; // void at the last point
    folder.Write("N10E020.hgt", tile);
    VX5HeightImage image;
    ASSERT_TRUE(VX5HeightImage::ReadElevationFile(*files, "N10E020.hgt", image));
    EXPECT_EQ(1201u, image.width);
    EXPECT_EQ(1201u, image.height);
    EXPECT_EQ(0x0102, image.GetSample(0, 0));
    EXPECT_EQ(-32768, image.GetSample(1200, 1200));
}

TEST_F(VX5HeightImageFiles, ShouldRefuseAMissingOrShortTile)
{
    // The 9 must survive both failed reads: a refused tile leaves the caller's image as it was.
    VX5HeightImage image = Image(1, 1, {9});
    EXPECT_FALSE(VX5HeightImage::ReadElevationFile(*files, "missing.hgt", image));
    folder.Write("short.hgt", std::string(100, '\0'));
    EXPECT_FALSE(VX5HeightImage::ReadElevationFile(*files, "short.hgt", image));
    EXPECT_EQ(9, image.GetSample(0, 0));
}
} // namespace
