// VX5ImageDXT: the colour and alpha blocks of the DXT formats.
#include "vx5/Resources/VX5ImageDXT.h"

#include <stdexcept>

namespace
{
// Decodes one compressed 4 x 4 block into 16 texels. DecodeBlock chooses the path by format: a
// DXT1 block is colour alone, while DXT3 and DXT5 blocks hold 8 bytes of alpha and then 8 of
// colour. For those two the colour pass has to run first, because it writes 255 into every alpha
// byte, which the alpha pass then overwrites without touching the colours.
uint32_t Read16(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8;
}

// The colour half of a block: two 5:6:5 end points and 2-bit indices; alpha set to 255 (or 0 for
// the transparent entry of a three-colour DXT1 block).
void DecodeColours(const uint8_t* block, bool allowThreeColours, uint8_t texels[VX5ImageDXT::BlockTexels * 4])
{
    const uint32_t first = Read16(block);
    const uint32_t second = Read16(block + 2);
    uint8_t palette[4][4] = {};
    VX5ImageDXT::Expand565(first, palette[0]);
    VX5ImageDXT::Expand565(second, palette[1]);
    palette[0][3] = palette[1][3] = palette[2][3] = palette[3][3] = 255;
    // The raw 16-bit values are compared, not the expanded colours. Equal end points count as not
    // above, so a DXT1 block with two equal ones has three colours.
    const bool fourColours = !allowThreeColours || first > second;
    for (int channel = 0; channel < 3; ++channel)
    {
        const uint32_t a = palette[0][channel];
        const uint32_t b = palette[1][channel];
        if (fourColours)
        {
            // Entry 2 lies a third of the way from a to b, and entry 3 two thirds: 255 and 0 give
            // 170 and 85. In the three-colour case below, entry 2 is the midpoint, 127.
            palette[2][channel] = static_cast<uint8_t>((2 * a + b) / 3);
            palette[3][channel] = static_cast<uint8_t>((a + 2 * b) / 3);
        }
        else
        {
            palette[2][channel] = static_cast<uint8_t>((a + b) / 2);
            palette[3][channel] = 0;
        }
    }
    if (!fourColours)
        palette[3][3] = 0;
    // Texel 0 has the lowest two bits and texel 15 the highest; texel 5 is read from bits 10 and
    // 11.
    const uint32_t indices = Read16(block + 4) | Read16(block + 6) << 16;
    for (uint32_t texel = 0; texel < VX5ImageDXT::BlockTexels; ++texel)
    {
        const uint8_t* colour = palette[(indices >> (2 * texel)) & 3];
        for (int channel = 0; channel < 4; ++channel)
            texels[texel * 4 + channel] = colour[channel];
    }
}

// DXT3: 4 bits of alpha a texel.
void DecodeExplicitAlpha(const uint8_t* block, uint8_t texels[VX5ImageDXT::BlockTexels * 4])
{
    for (uint32_t texel = 0; texel < VX5ImageDXT::BlockTexels; ++texel)
    {
        // Two texels share a byte, the even one in the low half: texel 3 takes the high half of
        // block[1].
        const uint32_t alpha = (block[texel / 2] >> (4 * (texel % 2))) & 0xF;
        // Multiplying by 17 repeats the four bits in both halves of the byte, so 0 stays 0, 8
        // becomes 136 and 15 becomes 255.
        texels[texel * 4 + 3] = static_cast<uint8_t>(alpha * 17);
    }
}

// DXT5: two end points and 3-bit indices into eight alphas (six between, or four between plus 0
// and 255 when the first end point is not above the second).
void DecodeInterpolatedAlpha(const uint8_t* block, uint8_t texels[VX5ImageDXT::BlockTexels * 4])
{
    const uint32_t first = block[0];
    const uint32_t second = block[1];
    uint32_t alphas[8] = {first, second};
    // Fills entries 2 to 7. End points 210 and 0 give 6 * 210 / 7 = 180 in entry 2, down to 30 in
    // entry 7.
    if (first > second)
        for (uint32_t i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * first + i * second) / 7;
    else
    {
        // Fills entries 2 to 5 only, leaving 6 and 7 for the fixed values. End points 0 and 100
        // give 20, 40, 60 and 80.
        for (uint32_t i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * first + i * second) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // Sixteen 3-bit indices take 48 bits, so the six bytes are joined in a 64-bit value first. An
    // index can straddle two bytes: that of texel 2 is bits 6 to 8, from block[2] and block[3].
    uint64_t indices = 0;
    for (int i = 0; i < 6; ++i)
        indices |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (uint32_t texel = 0; texel < VX5ImageDXT::BlockTexels; ++texel)
        texels[texel * 4 + 3] = static_cast<uint8_t>(alphas[(indices >> (3 * texel)) & 7]);
}
} // namespace

void VX5ImageDXT::Expand565(uint32_t colour, uint8_t bgr[3])
{
    const uint32_t red = (colour >> 11) & 0x1F;
    const uint32_t green = (colour >> 5) & 0x3F;
    const uint32_t blue = colour & 0x1F;
    // Repeating the high bits spreads the values over the whole byte: a 5-bit 31 gives 248 | 7 =
    // 255 and 16 gives 128 | 4 = 132, where a plain shift would stop at 248.
    bgr[0] = static_cast<uint8_t>(blue << 3 | blue >> 2);
    bgr[1] = static_cast<uint8_t>(green << 2 | green >> 4);
    bgr[2] = static_cast<uint8_t>(red << 3 | red >> 2);
}

void VX5ImageDXT::DecodeBlock(VX5ImageFormat format, const uint8_t* block, uint8_t texels[BlockTexels * 4])
{
    switch (format)
    {
    case VX5ImageFormat::DXT1:
        DecodeColours(block, true, texels);
        return;
    case VX5ImageFormat::DXT3:
        DecodeColours(block + 8, false, texels);
        DecodeExplicitAlpha(block, texels);
        return;
    case VX5ImageFormat::DXT5:
        DecodeColours(block + 8, false, texels);
        DecodeInterpolatedAlpha(block, texels);
        return;
    default:
        throw std::invalid_argument("not a DXT format");
    }
}
