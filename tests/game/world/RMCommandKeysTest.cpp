// Tests of the command names, the command error keys and the formation names.
#include "game/world/RMCommandKeys.h"

#include "game/KeyTableTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using keytabletest::ErrorOf;
using keytabletest::Lower;
using keytabletest::Upper;

namespace
{
// The position in the list is the command's value, so a new name in the middle shifts all later
// ones. Size and list must change together: with too few names the array would end in null
// pointers, from which no std::string may be built.
const std::array<const char*, 88> ExpectedCommands = {
    "Unknown",
    "Cancel",
    "Move",
    "MoveNear",
    "MoveDrag",
    "Walk",
    "Run",
    "Stop",
    "Attack",
    "AttackRange",
    "Swarm",
    "DisableUnit",
    "DestroyUnit",
    "Rout",
    "FormationRotate",
    "FormationRotateTarget",
    "FormationResizeNumRows",
    "FormationResizeNumCols",
    "FormationColumn",
    "FormationLine",
    "FormationOpen",
    "FormationWedge",
    "FormationChevron",
    "FormationPincer",
    "FormationEchelonRight",
    "FormationEchelonLeft",
    "FormationCircle",
    "FormationRing",
    "FormationConvex",
    "FormationConcave",
    "FormationDiamond",
    "FormationMenu",
    "FormationAdvanced",
    "FormationBack",
    "PickupCargo",
    "DropCargo",
    "DestroyCargo",
    "ExtinguishCargo",
    "HarvestCrops",
    "BurnCrops",
    "ExtinguishCrops",
    "Camp",
    "CampBreak",
    "Merge",
    "Split",
    "DetachGenerals",
    "DeboardUnits",
    "Bribe",
    "Surrender",
    "Capture",
    "Execute",
    "Ransom",
    "Rebel",
    "Rescue",
    "ReturnHome",
    "Enter",
    "Exit",
    "Siege",
    "Loot",
    "Recruit",
    "Disband",
    "Settle",
    "Expel",
    "ChangeHome",
    "Taunt",
    "Dance",
    "CreateTradeRoute",
    "DeleteTradeRoute",
    "ToggleTradeRouteAuto",
    "IncTradeRoute",
    "DecTradeRoute",
    "BuildPyre",
    "PlacePyre",
    "CollectCorpses",
    "Construct",
    "Destruct",
    "Abandon",
    "BuildMenu",
    "BuildMenuBack",
    "BuildBrigade",
    "JoinGoal",
    "LockCameraSelect",
    "UnlockCameraSelect",
    "CenterCameraSelect",
    "SetVillaGeneral",
    "SelectVillaGeneral",
    "SelectHomeCity",
    "SelectContainer",
};

// One row of the error table: the key and the number it must give.
struct ErrorRow
{
    const char* key;
    // Not the same as the row's position: code 3 is skipped, so row 3 holds code 4 and the last
    // row, 50, holds code 51.
    int32_t code;
};
const std::array<ErrorRow, 51> ExpectedErrors = {{
    {"cmderrnone", 0},
    {"cmderrterrainblocked", 1},
    {"cmderroutofbounds", 2},
    {"cmderrpathnotfound", 4},
    {"cmderrwinterships", 5},
    {"cmderrnotsupported", 6},
    {"cmderrnotfriendly", 7},
    {"cmderrfriendly", 8},
    {"cmderrinsufficientgold", 9},
    {"cmderrinsufficientkorthenians", 10},
    {"cmderrinsufficientnonkorthenians", 11},
    {"cmderronlycoastal", 12},
    {"cmderrnophalangites", 13},
    {"cmderrnocatapults", 14},
    {"cmderrnotriremes", 15},
    {"cmderrnewrecruit", 16},
    {"cmderrrecentlydefeated", 17},
    {"cmderrnoformations", 18},
    {"cmderrnotonshore", 19},
    {"cmderrnotrangedunit", 20},
    {"cmderrnosupply", 21},
    {"cmderrnocargo", 22},
    {"cmderrcantdropsupply", 23},
    {"cmderrcantcarrycargo", 24},
    {"cmderrwallsalreadybuilt", 25},
    {"cmderrwallsalreadyruined", 26},
    {"cmderrwallsbuildpoptoolow", 27},
    {"cmderrnomorale", 28},
    {"cmderrincombat", 29},
    {"cmderronlygenerals", 30},
    {"cmderrtoofaraway", 31},
    {"cmderrundersiege", 32},
    {"cmderrunderconstruction", 33},
    {"cmderrunfinished", 34},
    {"cmderrrouted", 35},
    {"cmderrinsufficientspace", 36},
    {"cmderrtradedifferenttypes", 37},
    {"cmderrtrademinecity", 38},
    {"cmderrtradetwofarms", 39},
    {"cmderrtradeunavailable", 40},
    {"cmderrtradefire", 41},
    {"cmderrtradealreadyconnected", 42},
    {"cmderrinsufficientsiegespace", 43},
    {"cmderrtutorialbuilding", 44},
    {"cmderrunitsinside", 45},
    {"cmderrshipfull", 46},
    {"cmderrexitbusy", 47},
    {"cmderrslavesfull", 48},
    {"cmderrmigrantsfull", 49},
    {"cmderrnotallgroup", 50},
    {"cmderrunknown", 51},
}};

// Again the position is the value, but the order is not that of the formation commands: here Line
// comes before Column and Concave before Convex, while the commands have both pairs the other way
// round. One cannot be turned into the other by adding an offset.
const std::array<const char*, 18> ExpectedFormations = {
    "None",   "Line", "Column",  "Open",   "Wedge",   "Chevron", "Pincer", "EchelonRight", "EchelonLeft",
    "Circle", "Ring", "Concave", "Convex", "Diamond", "Camp",    "Siege",  "Construction", "Rout",
};
} // namespace

