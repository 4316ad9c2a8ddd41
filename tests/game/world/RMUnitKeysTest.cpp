// Tests of the unit action records and the unit mode, buff kind and threat class names.
#include "game/world/RMUnitKeys.h"

#include "game/KeyTableTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using keytabletest::ErrorOf;
using keytabletest::Lower;
using keytabletest::Upper;

namespace
{
// Holds the expected name tables and checks the game's own tables and lookups against them, row by
// row, in both directions. A row's position is the value it stands for, so the order of the tables
// is part of what is tested. The lookups differ in two ways that callers depend on: whether letter
// case matters, and whether an empty or unknown name raises an error or answers -1.
struct ActionRow
{
    const char* name;
    bool cyclic;
    bool replay;
};
// The row index is the action's value: "Walk" is 3 and "Stop" is 8. Inserting a row in the middle
// therefore renumbers all the actions after it. The two flags are independent, and all four
// combinations occur, as in "Idle", "Walk", "Stop" and "Dying".
const std::array<ActionRow, 31> ExpectedActions = {{
    {"Idle", true, true},
    {"IdleCombat", true, true},
    {"IdleCrouch", true, true},
    {"Walk", true, false},
    {"WalkCombat", true, false},
    {"WalkDefend", true, false},
    {"Run", true, false},
    {"RunCombat", true, false},
    {"Stop", false, true},
    {"Shuffle", true, true},
    {"ShuffleCombat", true, true},
    {"DefendMelee", false, true},
    {"DefendRange", false, true},
    {"AttackMelee", false, true},
    {"AttackRange", false, true},
    {"RunAttackMelee", false, true},
    {"Dying", false, false},
    {"Dead", false, false},
    {"Routed", false, false},
    {"SurrenderIdle", true, false},
    {"Rebel", false, false},
    {"Mounted", false, false},
    {"Dismounted", false, false},
    {"SwordDrawn", false, false},
    {"SwordSheathed", false, false},
    {"Work", true, true},
    {"Camp", true, false},
    {"CargoPickUp", false, false},
    {"CargoDropped", false, false},
    {"Taunt", true, true},
    {"Dance", true, true},
}};

// Values run from 0 for "foot" to 7 for "rebel".
const std::array<const char*, 8> ExpectedModes = {
    "foot", "horseback", "routing", "footpack", "footsword", "slave", "slavepack", "rebel",
};

// The size is written out, so an extra name does not compile, but a missing one leaves a null
// pointer at the end, which must not reach the std::string made from each entry in the test.
const std::array<const char*, 32> ExpectedBuffs = {
    "shipbeached",
    "routing",
    "surrender",
    "sprinting",
    "nosupply",
    "recruiting",
    "camping",
    "logisticsbuff",
    "lowstamina",
    "gathersupply",
    "moralebuff",
    "healingbuff",
    "unpaid",
    "lowmorale",
    "cantleave",
    "traderoutebuilding",
    "traderouteblocked",
    "hasgeneral",
    "unitsonboard",
    "hascargo",
    "roughwater",
    "waitingtoexit",
    "lockedincombat",
    "levelup",
    "rebellion",
    "impactbonus",
    "impactbonuscharging",
    "ruined",
    "homeless",
    "forest",
    "crowded",
    "fire",
};

// Read along the rows: "heavy" is 4, "phalangite" is 5 and "trireme" is 9.
const std::array<const char*, 10> ExpectedThreatClasses = {
    "none",       "lightmelee",   "lightranged",  "lightmixed", "heavy",
    "phalangite", "lightcavalry", "heavycavalry", "catapult",   "trireme",
};
} // namespace

TEST(RMUnitKeys, ShouldHoldEveryActionWithItsFlagsAndFindItInAnyLetterCase)
{
    // This has to be an ASSERT: the loop runs to the game's count but indexes the expected table,
    // so a larger count would read past its end.
    ASSERT_EQ(31, ActionTypeNameCount);
    for (int32_t value = 0; value < ActionTypeNameCount; ++value)
    {
        const ActionRow& row = ExpectedActions[static_cast<size_t>(value)];
        const RMActionTypeRecord& entry = ActionTypeNames[static_cast<size_t>(value)];
        EXPECT_STREQ(row.name, entry.name) << value;
        EXPECT_EQ(row.cyclic, entry.Cyclic) << row.name;
        EXPECT_EQ(row.replay, entry.Replay) << row.name;
        EXPECT_STREQ(row.name, RMActionTypeName(value));
        // The round trip also needs the names to be unique when letter case is ignored, since a
        // repeated name could not lead back to both of its values.
        EXPECT_EQ(value, RMActionTypeFromName(row.name));
        EXPECT_EQ(value, RMActionTypeFromName(Lower(row.name)));
        EXPECT_EQ(value, RMActionTypeFromName(Upper(row.name)));
    }
}

