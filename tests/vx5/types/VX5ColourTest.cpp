// Tests of VX5Colour and of packing colours into ARGB values.
#include "vx5/types/VX5Colour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

TEST(VX5Colour, ShouldDivideBytesBy255)
{
    // The expected values are compared with exact float equality, so each byte must be divided by
    // 255 in one step. 51 gives 51 / 255, which is the same float as 0.2f.
    VX5Colour c;
    c.SetFromBytes(255, 0, 128, 51);
    EXPECT_EQ(1.0f, c.r);
    EXPECT_EQ(0.0f, c.g);
    EXPECT_EQ(128.0f / 255.0f, c.b);
    EXPECT_EQ(0.2f, c.a);
}

TEST(VX5Colour, SingleComponentSettersShouldChangeOnlyTheirComponent)
{
    // The four starting values all differ, so a setter that wrote to the wrong component would
    // show up in one of the checks.
    VX5Colour c(0.1f, 0.2f, 0.3f, 0.4f);
    c.SetRed(1.0f);
    c.SetAlpha(0.5f);
    EXPECT_EQ(1.0f, c.r);
    EXPECT_EQ(0.2f, c.g);
    EXPECT_EQ(0.3f, c.b);
    EXPECT_EQ(0.5f, c.a);
    c.SetGreen(0.0f);
    c.SetBlue(0.75f);
    EXPECT_EQ(0.0f, c.g);
    EXPECT_EQ(0.75f, c.b);
}

struct PackCase
{
    VX5Colour colour;
    uint32_t argb;
};

class VX5ColourPacking : public testing::TestWithParam<PackCase>
{
};

// ToARGB multiplies by 255 and drops the fraction: 0.5 gives 127.5 and then 0x7F, and 0.999 gives
// 254.745 and then 0xFE.
TEST_P(VX5ColourPacking, ShouldCutEachChannelTowardZeroWithoutClamping)
{
    EXPECT_EQ(GetParam().argb, GetParam().colour.ToARGB());
}

// A red of 2 becomes 510, or 0x1FE, and its ninth bit lands in the alpha byte as 0x01FE0000. An
// alpha of 2 has no byte above it, so the top bit is lost and 0xFE000000 remains. NaN packs as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5ColourPacking,
    testing::Values(PackCase{{1, 1, 1, 1}, 0xFFFFFFFFu}, PackCase{{0, 0, 0, 0}, 0u},
                    PackCase{{1, 0.5f, 0, 1}, 0xFFFF7F00u}, PackCase{{0.999f, 0, 0, 1}, 0xFFFE0000u},
                    PackCase{{0, 0, 0.999f, 0}, 0x000000FEu}, PackCase{{0, 0, 0.001f, 0}, 0u},
                    // Above 1 the channel spills into the next byte.
                    PackCase{{2, 0, 0, 0}, 0x01FE0000u}, PackCase{{0, 0, 0, 2}, 0xFE000000u},
                    PackCase{{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}, 0xFF000000u}));

// Negative values are also cut toward zero, so -0.5 gives -127.5 and then -127. A product too
// large for an integer gives 0 and not the nearest limit.
TEST(VX5Colour, ChannelsThatNoIntegerHoldsShouldGiveZero)
{
    EXPECT_EQ(255, VX5ColourChannel(1.0f));
    EXPECT_EQ(-127, VX5ColourChannel(-0.5f));
    EXPECT_EQ(0, VX5ColourChannel(1e30f));
    EXPECT_EQ(0, VX5ColourChannel(-std::numeric_limits<float>::infinity()));
}