TEST(RMCommandKeys, ShouldNameEveryCommandAndFindItInAnyLetterCase)
{
    // A fatal check, because the loop below runs to CommandNameCount and would read past the 88
    // expected names if the count were larger.
    ASSERT_EQ(88, CommandNameCount);
    for (int32_t value = 0; value < CommandNameCount; ++value)
    {
        const std::string name = ExpectedCommands[static_cast<size_t>(value)];
        EXPECT_EQ(name, CommandNames[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(name, RMCommandName(value));
        // The way back from name to value works only while no two names are equal without regard
        // to case; a duplicate would answer one value for both.
        EXPECT_EQ(value, RMCommandFromName(name)) << name;
        EXPECT_EQ(value, RMCommandFromName(Upper(name))) << name;
        EXPECT_EQ(value, RMCommandFromName(Lower(name))) << name;
    }
}

TEST(RMCommandKeys, ShouldAnswerUnknownCommandsWithValueZeroAndUnknownValuesInLowerCase)
{
    const struct
    {
        const char* name;
        // Only letter case is forgiven. A longer name, a shortened one and one with a trailing
        // space all give 0, which is also the value of "Unknown", so the result alone does not
        // tell a failed search from that name.
        int32_t value;
    } names[] = {{"move", 2}, {"MOVE", 2}, {"Move", 2}, {"MoveTo", 0}, {"", 0}, {"Move ", 0}, {"Mov", 0}};
    for (const auto& c : names)
        EXPECT_EQ(c.value, RMCommandFromName(c.name)) << c.name;

    EXPECT_STREQ("Unknown", RMCommandName(0));
    // The last valid value: 88 names run from 0 to 87, which makes 88 the first value out of range
    // below.
    EXPECT_STREQ("SelectContainer", RMCommandName(87));
    // Both sides of the range are tried, down to the smallest integer. The answer "unknown"
    // differs from the name of value 0 only in its first letter, and the comparison is sensitive
    // to case.
    for (int32_t value : {88, 1000, -1, INT32_MIN})
        EXPECT_STREQ("unknown", RMCommandName(value)) << value;
}

TEST(RMCommandKeys, ShouldMapEveryErrorKeyToItsCodeInAnyLetterCase)
{
    // Fatal, since the loop takes its bound from the 51 expected rows and would read past a
    // shorter key table.
    ASSERT_EQ(51, CommandErrorKeyCount);
    for (size_t i = 0; i < ExpectedErrors.size(); ++i)
    {
        const ErrorRow& row = ExpectedErrors[i];
        // Row by row, so the order of the table is tested as well as its content; the lookups
        // below would not notice two rows that changed places.
        EXPECT_STREQ(row.key, CommandErrorKeys[i].key) << i;
        EXPECT_EQ(row.code, CommandErrorKeys[i].code) << row.key;
        EXPECT_EQ(row.code, RMCommandErrorFromKey(row.key));
        EXPECT_EQ(row.code, RMCommandErrorFromKey(Upper(row.key)));
    }
}

TEST(RMCommandKeys, ShouldRefuseAnErrorKeyThatIsNotInTheTable)
{
    // A known key in capitals is accepted, which shows that the keys below are refused for their
    // spelling and not for their case.
    EXPECT_EQ(4, RMCommandErrorFromKey("CMDERRPATHNOTFOUND"));
    // A wrong ending, nothing at all, the prefix shared by the keys, and a valid key with a
    // trailing space: only a whole key counts as a match.
    for (const char* key : {"cmderrpathlost", "", "cmderr", "cmderrnone "})
    {
        // Unlike a command name, an unknown key raises an error instead of answering 0, which here
        // would mean "cmderrnone". The message ends with the key just as it was passed.
        EXPECT_EQ(std::string("Uknown command error: ") + key, ErrorOf([key] { RMCommandErrorFromKey(key); }))
            << key;
    }
}

TEST(RMCommandKeys, ShouldNameEveryFormationAndAnswerNoneForAnythingElse)
{
    // Fatal for the same reason as with the commands: the count is the bound for reading the 18
    // expected names.
    ASSERT_EQ(18, FormationNameCount);
    for (int32_t value = 0; value < FormationNameCount; ++value)
    {
        const std::string name = ExpectedFormations[static_cast<size_t>(value)];
        EXPECT_EQ(name, FormationNames[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(name, RMFormationName(value));
        EXPECT_EQ(value, RMFormationFromName(name));
        EXPECT_EQ(value, RMFormationFromName(Lower(name)));
        EXPECT_EQ(value, RMFormationFromName(Upper(name)));
    }
    EXPECT_EQ(4, RMFormationFromName("wedge"));
    // An empty or unknown name gives 0, the value of "None".
    EXPECT_EQ(0, RMFormationFromName(""));
    EXPECT_EQ(0, RMFormationFromName("Square"));
    // 18 is the first value past the end. The fallback is the very text of value 0, so here,
    // unlike with the commands, a value out of range cannot be told from "None" by its name.
    for (int32_t value : {18, -1, 255})
        EXPECT_STREQ("None", RMFormationName(value)) << value;
}
