// Tests of the DXT block decoder: colour palettes in four- and three-colour mode, explicit and interpolated alpha.
#include "vx5/Resources/VX5ImageDXT.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace
{
using Texels = std::array<uint8_t, VX5ImageDXT::BlockTexels * 4>;

// A colour block of two 5:6:5 end points whose texels use indices 0, 1, 2, 3 over and over.
std::array<uint8_t, 8> ColourBlock(uint16_t first, uint16_t second)
{
    // End points are little-endian. 0xE4 is 11 10 01 00 in bits, and the lowest pair belongs to
    // the leftmost texel, so each of the four rows reads 0, 1, 2, 3.
    return {static_cast<uint8_t>(first), static_cast<uint8_t>(first >> 8), static_cast<uint8_t>(second),
            static_cast<uint8_t>(second >> 8), 0xE4, 0xE4, 0xE4, 0xE4};
}

// Texels count row by row from the top left, four bytes each.
std::array<uint8_t, 4> TexelAt(const Texels& texels, int index)
{
    return {texels[index * 4], texels[index * 4 + 1], texels[index * 4 + 2], texels[index * 4 + 3]};
}

using BGRA = std::array<uint8_t, 4>;

TEST(VX5ImageDXT, ShouldBlendTwoInBetweenColoursWhenTheFirstEndPointIsAboveTheSecond)
{
    // 0xF800 is above 0x001F, which selects four colours. Index 2 is two thirds red and one third
    // blue (170 and 85), index 3 the reverse.
    const auto block = ColourBlock(0xF800, 0x001F); // pure red, pure blue
    Texels texels{};
    VX5ImageDXT::DecodeBlock(VX5ImageFormat::DXT1, block.data(), texels.data());
    EXPECT_EQ((BGRA{0, 0, 255, 255}), TexelAt(texels, 0));
    EXPECT_EQ((BGRA{255, 0, 0, 255}), TexelAt(texels, 1));
    EXPECT_EQ((BGRA{85, 0, 170, 255}), TexelAt(texels, 2));
    EXPECT_EQ((BGRA{170, 0, 85, 255}), TexelAt(texels, 3));
    // Texel 15 ends the last row, so this also checks that all four index bytes are read.
    EXPECT_EQ(TexelAt(texels, 3), TexelAt(texels, 15));
}

TEST(VX5ImageDXT, ShouldHaveTransparentBlackInAThreeColourDXT1Block)
{
    // With the end points swapped the first is the lower, so index 2 is the plain mean, 255 / 2
    // cut to 127, and index 3 is black with alpha 0.
    const auto block = ColourBlock(0x001F, 0xF800);
    Texels texels{};
    VX5ImageDXT::DecodeBlock(VX5ImageFormat::DXT1, block.data(), texels.data());
    EXPECT_EQ((BGRA{127, 0, 127, 255}), TexelAt(texels, 2));
    EXPECT_EQ((BGRA{0, 0, 0, 0}), TexelAt(texels, 3));
}

TEST(VX5ImageDXT, ShouldAlwaysUseFourColoursAndFourAlphaBitsInDXT3)
{
    std::array<uint8_t, 16> block{};
    // Each byte holds two alphas, the low four bits first.
    block[0] = 0xF0; // texel 0 alpha 0, texel 1 alpha 15
    block[1] = 0x07; // texel 2 alpha 7
    // This order would mean three colours in DXT1. In DXT3 it must not, so index 2 is still a
    // two-thirds blend.
    const auto colours = ColourBlock(0x001F, 0xF800);
    std::copy(colours.begin(), colours.end(), block.begin() + 8);
    Texels texels{};
    VX5ImageDXT::DecodeBlock(VX5ImageFormat::DXT3, block.data(), texels.data());
    EXPECT_EQ((BGRA{255, 0, 0, 0}), TexelAt(texels, 0));
    EXPECT_EQ((BGRA{0, 0, 255, 255}), TexelAt(texels, 1));
    // Four-bit alphas scale by 17: 7 becomes 119 and 15 becomes 255.
    EXPECT_EQ((BGRA{170, 0, 85, 119}), TexelAt(texels, 2));
    // Blue is one third of 255. A three-colour decoder would give 0 here.
    EXPECT_EQ(85, texels[3 * 4]);
}

// Two alpha end points and the eight alphas that indices 0 to 7 must give.
struct AlphaCase
{
    uint8_t first;
    uint8_t second;
    std::array<uint8_t, 8> alphas; // by index
};

class VX5ImageDXT5Alpha : public testing::TestWithParam<AlphaCase>
{
};

TEST_P(VX5ImageDXT5Alpha, ShouldInterpolateTheAlphasOfItsEndPoints)
{
    std::array<uint8_t, 16> block{};
    block[0] = GetParam().first;
    block[1] = GetParam().second;
    // Texel i takes index i (3 bits each): 0, 1, ... 7, then 0 again.
    uint64_t indices = 0;
    // The cast comes before the shift because texel 15 moves its index up by 45 bits, too far for
    // an int.
    for (int texel = 0; texel < 16; ++texel)
        indices |= static_cast<uint64_t>(texel % 8) << (3 * texel);
    // The 16 indices fill 48 bits, stored as six bytes with the lowest first, after the two end
    // points.
    for (int i = 0; i < 6; ++i)
        block[2 + i] = static_cast<uint8_t>(indices >> (8 * i));
    Texels texels{};
    VX5ImageDXT::DecodeBlock(VX5ImageFormat::DXT5, block.data(), texels.data());
    for (int texel = 0; texel < 16; ++texel)
        EXPECT_EQ(GetParam().alphas[texel % 8], texels[texel * 4 + 3]) << "texel " << texel;
}

// A first end point above the second gives six blends in sevenths: index 2 is 6 x 255 / 7, cut to
// 218. Otherwise there are four blends in fifths, 255 / 5 = 51 for index 2, and indices 6 and 7
// are fixed at 0 and 255. Equal end points belong to the second mode, as the last case shows.
INSTANTIATE_TEST_SUITE_P(Blocks, VX5ImageDXT5Alpha,
                         testing::Values(AlphaCase{255, 0, {255, 0, 218, 182, 145, 109, 72, 36}},
                                         AlphaCase{0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
                                         AlphaCase{100, 100, {100, 100, 100, 100, 100, 100, 0, 255}}));

// The wrong format is reported as std::invalid_argument rather than decoded as some block type.
TEST(VX5ImageDXT, ShouldRefuseAFormatThatHasNoBlocks)
{
    std::array<uint8_t, 16> block{};
    Texels texels{};
    EXPECT_THROW(VX5ImageDXT::DecodeBlock(VX5ImageFormat::A8R8G8B8, block.data(), texels.data()),
                 std::invalid_argument);
}
} // namespace
