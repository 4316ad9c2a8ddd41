// Tests of the checked field reads of terrain map records.
#include "vx5/3d/VX5TerrainRecordReader.h"

#include "support/TerrainMapBytes.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

namespace
{
TEST(VX5TerrainRecordReader, ShouldReadLittleEndianFields)
{
    const auto buffer = TerrainMapBytes().UInt8(7).UInt16(0x1234).UInt32(0xA1B2C3D4).Float32(0.5f).String("ab").Buffer();
    VX5TerrainRecordReader read(*buffer, "test record");
    EXPECT_EQ(7u, read.UInt8());
    EXPECT_EQ(0x1234u, read.UInt16());
    EXPECT_EQ(0xA1B2C3D4u, read.UInt32());
    EXPECT_EQ(0.5f, read.Float32());
    EXPECT_EQ("ab", read.String());
}

TEST(VX5TerrainRecordReader, ShouldRefuseTheFirstFieldThatIsMissingEvenWhenASmallerOneWouldFit)
{
    // Three bytes: a 32-bit field fails, though a byte after it would still read.
    const auto buffer = TerrainMapBytes().UInt8(1).UInt8(2).UInt8(3).Buffer();
    VX5TerrainRecordReader read(*buffer, "test record");
    EXPECT_EQ(L"Error reading test record. The record runs past the end of the map.",
              ThrownMessage([&] { read.UInt32(); }));
    uint8_t raw[4] = {};
    EXPECT_EQ(L"Error reading test record. The record runs past the end of the map.",
              ThrownMessage([&] { read.Raw(4, raw); }));
    EXPECT_EQ(L"(nothing thrown)", ThrownMessage([&] { read.Raw(3, raw); }));
    EXPECT_EQ(3u, raw[2]);
}

TEST(VX5TerrainRecordReader, ShouldRefuseAStringLongerThanTheRecord)
{
    const auto buffer = TerrainMapBytes().UInt32(1000).UInt8('a').Buffer();
    VX5TerrainRecordReader read(*buffer, "test record");
    EXPECT_NE(L"(nothing thrown)", ThrownMessage([&] { read.String(); }));
}
} // namespace