TEST(RMUnitKeys, ShouldAnswerNoActionForTheEmptyNameAndRefuseUnknownNames)
{
    EXPECT_EQ(1, RMActionTypeFromName("idlecombat"));
    // An empty name counts as "no action" and answers -1 without an error, unlike an unknown name.
    EXPECT_EQ(-1, RMActionTypeFromName(""));
    EXPECT_EQ("Unrecognized unit action: Sleep.", ErrorOf([] { RMActionTypeFromName("Sleep"); }));
    // Names are not trimmed: the trailing space makes "Idle " unknown, and it shows in the message
    // before the full stop.
    EXPECT_EQ("Unrecognized unit action: Idle .", ErrorOf([] { RMActionTypeFromName("Idle "); }));
    // 31 is the first value past the last row, 30. -1 is what the empty name gives, so that answer
    // can be turned back into text and reads "Undefined".
    for (int32_t value : {31, -1, 100})
        EXPECT_STREQ("Undefined", RMActionTypeName(value)) << value;
}

TEST(RMUnitKeys, ShouldNameEveryUnitModeAndRefuseOrMissUnknownOnes)
{
    ASSERT_EQ(8, UnitModeNameCount);
    for (int32_t value = 0; value < UnitModeNameCount; ++value)
    {
        const std::string name = ExpectedModes[static_cast<size_t>(value)];
        EXPECT_EQ(name, UnitModeNames[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(name, RMUnitModeName(value));
        EXPECT_EQ(value, RMUnitModeFromName(name));
        EXPECT_EQ(value, RMUnitModeFromName(Upper(name)));
        // Both lookups agree on known names in any letter case. They part on a miss, where
        // RMFindUnitMode answers -1 and RMUnitModeFromName raises.
        EXPECT_EQ(value, RMFindUnitMode(Upper(name)));
    }
    EXPECT_EQ(-1, RMFindUnitMode("swimming"));
    EXPECT_EQ(-1, RMFindUnitMode(""));
    EXPECT_EQ("Unrecognized unit mode: swimming.", ErrorOf([] { RMUnitModeFromName("swimming"); }));
    for (int32_t value : {8, -1})
        EXPECT_STREQ("unknown", RMUnitModeName(value)) << value;
}

TEST(RMUnitKeys, ShouldFindEveryBuffKindInAnyLetterCaseAndRefuseOthers)
{
    ASSERT_EQ(32, BuffKindNameCount);
    for (int32_t value = 0; value < BuffKindNameCount; ++value)
    {
        const std::string name = ExpectedBuffs[static_cast<size_t>(value)];
        EXPECT_EQ(name, BuffKindNames[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(value, RMBuffKindFromName(name));
        EXPECT_EQ(value, RMBuffKindFromName(Upper(name)));
    }
    EXPECT_EQ("Unknown buff type: haste", ErrorOf([] { RMBuffKindFromName("haste"); }));
    // The empty name is an error here, not -1 as for actions, and the message simply ends after
    // the colon and space.
    EXPECT_EQ("Unknown buff type: ", ErrorOf([] { RMBuffKindFromName(""); }));
}

TEST(RMUnitKeys, ShouldFindThreatClassesOnlyInTheirOwnLetterCase)
{
    ASSERT_EQ(10, ThreatClassNameCount);
    for (int32_t value = 0; value < ThreatClassNameCount; ++value)
    {
        const std::string name = ExpectedThreatClasses[static_cast<size_t>(value)];
        EXPECT_EQ(name, ThreatClassNames[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(value, RMThreatClassFromName(name));
        // The expected names are all lower case, so the upper-case form always differs and must be
        // refused. The message repeats the name as it was given.
        EXPECT_EQ("Unknown threat class " + Upper(name),
                  ErrorOf([&name] { RMThreatClassFromName(Upper(name)); }));
    }
    EXPECT_EQ(1, RMThreatClassFromName("lightmelee"));
    EXPECT_EQ("Unknown threat class LightMelee", ErrorOf([] { RMThreatClassFromName("LightMelee"); }));
}
