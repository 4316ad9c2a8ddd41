// Tests of the record reader's runs of fields: their decoding, in order and low byte first, and the checks on
// a run that is not all there, too long for its room, or read past its end.
#include "vx5/3d/VX5TerrainRecordReader.h"

#include "game/RMMapRecordBytes.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

TEST(VX5TerrainRecordReaderTest, ShouldDecodeARunOfFieldsInOrderAsTheFieldReadsWould)
{
    RMMapBytes bytes;
    bytes.U8(0xAB).U32(0x12345678).F32(-2.5f).U8(0x07).U32(0xCAFEF00D);
    RMMapStream record(bytes.Bytes(), "test record");
    VX5TerrainRecordFields fields = record.Reader().Fields(10);
    EXPECT_EQ(10u, record.Position()) << "the run is taken off the stream at once";
    EXPECT_EQ(10u, fields.Left());
    EXPECT_EQ(0xABu, fields.UInt8());
    EXPECT_EQ(0x12345678u, fields.UInt32());
    EXPECT_EQ(-2.5f, fields.Float32());
    EXPECT_EQ(0x07u, fields.UInt8());
    EXPECT_EQ(0u, fields.Left());
    // The stream goes on after the run.
    EXPECT_EQ(0xCAFEF00Du, record.Reader().UInt32());
}

TEST(VX5TerrainRecordReaderTest, ShouldRefuseARunNotAllThereTooLongOrReadPastItsEnd)
{
    RMMapBytes bytes;
    bytes.U32(1).U32(2);
    struct Case
    {
        const char* what;
        std::function<void(VX5TerrainRecordReader&)> read;
        std::string error;
    };
    const Case cases[] = {
        {"a run longer than the bytes left", [](VX5TerrainRecordReader& in) { in.Fields(9); },
         "Error reading test record. The record ends early."},
        {"a run longer than its room",
         [](VX5TerrainRecordReader& in) { in.Fields(VX5TerrainRecordFields::Capacity + 1); },
         "A run of record fields is longer than its room."},
        {"a field past the run",
         [](VX5TerrainRecordReader& in)
         {
             VX5TerrainRecordFields fields = in.Fields(6);
             fields.UInt32();
             fields.UInt32();
         },
         "A record's fields were read past their run."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RMMapStream record(bytes.Bytes(), "test record");
        EXPECT_EQ(VX5ToWide(c.error), ThrownMessage([&] { c.read(record.Reader()); }));
    }
    // An empty run reads nothing.
    RMMapStream record(bytes.Bytes(), "test record");
    EXPECT_EQ(0u, record.Reader().Fields(0).Left());
    EXPECT_EQ(0u, record.Position());
}