TEST(VX5Colour, PackedBytesShouldLieBlueGreenRedAlphaInMemory)
{
    // The arguments go in as red, green, blue, alpha, although alpha ends up in the highest byte.
    const uint32_t packed = VX5PackARGB(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(0x78123456u, packed);
    unsigned char bytes[4];
    std::memcpy(bytes, &packed, sizeof bytes);
    // On a big-endian machine the first byte is 0x78, so the checks of the memory order are
    // skipped there.
    if (bytes[0] == 0x56) // little-endian machine
    {
        EXPECT_EQ(0x34, bytes[1]);
        EXPECT_EQ(0x12, bytes[2]);
        EXPECT_EQ(0x78, bytes[3]);
    }
    // The same bytes also go through floats. Dividing by 255, multiplying back and cutting must
    // not lose a step for these four values.
    VX5Colour c;
    c.SetFromBytes(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(packed, c.ToARGB());
}

namespace
{
// The colour's components as bytes (times 255, rounded), for comparing with the colour texts.
struct Bytes
{
    int r;
    int g;
    int b;
    int a;
    bool operator==(const Bytes&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as Bytes. Without it a failure would print only raw bytes.
void PrintTo(const Bytes& bytes, std::ostream* out)
{
    *out << "(" << bytes.r << ", " << bytes.g << ", " << bytes.b << ", " << bytes.a << ")";
}

Bytes BytesOf(const VX5Colour& c)
{
    // Adding one half before the cast rounds to the nearest byte for components that are not
    // negative. A plain cast could turn a product just under 136 into 135.
    auto byte = [](float component) { return static_cast<int>(component * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

struct TextCase
{
    const char* text;
    Bytes bytes;
};

class VX5ColourText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(VX5ColourText, ShouldReadTheColourText)
{
    // The starting colour corresponds to the bytes 64, 128, 191 and 32. No case expects one of
    // these in its own position, so a component left unset by SetFromText makes the test fail.
    VX5Colour c(0.25f, 0.5f, 0.75f, 0.125f);
    c.SetFromText(GetParam().text);
    EXPECT_EQ(GetParam().bytes, BytesOf(c)) << GetParam().text;
}

// In the short forms each digit is doubled, so "#123" reads as 0x11, 0x22, 0x33, or 17, 34, 51.
// Four digits include alpha, which makes "#ff00" a yellow with alpha 0. Other lengths, a missing
// prefix or a capital X give opaque black.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5ColourText,
    ::testing::Values(TextCase{"#f00", {255, 0, 0, 255}}, TextCase{"#F00", {255, 0, 0, 255}},
                      TextCase{"#f008", {255, 0, 0, 136}}, TextCase{"#ff000080", {255, 0, 0, 128}},
                      TextCase{"x00ff00", {0, 255, 0, 255}}, TextCase{"#00FF00", {0, 255, 0, 255}},
                      TextCase{"#123", {17, 34, 51, 255}}, TextCase{"#0a1B2c3D", {10, 27, 44, 61}},
                      TextCase{"#ff0000", {255, 0, 0, 255}}, TextCase{"#ff00000", {0, 0, 0, 255}},
                      TextCase{"#ff00", {255, 255, 0, 0}}, TextCase{"#ff0000ff0", {0, 0, 0, 255}},
                      TextCase{"", {0, 0, 0, 255}}, TextCase{"red", {0, 0, 0, 255}},
                      TextCase{"ff0000", {0, 0, 0, 255}}, TextCase{"#", {0, 0, 0, 255}},
                      TextCase{"X00ff00", {0, 0, 0, 255}},
                      // Digits that do not read leave their component at its start, 0 or 255.
                      TextCase{"#g0z", {0, 0, 0, 255}}, TextCase{"#zz00ffzz", {0, 0, 255, 255}},
                      // A pair whose second character is not a digit reads its first alone.
                      TextCase{"#fg0000", {15, 0, 0, 255}}));

TEST(VX5Colour, SetFromTextShouldGiveExactByteFractions)
{
    // BytesOf rounds and would hide small errors, so the floats are compared directly here. The
    // single digit 8 becomes 0x88, which is 136 / 255.
    VX5Colour c;
    c.SetFromText("#f008");
    EXPECT_EQ(1.0f, c.r);
    EXPECT_EQ(0.0f, c.g);
    EXPECT_EQ(136.0f / 255.0f, c.a);
    c.SetFromText("#ff000080");
    EXPECT_EQ(128.0f / 255.0f, c.a);
}

TEST(VX5Colour, ShouldTakeRedGreenBlueFromAVector)
{
    const VX5Colour c(VX5Vector3D(0.1f, 0.2f, 0.3f), 0.4f);
    EXPECT_EQ(VX5Colour(0.1f, 0.2f, 0.3f, 0.4f).r, c.r);
    EXPECT_EQ(0.2f, c.g);
    EXPECT_EQ(0.3f, c.b);
    EXPECT_EQ(0.4f, c.a);
}

struct PixelCase
{
    VX5Colour colour;
    uint32_t format;
    uint32_t pixel;
};

class VX5ColourPixel : public ::testing::TestWithParam<PixelCase>
{
};

// Unlike ToARGB, ToPixel holds components to the range 0 to 1 before packing, so a red of 2 fills
// its own channel and does not spill over.
TEST_P(VX5ColourPixel, ShouldPackIntoTheFormat)
{
    EXPECT_EQ(GetParam().pixel, GetParam().colour.ToPixel(GetParam().format))
        << "format " << GetParam().format;
}

// The green of one half shows the cutting at each channel width: 127 of 255, 31 of 63 and 15 of
// 31.
const VX5Colour Orange(1.0f, 0.5f, 0.0f, 1.0f);

// In the format with one alpha bit, the bit is set as soon as the alpha byte is not 0: 0.001 gives
// 0.255 and leaves it clear, 0.004 gives 1.02 and sets it. The format numbers 0, 19 and 26 give
// pixel 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5ColourPixel,
    ::testing::Values(PixelCase{Orange, VX5Colour::FormatA8R8G8B8, 0xFFFF7F00u},
                      PixelCase{Orange, VX5Colour::FormatR8G8B8, 0x00FF7F00u},
                      PixelCase{Orange, VX5Colour::FormatX8R8G8B8, 0x00FF7F00u},
                      PixelCase{Orange, VX5Colour::FormatR5G6B5, 0xFBE0u},
                      PixelCase{Orange, VX5Colour::FormatX1R5G5B5, 0x7DE0u},
                      PixelCase{Orange, VX5Colour::FormatA1R5G5B5, 0xFDE0u},
                      PixelCase{VX5Colour(1.0f, 1.0f, 1.0f, 0.001f), VX5Colour::FormatA1R5G5B5, 0x7FFFu},
                      PixelCase{VX5Colour(1.0f, 1.0f, 1.0f, 0.004f), VX5Colour::FormatA1R5G5B5, 0xFFFFu},
                      PixelCase{VX5Colour(0.999f, 0.0f, 0.0f, 0.0f), VX5Colour::FormatA8R8G8B8, 0x00FE0000u},
                      PixelCase{Orange, 0, 0}, PixelCase{Orange, 26, 0}, PixelCase{Orange, 19, 0},
                      // Components outside 0 to 1 are held to the channel's range.
                      PixelCase{VX5Colour(2.0f, -1.0f, 0.0f, 1.5f), VX5Colour::FormatA8R8G8B8, 0xFFFF0000u},
                      PixelCase{VX5Colour(2.0f, -1.0f, 0.0f, 1.5f), VX5Colour::FormatR5G6B5, 0xF800u},
                      PixelCase{VX5Colour(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 1.0f),
                                VX5Colour::FormatX8R8G8B8, 0x000000FFu}));
} // namespace
