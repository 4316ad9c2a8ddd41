// Tests of the GUI sound type names and the object sound type names.
#include "game/world/RMSoundKeys.h"

#include "game/KeyTableTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using keytabletest::Upper;

namespace
{
// A name's position is the number its sound type must have, from 0 for "buttondefault" to 15 for
// "commanderror", so moving an entry here changes what the lookup is expected to return.
const std::array<const char*, 16> ExpectedGUISounds = {
    "buttondefault",     "buttonsmall",       "link",
    "newsgood",          "newsneutral",       "newsbad",
    "newsquestcomplete", "newsunitcomplete",  "alertlowfood",
    "alertunderattack",  "alertenemysighted", "commandselect",
    "commanddefault",    "commandsprint",     "commandwaypoint",
    "commanderror",
};

// The size must match the number of names: with one too few, the last element would be a null
// pointer, which the test below cannot turn into a std::string.
const std::array<const char*, 55> ExpectedObjectSounds = {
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
} // namespace

TEST(RMSoundKeys, ShouldFindEveryGUISoundInAnyLetterCaseAndAnswer17ForOthers)
{
    // Stops the test on a mismatch, since the loop runs to the table's own count and a larger one
    // would index past the expected names.
    ASSERT_EQ(16, GUISoundTypeNameCount);
    for (int32_t value = 0; value < GUISoundTypeNameCount; ++value)
    {
        // Held as a std::string so that the comparisons below go by text and not by pointer.
        const std::string name = ExpectedGUISounds[static_cast<size_t>(value)];
        EXPECT_EQ(name, GUISoundTypeNames[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(value, RMGUISoundTypeFromName(name));
        EXPECT_EQ(value, RMGUISoundTypeFromName(Upper(name)));
    }
    // Mixed case, which neither the lower-case nor the upper-case pass of the loop covers.
    EXPECT_EQ(0, RMGUISoundTypeFromName("ButtonDefault"));
    // The last name is one letter short of a real one, so a lookup that accepted prefixes would
    // return 0 here.
    for (const char* name : {"click", "", "buttondefaul"})
        EXPECT_EQ(17, RMGUISoundTypeFromName(name)) << name;
}

TEST(RMSoundKeys, ShouldFindAndNameEveryObjectSoundAndAnswer56ForOthers)
{
    ASSERT_EQ(55, ObjectSoundTypeNameCount);
    for (int32_t value = 0; value < ObjectSoundTypeNameCount; ++value)
    {
        const std::string name = ExpectedObjectSounds[static_cast<size_t>(value)];
        EXPECT_EQ(name, ObjectSoundTypeNames[static_cast<size_t>(value)]) << value;
        EXPECT_EQ(name, RMObjectSoundTypeName(value));
        EXPECT_EQ(value, RMObjectSoundTypeFromName(name));
        EXPECT_EQ(value, RMObjectSoundTypeFromName(Upper(name)));
    }
    // Here 17 is a real type, although the GUI lookup gives the same number for an unknown name.
    EXPECT_EQ(17, RMObjectSoundTypeFromName("WATERIDLE"));
    for (const char* name : {"splash", ""})
        EXPECT_EQ(56, RMObjectSoundTypeFromName(name)) << name;
    // 55 is the first number past the last name and 56 is the lookup's answer for an unknown name,
    // so feeding that answer back gives empty text. A null pointer would fail this check.
    for (int32_t value : {55, 56, -1})
        EXPECT_STREQ("", RMObjectSoundTypeName(value)) << value;
}
