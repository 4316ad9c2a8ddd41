// RMSoundKeys: the GUI sound type names and the object sound type names.
#include "game/world/RMSoundKeys.h"

#include "game/world/RMKeyLookup.h"

// Converts GUI and object sound names to type numbers, and object type numbers back to names. Both
// directions for object sounds read one table, so they agree by construction. The lookups share no
// changing state: each makes one search and swaps a negative result for its own table's not-found
// number. Order is the contract here, since inserting or moving an entry renumbers those after it;
// "buttondefault" is 0 and "commanderror" 15.
const std::array<const char*, GUISoundTypeNameCount> GUISoundTypeNames = {
    "buttondefault",     "buttonsmall",       "link",
    "newsgood",          "newsneutral",       "newsbad",
    "newsquestcomplete", "newsunitcomplete",  "alertlowfood",
    "alertunderattack",  "alertenemysighted", "commandselect",
    "commanddefault",    "commandsprint",     "commandwaypoint",
    "commanderror",
};

// The count constant must change with this list: a surplus entry does not compile, but a shortfall
// compiles and leaves null pointers at the end.
const std::array<const char*, ObjectSoundTypeNameCount> ObjectSoundTypeNames = {
    "idle",
    "run",
    "walk",
    "shuffle",
    "oxwalk",
    "oxshuffle",
    "catapultmove",
    "turretpivot",
    "cavalrywalk",
    "cavalryrun",
    "cavalryshuffle",
    "sheepwalk",
    "sheeprun",
    "sheepshuffle",
    "grasslongenter",
    "grassshortenter",
    "forestenter",
    "wateridle",
    "waterdeepwalk",
    "waterdeepsplash",
    "watershallowrun",
    "watershallowwalk",
    "watershallowsplash",
    "battlebackground",
    "battleactions",
    "battledeaths",
    "battlerouting",
    "taunting",
    "working",
    "armourshift",
    "campstart",
    "campbreak",
    "triremeidle",
    "triremeidlerough",
    "triremerowing",
    "triremefire",
    "merchantshipidle",
    "actionarmour",
    "actionweapons",
    "actionfootsteps",
    "actionwater",
    "actionvox",
    "actioncatapult",
    "actioncart",
    "campfire",
    "brazierfire",
    "flag",
    "mine",
    "city",
    "construction",
    "buildingfire",
    "farmfire",
    "miniatures",
    "riverrocks",
    "rivermouth",
};

int32_t RMGUISoundTypeFromName(std::string_view name)
{
    const int32_t found = RMFindKey(GUISoundTypeNames, name, RMKeyMatch::IgnoreCase);
    return found < 0 ? GUISoundTypeNotFound : found;
}

int32_t RMObjectSoundTypeFromName(std::string_view name)
{
    const int32_t found = RMFindKey(ObjectSoundTypeNames, name, RMKeyMatch::IgnoreCase);
    // A miss is 56 while "rivermouth", the last entry, is 54, so comparing the result with the
    // count of 55 for equality does not detect a miss.
    return found < 0 ? ObjectSoundTypeNotFound : found;
}

const char* RMObjectSoundTypeName(int32_t type)
{
    return RMKeyAt(ObjectSoundTypeNames, type, "");
}
