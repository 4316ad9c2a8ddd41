// RMGameKeys: the AI goal type names, the tutorial tip keys and the special brigade types.
#include "game/world/RMGameKeys.h"

#include "game/world/RMKeyLookup.h"
#include "vx5/VX5Exception.h"

#include <string>

// An entry's index is its goal type, so "rout" is 0, "raid" is 5 and "combat" is 9. Both lookups
// below read this one array and so stay inverse. A new name goes at the end, with
// GoalTypeNameCount raised to match; a count larger than the list compiles and leaves null
// pointers behind the last name.
const std::array<const char*, GoalTypeNameCount> GoalTypeNames = {
    "rout", "holdground",     "managemigrants", "managetraderoute", "managesheep",
    "raid", "defensemanager", "defend",         "offense",          "combat",
};

const std::array<const char*, TipKeyCount> TipKeys = {
    "merginggenerals", "resupply",    "unitdefeated",
    "outoffood",       "outofmorale", "enemysurrendered",
    "outofgold",       "building",    "shrines",
    "mines",           "villas",      "forts",
    "skills",          "groups",      "migrants",
    "winter",          "milkripe",    "",
    "walls",           "fires",       "quendralobjectives",
    "homeless",
};

const std::array<RMSpecialBrigadeType, SpecialBrigadeTypeCount> SpecialBrigadeTypes = {{
    {"workerbrigade", "brigade"},
    {"catapultbrigade", "brigade"},
    {"triremebrigade", "brigade"},
    {"landcaravanbrigade", "brigade"},
    {"seacaravanbrigade", "brigade"},
    {"migrantbrigade", "brigade"},
}};

int32_t RMGoalTypeFromName(std::string_view name)
{
    return RMFindKey(GoalTypeNames, name, RMKeyMatch::Exact);
}

const char* RMGoalTypeName(int32_t type)
{
    return RMKeyAt(GoalTypeNames, type, "");
}

int32_t RMTipFromKey(std::string_view key)
{
    const int32_t found = RMFindKey(TipKeys, key, RMKeyMatch::Exact);
    // A negative index means no match. RMGoalTypeFromName hands that result to its caller; here it
    // becomes an exception, so a returned tip is a valid index.
    if (found < 0)
        VX5_THROW(VX5Exception, "Unknown tip: " + std::string(key));
    return found;
}

const char* RMTipKey(int32_t tip)
{
    // An empty result is ambiguous: tip 17 gives it, and so does a number outside the table such
    // as 40.
    return RMKeyAt(TipKeys, tip, "");
}
