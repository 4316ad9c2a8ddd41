// Tests of the city in saved games: its own keys in their order, the keys left out at their defaults, the population
// that defaults to the limit just read, the keys without a default that keep the map's value, and a refused value.
#include "game/settlements/RMCity.h"

#include "game/settlements/RMCityFixture.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
// Fields of one city go through Save and Load, and the result is checked on that same object.
// Complete records come from Save itself; partial or damaged ones begin with WriteBare, gain
// single keys through AddKey and then go to Load. OwnKeys serves the tests that look at the
// written record instead. The parameterised suites further down reuse these helpers to check that
// values out of range are brought back inside their limits. As the loaded city is also the one set
// up beforehand, a field that Load passes over still shows its earlier value.
class RMCitySaveTest : public RMCityFixture
{
protected:
    // The names of the element's children after the command-object part.
    static std::vector<std::wstring> OwnKeys(const VX5XMLTree& element)
    {
        std::vector<std::wstring> names;
        bool own = false;
        for (const VX5XMLElement* node : element.GetChildren())
            if (const VX5XMLTree* child = node->AsTree(); child != nullptr)
            {
                // Of the city's own keys walls is written first, so its name marks where they
                // begin, and the flag then stays set for the keys after it. A record without walls
                // would give an empty list.
                own = own || child->GetName() == L"walls";
                if (own)
                    names.push_back(child->GetName());
            }
        return names;
    }
    // Writes the city's command-object part alone, as a record written by hand would begin.
    static void WriteBare(const RMCity& city, VX5XMLTree& element) { city.RMCmdObject::Save(element); }
    static void AddKey(VX5XMLTree& element, const wchar_t* name, const wchar_t* text)
    {
        element.AddChild(new VX5XMLTree(name, new VX5XMLCData(text)));
    }
};
} // namespace

