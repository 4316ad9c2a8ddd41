// Tests of the conversion to A8R8G8B8: uncompressed formats texel by texel, compressed ones block by block.
#include "vx5/Resources/VX5ImageConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// One source texel, as its bytes lie in memory, and the four bytes it must become. Multi-byte
// texels are little-endian, so blue comes first.
struct TexelCase
{
    const char* name;
    VX5ImageFormat format;
    Bytes texel;
    Bytes expected; // B, G, R, A
};

class VX5ImageConverterTexel : public testing::TestWithParam<TexelCase>
{
};

TEST_P(VX5ImageConverterTexel, ShouldGiveTheTexelsColourWithAlphaWhereItHasNone)
{
    VX5Image image(VX5ImageKind::Texture2D, GetParam().format, 2, 1, 1, 1);
    VX5Image::Level& level = image.GetLevel(0, 0);
    // The texel goes into the second place of a 2 x 1 image. A converter that stepped by the wrong
    // texel size, say 4 bytes for R8G8B8 instead of 3, would read the wrong bytes.
    std::copy(GetParam().texel.begin(), GetParam().texel.end(), level.bytes.begin() + GetParam().texel.size());
    const VX5Image converted = VX5ImageConverter::ToA8R8G8B8(image);
    ASSERT_EQ(VX5ImageFormat::A8R8G8B8, converted.GetFormat());
    const Bytes& bytes = converted.GetLevel(0, 0).bytes;
    // Skips the first converted texel; the rest must be exactly the second.
    EXPECT_EQ(GetParam().expected, Bytes(bytes.begin() + 4, bytes.end()));
}

// The R5G6B5 bytes form 0xFC01. Blue 1 of 31 scales to 8, green 32 of 63 to 129.5 and so 130, red
// 31 to 255.
INSTANTIATE_TEST_SUITE_P(
    Formats, VX5ImageConverterTexel,
    testing::Values(TexelCase{"A8R8G8B8", VX5ImageFormat::A8R8G8B8, {1, 2, 3, 4}, {1, 2, 3, 4}},
                    TexelCase{"X8R8G8B8", VX5ImageFormat::X8R8G8B8, {1, 2, 3, 4}, {1, 2, 3, 255}},
                    TexelCase{"R8G8B8", VX5ImageFormat::R8G8B8, {1, 2, 3}, {1, 2, 3, 255}},
                    // red 31, green 32, blue 1
                    TexelCase{"R5G6B5", VX5ImageFormat::R5G6B5, {0x01, 0xFC}, {8, 130, 255, 255}}),
    [](const testing::TestParamInfo<TexelCase>& info) { return std::string(info.param.name); });

TEST(VX5ImageConverter, ShouldDecodeEveryBlockAndCutTheEdgeBlocksOfSmallLevels)
{
    // 8 x 4 DXT1 with levels 8 x 4, 4 x 2, 2 x 1; every block solid white (both end points 0xFFFF).
    VX5Image image(VX5ImageKind::Texture2D, VX5ImageFormat::DXT1, 8, 4, 1, 3);
    for (uint32_t index = 0; index < 3; ++index)
    {
        Bytes& bytes = image.GetLevel(0, index).bytes;
        // Only the end points are set. Index bytes of 0 pick the first end point; equal end points
        // mean three-colour mode, where index 3 would give transparent black instead of white.
        for (size_t block = 0; block < bytes.size(); block += 8)
            bytes[block] = bytes[block + 1] = bytes[block + 2] = bytes[block + 3] = 0xFF;
    }
    const VX5Image converted = VX5ImageConverter::ToA8R8G8B8(image);
    ASSERT_EQ(3u, converted.GetLevelCount());
    EXPECT_EQ(Bytes(8 * 4 * 4, 255), converted.GetLevel(0, 0).bytes);
    // The 2 x 1 level is stored as a whole 4 x 4 block, but only its two texels may come out.
    EXPECT_EQ(Bytes(2 * 1 * 4, 255), converted.GetLevel(0, 2).bytes);
    EXPECT_EQ(8u, converted.GetLevel(0, 2).pitch);
}
} // namespace
