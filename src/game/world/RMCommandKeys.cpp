// RMCommandKeys: the command names, the command error keys with their codes, the formation names.
#include "game/world/RMCommandKeys.h"

#include "game/world/RMKeyLookup.h"
#include "vx5/VX5Exception.h"

#include <string>

// Translates between the words used in data and the numbers of the command layer, with three
// constant tables and two shared lookup helpers. Names become numbers through RMFindKey, and
// numbers become names through RMKeyAt with a fallback text. In the command and formation tables
// an entry that is inserted, moved or removed renumbers those after it, so data holding the
// numbers would change meaning. Unknown command and formation names turn into 0, while an unknown
// error key throws.
const std::array<const char*, CommandNameCount> CommandNames = {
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

// Position and code part after the third entry: "cmderrpathnotfound" is at position 3 with code 4,
// and from there on the code is the position plus one, up to 51 at position 50.
const std::array<RMCommandErrorKey, CommandErrorKeyCount> CommandErrorKeys = {{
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

// The order is not that of the formation commands: Line comes before Column and Concave before
// Convex here, the other way round there. A command therefore cannot be turned into a formation by
// subtracting a constant. Camp, Siege and Rout stand in both tables under different numbers, Camp
// being 14 here and 41 there.
const std::array<const char*, FormationNameCount> FormationNames = {
    "None",   "Line", "Column",  "Open",   "Wedge",   "Chevron", "Pincer", "EchelonRight", "EchelonLeft",
    "Circle", "Ring", "Concave", "Convex", "Diamond", "Camp",    "Siege",  "Construction", "Rout",
};

// "movenear" gives 3. A caller cannot tell the name "Unknown" from a misspelt one, as both give 0.
int32_t RMCommandFromName(std::string_view name)
{
    const int32_t found = RMFindKey(CommandNames, name, RMKeyMatch::IgnoreCase);
    return found < 0 ? 0 : found;
}

// Command 88 is the first past the end and gives "unknown"; RMCommandFromName turns that back into
// 0, just as it does "Unknown".
const char* RMCommandName(int32_t command)
{
    return RMKeyAt(CommandNames, command, "unknown");
}

int32_t RMCommandErrorFromKey(std::string_view key)
{
    const int32_t found = RMFindKey(CommandErrorKeys, key, RMKeyMatch::IgnoreCase,
                                    [](const RMCommandErrorKey& entry) { return entry.key; });
    // Falling back to 0 as the other lookups do would pass a misspelt key off as "cmderrnone". The
    // throw also keeps a negative position from reaching the cast below.
    if (found < 0)
        VX5_THROW(VX5Exception, "Uknown command error: " + std::string(key));
    return CommandErrorKeys[static_cast<size_t>(found)].code;
}

int32_t RMFormationFromName(std::string_view name)
{
    const int32_t found = RMFindKey(FormationNames, name, RMKeyMatch::IgnoreCase);
    return found < 0 ? 0 : found;
}

// Unlike the command names, the fallback is spelt exactly like entry 0, so a number outside the
// table reads the same as no formation.
const char* RMFormationName(int32_t formation)
{
    return RMKeyAt(FormationNames, formation, "None");
}
