// Tests of the terrain texture slot record: the fields of each map format, the atlas offset and short records.
#include "vx5/3d/VX5TerrainTextureSlot.h"

#include "support/TerrainMapBytes.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

namespace
{
// The tests build slot records as bytes and load them under versions 50, 49 and 26, whose layouts
// differ. The older two share the block built here: six strings, a float and two strings, which
// Load has to step over to reach the record's end. Other tests check the atlas offset worked out
// from the cell, and that a short record or a refused texture path throws and leaves the checked
// fields at their defaults.
TerrainMapBytes OldSlot()
{
    TerrainMapBytes bytes;
    for (int field = 0; field < 6; ++field)
        bytes.String("old");
    bytes.Float32(1.0f).String("a").String("b");
    return bytes;
}

TEST(VX5TerrainTextureSlot, ShouldReadNameIdCellFileAndScaleFromVersion50)
{
    const auto buffer =
        TerrainMapBytes().String("grass").UInt32(7).UInt32(5).String("").Float32(4.5f).Buffer();
    VX5TerrainTextureSlot slot;
    slot.Load(*buffer, 50, nullptr);
    EXPECT_EQ("grass", slot.name);
    EXPECT_EQ(7u, slot.id);
    EXPECT_EQ(5u, slot.atlasCell);
    EXPECT_FLOAT_EQ(4.5f, slot.scale);
    EXPECT_FALSE(slot.texture);
    EXPECT_EQ(buffer->GetSize(), buffer->Tell());
}

TEST(VX5TerrainTextureSlot, ShouldDrawTheAtlasCellOfAVersion49SlotAndSkipItsOldFields)
{
    TerrainMapBytes bytes = TerrainMapBytes().String("rock").UInt32(2);
    bytes.Bytes(OldSlot().Get());
    const auto buffer = bytes.Buffer();
    // The version 49 record stores no cell, so Load draws one from the shared generator. Seeding
    // that and a separate generator with 1 makes the first draws equal, which fixes the expected
    // cell.
    VX5SRand(1);
    VX5Random expected(1);
    VX5TerrainTextureSlot slot;
    slot.Load(*buffer, 49, nullptr);
    EXPECT_EQ("rock", slot.name);
    EXPECT_EQ(static_cast<uint32_t>(expected.Next() % 6), slot.atlasCell);
    // The draw is taken modulo 6, so it yields cells 0 to 5, although the atlas has places for 0
    // to 7.
    EXPECT_LT(slot.atlasCell, 6u);
    EXPECT_TRUE(slot.textureFile.empty());
    EXPECT_EQ(buffer->GetSize(), buffer->Tell());
}

TEST(VX5TerrainTextureSlot, ShouldReadNoNameBeforeVersion27)
{
    const auto buffer = OldSlot().Buffer();
    VX5TerrainTextureSlot slot;
    slot.Load(*buffer, 26, nullptr);
    EXPECT_TRUE(slot.name.empty());
    // Without a stored id, the slot ends up with 0xFFFFFFFF rather than 0, which could be a real
    // id.
    EXPECT_EQ(0xFFFFFFFFu, slot.id);
    EXPECT_EQ(buffer->GetSize(), buffer->Tell());
}

// The offsets are fractions of the whole atlas: the column is cell % 4 in steps of 0.25, the row
// cell / 4 in steps of 0.5. Cell 5 is column 1 of row 1, giving (0.25, 0.5).
struct AtlasCase
{
    uint32_t cell;
    float u;
    float v;
};

class VX5TerrainTextureSlotAtlas : public testing::TestWithParam<AtlasCase>
{
};

TEST_P(VX5TerrainTextureSlotAtlas, ShouldPlaceTheCellInTheFourByTwoAtlas)
{
    VX5TerrainTextureSlot slot;
    slot.atlasCell = GetParam().cell;
    EXPECT_FLOAT_EQ(GetParam().u, slot.GetAtlasOffset().x);
    EXPECT_FLOAT_EQ(GetParam().v, slot.GetAtlasOffset().y);
}

INSTANTIATE_TEST_SUITE_P(Cells, VX5TerrainTextureSlotAtlas,
                         testing::Values(AtlasCase{0, 0.0f, 0.0f}, AtlasCase{3, 0.75f, 0.0f},
                                         AtlasCase{5, 0.25f, 0.5f}, AtlasCase{7, 0.75f, 0.5f}));

TEST(VX5TerrainTextureSlot, ShouldRefuseARecordThatRunsPastTheEndAndKeepItsFields)
{
    const TerrainMapBytes bytes = TerrainMapBytes().String("grass").UInt32(7).UInt32(5).String("").Float32(4.5f);
    // Dropping two bytes cuts the scale, the last field, in half, while the name, id, cell and
    // file before it are complete.
    const auto buffer = bytes.Buffer(bytes.Get().size() - 2);
    VX5TerrainTextureSlot slot;
    EXPECT_EQ(L"Error reading terrain texture slot. The record ends early.",
              ThrownMessage([&] { slot.Load(*buffer, 50, nullptr); }));
    // The name was readable but must not reach the slot; the scale likewise keeps its default of 2
    // instead of 4.5.
    EXPECT_TRUE(slot.name.empty());
    EXPECT_FLOAT_EQ(2.0f, slot.scale);
}
TEST(VX5TerrainTextureSlot, ShouldRefuseANameLongerThanTheRecord)
{
    // The 1000 stands where the name's length belongs, with a single byte of text after it, so the
    // length has to be checked against the bytes left.
    const auto buffer = TerrainMapBytes().UInt32(1000).UInt8('a').Buffer();
    VX5TerrainTextureSlot slot;
    EXPECT_EQ(L"Error reading terrain texture slot. The record ends early.",
              ThrownMessage([&] { slot.Load(*buffer, 50, nullptr); }));
}

struct TextureFileCase
{
    const char* file;
    bool accepted;
};

class VX5TerrainTextureSlotFile : public testing::TestWithParam<TextureFileCase>
{
};

// A map names its slot textures; one from elsewhere must not reach outside the game folder.
TEST_P(VX5TerrainTextureSlotFile, ShouldTakeOnlyATextureFileOfTheGameFolder)
{
    const auto buffer =
        TerrainMapBytes().String("grass").UInt32(7).UInt32(5).String(GetParam().file).Float32(4.5f).Buffer();
    VX5TerrainTextureSlot slot;
    if (GetParam().accepted)
    {
        slot.Load(*buffer, 50, nullptr);
        EXPECT_EQ(GetParam().file, slot.textureFile);
        return;
    }
    // The refusal repeats the path as the record gave it, widened to match the wide message.
    EXPECT_EQ(L"Error reading terrain texture slot. The texture file '" + VX5WidenBytes(GetParam().file) +
                  L"' is not a game path.",
              ThrownMessage([&] { slot.Load(*buffer, 50, nullptr); }));
    EXPECT_TRUE(slot.textureFile.empty());
}

// The refused paths cover climbing out with either kind of slash, a climb hidden behind a folder
// name, a path from the root and one with a drive letter. In the second, one step up cancels
// resources and the next leaves the starting folder.
INSTANTIATE_TEST_SUITE_P(Files, VX5TerrainTextureSlotFile,
                         testing::Values(TextureFileCase{"resources\\images\\terrain\\grass.png", true},
                                         TextureFileCase{"", true},
                                         TextureFileCase{"..\\..\\secret.png", false},
                                         TextureFileCase{"resources/../../secret.png", false},
                                         TextureFileCase{"/etc/passwd", false},
                                         TextureFileCase{"C:\\grass.png", false}));
} // namespace
