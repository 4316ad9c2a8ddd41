// Tests of VX5Colour and of packing colours into ARGB values.
#include "vx5/types/VX5Colour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

TEST(VX5Colour, ShouldDivideBytesBy255)
{
    VX5Colour c;
    c.SetFromBytes(255, 0, 128, 51);
    EXPECT_EQ(1.0f, c.r);
    EXPECT_EQ(0.0f, c.g);
    EXPECT_EQ(128.0f / 255.0f, c.b);
    EXPECT_EQ(0.2f, c.a);
}

TEST(VX5Colour, SingleComponentSettersShouldChangeOnlyTheirComponent)
{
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

TEST_P(VX5ColourPacking, ShouldCutEachChannelTowardZeroWithoutClamping)
{
    EXPECT_EQ(GetParam().argb, GetParam().colour.ToARGB());
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5ColourPacking,
                         testing::Values(PackCase{{1, 1, 1, 1}, 0xFFFFFFFFu}, PackCase{{0, 0, 0, 0}, 0u},
                                         PackCase{{1, 0.5f, 0, 1}, 0xFFFF7F00u},
                                         PackCase{{0.999f, 0, 0, 1}, 0xFFFE0000u},
                                         PackCase{{0, 0, 0.999f, 0}, 0x000000FEu},
                                         PackCase{{0, 0, 0.001f, 0}, 0u},
                                         // Above 1 the channel spills into the next byte.
                                         PackCase{{2, 0, 0, 0}, 0x01FE0000u},
                                         PackCase{{0, 0, 0, 2}, 0xFE000000u},
                                         PackCase{{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}, 0xFF000000u}));

TEST(VX5Colour, ChannelsThatNoIntegerHoldsShouldGiveZero)
{
    EXPECT_EQ(255, VX5ColourChannel(1.0f));
    EXPECT_EQ(-127, VX5ColourChannel(-0.5f));
    EXPECT_EQ(0, VX5ColourChannel(1e30f));
    EXPECT_EQ(0, VX5ColourChannel(-std::numeric_limits<float>::infinity()));
}

TEST(VX5Colour, PackedBytesShouldLieBlueGreenRedAlphaInMemory)
{
    const uint32_t packed = VX5PackARGB(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(0x78123456u, packed);
    unsigned char bytes[4];
    std::memcpy(bytes, &packed, sizeof bytes);
    if (bytes[0] == 0x56) // little-endian machine
    {
        EXPECT_EQ(0x34, bytes[1]);
        EXPECT_EQ(0x12, bytes[2]);
        EXPECT_EQ(0x78, bytes[3]);
    }
    VX5Colour c;
    c.SetFromBytes(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(packed, c.ToARGB());
}
