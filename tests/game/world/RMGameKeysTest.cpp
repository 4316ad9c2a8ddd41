// Tests of the AI goal type names, the tutorial tip keys and the special brigade types.
#include "game/world/RMGameKeys.h"

#include "game/KeyTableTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using keytabletest::ErrorOf;
using keytabletest::Upper;

namespace
{
// Written out by hand and not taken from the table under test, so that a changed order there
// fails. The position of a name is the value of its goal type.
const std::array<const char*, 10> ExpectedGoals = {
    "rout", "holdground",     "managemigrants", "managetraderoute", "managesheep",
    "raid", "defensemanager", "defend",         "offense",          "combat",
};

const std::array<const char*, 22> ExpectedTips = {
    "merginggenerals", "resupply",    "unitdefeated",
    "outoffood",       "outofmorale", "enemysurrendered",
    "outofgold",       "building",    "shrines",
    "mines",           "villas",      "forts",
    "skills",          "groups",      "migrants",
    "winter",          "milkripe",    "",
    "walls",           "fires",       "quendralobjectives",
    "homeless",
};

const std::array<const char*, 6> ExpectedSpecialBrigades = {
    "workerbrigade",      "catapultbrigade",   "triremebrigade",
    "landcaravanbrigade", "seacaravanbrigade", "migrantbrigade",
};
} // namespace

TEST(RMGameKeys, ShouldNameEveryGoalTypeAndFindItOnlyInItsOwnLetterCase)
{
    // Ends the test if the count changes, since the loop below would otherwise read past the ten
    // expected names.
    ASSERT_EQ(10, GoalTypeNameCount);
    for (int32_t value = 0; value < GoalTypeNameCount; ++value)
    {
        const std::string name = ExpectedGoals[static_cast<size_t>(value)];
        EXPECT_EQ(name, GoalTypeNames[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(name, RMGoalTypeName(value));
        EXPECT_EQ(value, RMGoalTypeFromName(name));
        EXPECT_EQ(-1, RMGoalTypeFromName(Upper(name))) << name;
    }
    EXPECT_EQ(5, RMGoalTypeFromName("raid"));
    EXPECT_EQ(-1, RMGoalTypeFromName("Raid"));
    EXPECT_EQ(-1, RMGoalTypeFromName(""));
    // 10 is the first value past the end and -1 is what a failed lookup gives; both yield an empty
    // string and not a null pointer.
    for (int32_t value : {10, -1})
        EXPECT_STREQ("", RMGoalTypeName(value)) << value;
}

TEST(RMGameKeys, ShouldKeyEveryTipWithTheEmptyKeyAtSeventeen)
{
    ASSERT_EQ(22, TipKeyCount);
    for (int32_t value = 0; value < TipKeyCount; ++value)
    {
        const std::string key = ExpectedTips[static_cast<size_t>(value)];
        EXPECT_EQ(key, TipKeys[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(key, RMTipKey(value));
        EXPECT_EQ(value, RMTipFromKey(key)) << key;
    }
    EXPECT_EQ(15, RMTipFromKey("winter"));
    // The empty key is a real entry, so looking it up succeeds, whereas an empty goal name gives
    // -1.
    EXPECT_EQ(17, RMTipFromKey(""));
    // An unknown tip key raises, unlike an unknown goal name. The letter case counts here as well.
    EXPECT_EQ("Unknown tip: Winter", ErrorOf([] { RMTipFromKey("Winter"); }));
    EXPECT_EQ("Unknown tip: nap", ErrorOf([] { RMTipFromKey("nap"); }));
    // An empty answer from RMTipKey can thus mean tip 17 or a value out of range.
    for (int32_t value : {22, -1})
        EXPECT_STREQ("", RMTipKey(value)) << value;
}

TEST(RMGameKeys, ShouldListTheSpecialBrigadeTypesInSlotOrder)
{
    ASSERT_EQ(6, SpecialBrigadeTypeCount);
    for (size_t slot = 0; slot < ExpectedSpecialBrigades.size(); ++slot)
    {
        // The order matters because the type pointers found when the rules are loaded are kept by
        // slot: slot 0 is the worker brigade.
        EXPECT_STREQ(ExpectedSpecialBrigades[slot], SpecialBrigadeTypes[slot].typeName) << slot;
        EXPECT_STREQ("brigade", SpecialBrigadeTypes[slot].className) << slot;
    }
}
