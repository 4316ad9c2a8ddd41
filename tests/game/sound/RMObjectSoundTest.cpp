// Tests of the object sound type and layer bit names.
#include "game/sound/RMObjectSound.h"

#include "game/world/RMSoundKeys.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One lookup case: a type name in some spelling and the type number that
// RMObjectSound::TypeFromName must answer for it. The cases further down feed it to the
// parameterised test, which runs once for each.
struct TypeCase
{
    const char* name;
    int32_t type;
};

class RMObjectSoundTypes : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(RMObjectSoundTypes, ShouldAnswerTheFirstTypeOfTheNameIgnoringCase)
{
    EXPECT_EQ(GetParam().type, RMObjectSound::TypeFromName(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Names, RMObjectSoundTypes,
                         ::testing::Values(TypeCase{"idle", 0}, TypeCase{"TurretPivot", 7},
                                           TypeCase{"TURRETPIVOT", 7}, TypeCase{"battleactions", 24},
                                           TypeCase{"construction", 49}, TypeCase{"rivermouth", 54},
                                           TypeCase{"river", 56}, TypeCase{"", 56}));

// A lookup answers one type for a name, so two entries of the table that the lookup takes as equal
// cannot both pass here. A name added to the table must therefore differ from the others by more
// than its case.
TEST(RMObjectSoundTypeTable, ShouldReadEveryNameOfTheKeysTableBackAsItsPosition)
{
    for (int32_t type = 0; type < ObjectSoundTypeNameCount; ++type)
        EXPECT_EQ(type, RMObjectSound::TypeFromName(ObjectSoundTypeNames[static_cast<size_t>(type)]));
}

struct LayerCase
{
    uint32_t bit;
    const char* name;
};

class RMObjectSoundLayers : public ::testing::TestWithParam<LayerCase>
{
};

// Both directions are checked for each case, so the written name must match to the letter, in
// lower case, and must lead back to the same single bit.
TEST_P(RMObjectSoundLayers, ShouldNameEachBitAndReadTheNameBack)
{
    EXPECT_EQ(GetParam().name, RMObjectSound::LayerTypeToName(GetParam().bit));
    EXPECT_EQ(GetParam().bit, RMObjectSound::LayerTypeFromName(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Bits, RMObjectSoundLayers,
    ::testing::Values(LayerCase{1, "infantryheavy"}, LayerCase{2, "infantrylight"}, LayerCase{4, "infantryciv"},
                      LayerCase{8, "shield"}, LayerCase{16, "javelins"}, LayerCase{32, "cavalry"},
                      LayerCase{64, "grassshort"}, LayerCase{128, "grasslong"}, LayerCase{256, "forest"},
                      LayerCase{512, "waterdeep"}, LayerCase{1024, "watershallow"},
                      LayerCase{2048, "constructionstone"}, LayerCase{4096, "constructionwood"}));

TEST(RMObjectSoundLayerNames, ShouldReadASetWrittenBitByBitBackEqual)
{
    const uint32_t set = RMObjectSoundLayerShield | RMObjectSoundLayerCavalry | RMObjectSoundLayerConstructionWood;
    uint32_t read = 0;
    // The shift walks all 32 bits and ends when the top bit is shifted out and the unsigned value
    // becomes 0. With shield 8, cavalry 32 and constructionwood 4096, the set is 4136 and three
    // names are read back.
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        if ((set & bit) != 0)
            read |= RMObjectSound::LayerTypeFromName(RMObjectSound::LayerTypeToName(bit));
    EXPECT_EQ(set, read);
    EXPECT_EQ(32u, RMObjectSound::LayerTypeFromName("Cavalry"));
}

TEST(RMObjectSoundLayerNames, ShouldNameOnlySingleKnownBits)
{
    // Zero has no bit, 3 is bits 1 and 2 together, 8192 is the bit just above the last named one
    // (4096), and the last value is the top bit.
    for (const uint32_t bits : {0u, 3u, 8192u, 0x80000000u})
        EXPECT_EQ("", RMObjectSound::LayerTypeToName(bits)) << bits;
}

TEST(RMObjectSoundLayerNames, ShouldRefuseANameThatIsNoLayer)
{
    try
    {
        RMObjectSound::LayerTypeFromName("mud");
        // Reached only when the call raises nothing; without it the test would pass although the
        // name was accepted.
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Unrecognized object sound layer: mud", error.GetMessage());
    }
}
} // namespace