TEST_F(RMCitySaveTest, ShouldWriteEveryKeyInOrderAndReadItBack)
{
    RMCity& city = City();
    // The values are kept off their defaults, because a key at its default is left out of the
    // record. For the same reason the population of 320 differs from the limit of 400.
    city.walls = 0.5f;
    city.wallsdefensemult = 1.5f;
    city.maxpop = 400;
    city.totnatpop = 320;
    city.burnlevel = 0.25f;
    city.activeburnlevel = 0.125f;
    city.hitpoints = 0.75f;
    city.SetDontRebel(true);
    city.SetRebelling(true);
    city.unrest = 3.5f;
    city.cargo[RMCmdObject::CargoSupplies].amount = 42.0f;
    city.supplylevel = 2;
    VX5XMLTree saved(L"city");
    city.Save(saved);
    // Comparing whole vectors checks the order of the keys as well as their presence, and fails on
    // an extra key too.
    EXPECT_EQ((std::vector<std::wstring>{L"walls", L"wallsdefensemult", L"maxpop", L"totnatpop", L"burnlevel",
                                         L"activeburnlevel", L"hitpoints", L"dontrebel", L"rebelling", L"unrest",
                                         L"supplies", L"supplylevel"}),
              OwnKeys(saved));

    // Load writes into this same city, so the saved fields are first moved to other values.
    // Without this a key that Load ignored would still pass the checks below.
    city.walls = 0.0f;
    city.wallsdefensemult = 1.0f;
    city.maxpop = city.totnatpop = 5;
    city.burnlevel = city.activeburnlevel = city.hitpoints = city.unrest = 0.0f;
    city.SetDontRebel(false);
    city.SetRebelling(false);
    city.cargo[RMCmdObject::CargoSupplies].amount = 0.0f;
    city.supplylevel = 0;
    const RMCity& copy = city;
    city.Load(saved);
    EXPECT_FLOAT_EQ(0.5f, copy.walls);
    EXPECT_FLOAT_EQ(1.5f, copy.wallsdefensemult);
    EXPECT_EQ(400u, copy.maxpop);
    EXPECT_EQ(320u, copy.totnatpop);
    EXPECT_FLOAT_EQ(0.25f, copy.burnlevel);
    EXPECT_FLOAT_EQ(0.125f, copy.activeburnlevel);
    EXPECT_FLOAT_EQ(0.75f, copy.hitpoints);
    EXPECT_TRUE(copy.GetDontRebel());
    EXPECT_TRUE(copy.GetRebelling());
    EXPECT_FLOAT_EQ(3.5f, copy.unrest);
    EXPECT_FLOAT_EQ(42.0f, copy.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(2u, copy.supplylevel);
}

TEST_F(RMCitySaveTest, ShouldLeaveOutTheKeysAtTheirDefaultsAndAPopulationAtItsLimit)
{
    RMCity& city = City();
    city.maxpop = 250;
    // A population equal to the limit needs no key, since Load falls back to maxpop when totnatpop
    // is missing.
    city.totnatpop = 250;
    city.hitpoints = 0.0f;
    VX5XMLTree saved(L"city");
    city.Save(saved);
    EXPECT_EQ((std::vector<std::wstring>{L"walls", L"maxpop", L"supplies"}), OwnKeys(saved));
}

TEST_F(RMCitySaveTest, ShouldTakeTheDefaultsOfMissingKeysAndKeepTheMapsValuesOfTheOthers)
{
    RMCity& city = City();
    city.walls = 0.5f;
    // Neither 90 nor 12 matches the 300 in the record, so the checks can tell the limit just read
    // from the old limit and from the old population.
    city.maxpop = 90;
    city.totnatpop = 12;
    city.unrest = 7.0f;
    city.hitpoints = 0.5f;
    city.SetRebelling(true);
    city.cargo[RMCmdObject::CargoSupplies].amount = 5.0f;
    VX5XMLTree element(L"city");
    WriteBare(city, element);
    AddKey(element, L"maxpop", L"300");
    city.Load(element);
    // Without a default the map's value stays.
    EXPECT_FLOAT_EQ(0.5f, city.walls);
    EXPECT_FLOAT_EQ(5.0f, city.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(300u, city.maxpop);
    // The population takes the limit just read.
    EXPECT_EQ(300u, city.totnatpop);
    EXPECT_FLOAT_EQ(0.0f, city.unrest);
    EXPECT_FLOAT_EQ(0.0f, city.hitpoints);
    EXPECT_FALSE(city.GetRebelling());
}

TEST_F(RMCitySaveTest, ShouldLeaveTheCityAsItWasWhenAValueIsRefused)
{
    RMCity& city = City();
    city.maxpop = 90;
    city.totnatpop = 12;
    city.unrest = 7.0f;
    VX5XMLTree element(L"city");
    WriteBare(city, element);
    // This sound limit comes ahead of the bad unrest. If Load stored each value as it read it, the
    // city would end with 300 as limit and population; finding 90 and 12 shows that nothing is
    // stored before the values have been read.
    AddKey(element, L"maxpop", L"300");
    AddKey(element, L"unrest", L"a lot");
    EXPECT_ANY_THROW(city.Load(element));
    EXPECT_EQ(90u, city.maxpop);
    EXPECT_EQ(12u, city.totnatpop);
    EXPECT_FLOAT_EQ(7.0f, city.unrest);
}

namespace
{
// A hostile or damaged record and what the city keeps of it.
struct MendedCase
{
    const char* name;
    const wchar_t* maxpop;
    const wchar_t* totnatpop;
    const wchar_t* supplylevel;
    uint32_t keptMaxpop;
    uint32_t keptPopulation;
    uint32_t keptSupplyLevel;
};

class RMCitySaveMended : public RMCitySaveTest, public testing::WithParamInterface<MendedCase>
{
};

TEST_P(RMCitySaveMended, ShouldKeepTheLimitsThatTheCitysTablesAndRatiosNeed)
{
    const MendedCase& c = GetParam();
    RMCity& city = City();
    VX5XMLTree element(L"city");
    WriteBare(city, element);
    AddKey(element, L"maxpop", c.maxpop);
    // Text without characters leaves the key out altogether, which sends Load to its default for
    // the population instead of making it parse an empty value.
    if (*c.totnatpop != L'\0')
        AddKey(element, L"totnatpop", c.totnatpop);
    AddKey(element, L"supplylevel", c.supplylevel);
    city.Load(element);
    EXPECT_EQ(c.keptMaxpop, city.maxpop);
    EXPECT_EQ(c.keptPopulation, city.totnatpop);
    EXPECT_EQ(c.keptSupplyLevel, city.GetStockpileLevel());
    // These two hold for each row whatever it expects: a limit of at least 1 can be divided by,
    // and a population within it gives a ratio of at most 1.
    EXPECT_GE(city.maxpop, 1u);
    EXPECT_LE(city.totnatpop, city.maxpop);
}

// In the row NoRoomButPeople the limit of 0 is raised to 1 and the 5 people are then cut to that
// 1. A supply level of 7 comes down to 3, the highest that is kept.
INSTANTIATE_TEST_SUITE_P(Cases, RMCitySaveMended,
                         testing::Values(MendedCase{"Sound", L"80", L"40", L"3", 80, 40, 3},
                                         MendedCase{"SupplyLevelPastTheTables", L"80", L"40", L"7", 80, 40, 3},
                                         MendedCase{"NoRoomForAnyone", L"0", L"", L"1", 1, 0, 1},
                                         MendedCase{"NoRoomButPeople", L"0", L"5", L"1", 1, 1, 1},
                                         MendedCase{"MorePeopleThanRoom", L"50", L"70", L"0", 50, 50, 0}),
                         [](const testing::TestParamInfo<MendedCase>& info) { return std::string(info.param.name); });

// A saved wall level and the level the city keeps: at most complete, and none for a value that is no number.
struct WallsCase
{
    const char* name;
    float walls;
    float kept;
};

class RMCitySaveWalls : public RMCitySaveTest, public testing::WithParamInterface<WallsCase>
{
};

TEST_P(RMCitySaveWalls, ShouldKeepTheWallLevelWithinNoneAndComplete)
{
    RMCity& city = City();
    VX5XMLTree element(L"city");
    WriteBare(city, element);
    // Written as a typed value, as a Fast Infoset document carries it (the text form has no "nan").
    float walls = GetParam().walls;
    VX5Serializer<float>().Bind(walls)->SaveChild(L"walls", element);
    city.Load(element);
    // A NaN compares unequal to everything, itself included, so this check would also fail if the
    // NaN were kept.
    EXPECT_FLOAT_EQ(GetParam().kept, city.GetWalls());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCitySaveWalls,
                         testing::Values(WallsCase{"HalfBuilt", 0.5f, 0.5f}, WallsCase{"PastComplete", 1.7f, 1.0f},
                                         WallsCase{"NoNumber", std::numeric_limits<float>::quiet_NaN(), 0.0f}),
                         [](const testing::TestParamInfo<WallsCase>& info) { return std::string(info.param.name); });
} // namespace
