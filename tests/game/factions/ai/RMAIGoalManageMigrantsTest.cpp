// Tests of the manage-migrants goal: the visit of one spawn point a frame, the quota with dead migrants, the
// clearance of the spawn spot, the script entry points and the saved form.
#include "game/factions/ai/RMAIGoalManageMigrants.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIFlocksFixture.h"
#include "game/factions/ai/RMAIGoalFactory.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMGame.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Migrants = RMAIGoalManageMigrants;

// World for the migrant tests. Spawn points go straight into the goal's list and the day is set by
// hand, so a test decides which of the wait, the quota and the clearance can hold a migrant back.
// The two flags are handed on to the base world; a derived fixture passes false for both to run
// without the types.
class RMAIGoalManageMigrantsTest : public RMAIFlocksWorld
{
protected:
    explicit RMAIGoalManageMigrantsTest(bool withBrigadeTypes = true, bool withPropTypes = true)
        : RMAIFlocksWorld(withBrigadeTypes, withPropTypes)
    {
    }

    // The goal is made with new and no test deletes it, so the returned reference stays usable for
    // the whole test, even when a test makes several goals for the same faction.
    Migrants& MakeGoal() { return *new Migrants(&MigrantFaction(), {}); }
    // A spawn point of the goal in the open land of region 1 unless told otherwise.
    static Migrants::SpawnPoint& AddSpawnPoint(Migrants& goal, const std::wstring& tag, int32_t quota,
                                               const VX5Vector& position = VX5Vector(5.0f, 5.0f))
    {
        // Room for every spawn point of a test, so that the references handed out stay good.
        goal.GetSpawnPoints().reserve(16);
        // Fields not set here keep their defaults. The region in particular is left to the test: a
        // spawn point saved without one gets its region from the position on loading.
        Migrants::SpawnPoint point;
        point.scriptTag = tag;
        point.position = position;
        point.quota = quota;
        goal.GetSpawnPoints().push_back(point);
        return goal.GetSpawnPoints().back();
    }
    // Counts the links that still lead to a brigade. A destroyed migrant leaves its link in the
    // list with Get() returning null, so migrants.size() can be higher than this count until the
    // goal visits the spawn point.
    static size_t LiveCount(const Migrants::SpawnPoint& point)
    {
        size_t live = 0;
        for (const auto& link : point.migrants)
            live += link.Get() != nullptr ? 1 : 0;
        return live;
    }
};

TEST_F(RMAIGoalManageMigrantsTest, ShouldBeTheMigrantKindWithoutPlansAndDoNothingWithoutSpawnPoints)
{
    Migrants& goal = MakeGoal();
    EXPECT_EQ(RMAIGoal::GoalManageMigrants, goal.GetGoalType());
    EXPECT_FALSE(goal.IsPlanComplete());
    EXPECT_FALSE(goal.IsPlanning());
    // Day 10 is past the three-day wait, so the empty list is the only thing that keeps migrants
    // from being made. The cursor has to stay at 0, as there is no next spawn point to move to.
    SetDay(10.0f);
    goal.Think(0.1f);
    EXPECT_EQ(0u, goal.GetCursor());
    EXPECT_TRUE(Game().GetBrigades().empty());
    EXPECT_FALSE(goal.IsFinished());
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldVisitOneSpawnPointAFrameInTurn)
{
    Migrants& goal = MakeGoal();
    AddSpawnPoint(goal, L"west", 1, VX5Vector(2.0f, 2.0f));
    AddSpawnPoint(goal, L"middle", 1, VX5Vector(15.0f, 5.0f));
    AddSpawnPoint(goal, L"east", 1, VX5Vector(25.0f, 5.0f));
    // With a last spawn day of 0 each spawn point has waited 10 days, so the first visit to each
    // one serves it.
    SetDay(10.0f);
    // Frame by frame: the spawn point visited and the migrants of each afterwards.
    const std::vector<std::pair<uint32_t, std::vector<size_t>>> frames = {
        {0, {1, 0, 0}}, {1, {1, 1, 0}}, {2, {1, 1, 1}}, {0, {1, 1, 1}}};
    // The cursor is read before Think, because it names the spawn point about to be visited. The
    // fourth frame returns to spawn point 0, whose quota of 1 is already filled: nothing is made,
    // yet the cursor still moves on to 1.
    for (const auto& [visited, counts] : frames)
    {
        EXPECT_EQ(visited, goal.GetCursor());
        goal.Think(0.1f);
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_EQ(counts[i], goal.GetSpawnPoints()[i].migrants.size()) << "spawn point " << i;
    }
    EXPECT_EQ(1u, goal.GetCursor());
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldMakeACampedMigrantOfTheMigrantFactionAtTheSpawnPoint)
{
    Migrants& goal = MakeGoal();
    Migrants::SpawnPoint& point = AddSpawnPoint(goal, L"ford", 1, VX5Vector(4.0f, 6.0f));
    // CreateMigrant is called directly, without Think. It does not look at the clearance itself:
    // other tests here call it twice in a row for one spot and get two migrants there.
    goal.CreateMigrant(point);
    ASSERT_EQ(1u, point.migrants.size());
    const RMBrigade* migrant = point.migrants.front().Get();
    ASSERT_NE(nullptr, migrant);
    EXPECT_EQ("migrantbrigade", migrant->GetType()->GetSpec().typeName);
    // The mask drops the low 16 bits, so an ID from 0x10000 to 0x1FFFF passes.
    EXPECT_EQ(0x10000u, migrant->GetID() & 0xFFFF0000u);
    // The faction must find the very same object under this ID, since loading a goal looks its
    // migrants up again by ID.
    EXPECT_EQ(migrant, MigrantFaction().FindBrigade(migrant->GetID()));
    // All three positions must be the spawn point, so a value left at its default in just one of
    // them fails the test.
    for (const VX5Vector& placed : {migrant->pos, migrant->centre, migrant->goalPos})
    {
        EXPECT_FLOAT_EQ(4.0f, placed.x);
        EXPECT_FLOAT_EQ(6.0f, placed.y);
    }
    EXPECT_EQ(&Region(0, 0), migrant->region);
    ASSERT_NE(nullptr, migrant->currentCommand);
    EXPECT_EQ(RMEntityCommandType::CommandCamp, migrant->currentCommand->GetCommand()) << "it camps";
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldWaitMoreThanThreeDaysBetweenVisitsThatServeASpawnPoint)
{
    Migrants& goal = MakeGoal();
    // The quota of 5 is never reached in this test, so the wait alone decides whether a visit
    // makes a migrant.
    Migrants::SpawnPoint& point = AddSpawnPoint(goal, L"ford", 5);
    // On day 3.0 the last spawn day 0 is only 3.0 days back; on day 6.5 the migrant of day 3.5 is.
    const std::vector<std::pair<float, size_t>> days = {{3.0f, 0}, {3.5f, 1}, {6.5f, 1}, {6.6f, 2}};
    // The wait has to be more than 3 days: 3.0 - 0 = 3.0 makes nothing, 3.5 - 0 = 3.5 makes the
    // first, 6.5 - 3.5 = 3.0 makes nothing, and 6.6 - 3.5 = 3.1 makes the second. 3.5 and 6.5 are
    // exact as floats, so the third case really meets the limit.
    for (const auto& [day, expected] : days)
    {
        SetDay(day);
        // Each migrant walks off at once, so that the spot is free.
        goal.Think(0.1f);
        // The new places are (1, 10.5) and (1, 11.5), about 6.8 and 7.6 from the spawn point at
        // (5, 5). Both are beyond the clearance of 5, so a blocked spot can't be mistaken for a
        // wait that is not over.
        for (const auto& link : point.migrants)
            link.Get()->pos = VX5Vector(1.0f, 9.5f + static_cast<float>(expected));
        EXPECT_EQ(expected, point.migrants.size()) << "day " << day;
    }
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldReplaceADeadMigrantOnceItsSpawnPointIsVisitedAgain)
{
    // A list as long as the quota in which one migrant has died is topped up at once; a quota
    // raised by the script adds one more.
    Migrants& goal = MakeGoal();
    Migrants::SpawnPoint& point = AddSpawnPoint(goal, L"ford", 2);
    goal.CreateMigrant(point);
    goal.CreateMigrant(point);
    // (9, 9) is about 5.7 from the spawn point at (5, 5), so the survivor does not block the spot
    // for the replacement.
    point.migrants.front().Get()->pos = VX5Vector(9.0f, 9.0f);
    // The list keeps its two entries but only one still leads to a brigade. Comparing the quota
    // with the list's length alone would find 2 of 2 and make nothing.
    Destroy(point.migrants.back().Get());
    ASSERT_EQ(2u, point.migrants.size());
    ASSERT_EQ(1u, LiveCount(point));

    SetDay(10.0f);
    goal.Think(0.1f);
    // The length is still 2 while both entries are live, so the dead link was dropped as the new
    // migrant came in.
    EXPECT_EQ(2u, point.migrants.size());
    EXPECT_EQ(2u, LiveCount(point));
    EXPECT_FLOAT_EQ(10.0f, point.lastSpawnDay);

    point.migrants.back().Get()->pos = VX5Vector(1.0f, 9.0f);
    // The script call makes no migrant itself. It raises the quota from 2 to 3 and sets the last
    // spawn day back to 0, and the next visit does the rest. Without that reset the wait on day 10
    // would be 10 - 10 = 0 days and the visit would make nothing.
    goal.SpawnMigrants(L"ford", 1);
    EXPECT_EQ(3, point.quota);
    EXPECT_FLOAT_EQ(0.0f, point.lastSpawnDay);
    goal.Think(0.1f);
    EXPECT_EQ(3u, LiveCount(point));
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldBeBlockedOnlyByAFreeMigrantOfItsOwnCloserThanFive)
{
    // The offset is added to the spawn point's position to place its migrant, and clear is the
    // answer expected from IsSpawnPointClear.
    struct Case
    {
        const char* name;
        VX5Vector offset;
        bool contained;
        bool clear;
    };
    // The limit itself counts as clear: (3, 3.99) is about 4.99 away and blocks, while (3, 4) is
    // exactly 5.0 away and does not. A contained migrant does not block even at distance 0.
    const std::vector<Case> cases = {{"at the spot", VX5Vector(0.0f, 0.0f), false, false},
                                     {"just inside", VX5Vector(3.0f, 3.99f), false, false},
                                     {"exactly 5.0", VX5Vector(3.0f, 4.0f), false, true},
                                     {"contained at the spot", VX5Vector(0.0f, 0.0f), true, true}};
    // The container: a migrant of another goal, far off.
    Migrants& holderGoal = MakeGoal();
    // The holder belongs to a goal of its own, so it is in no list that the checks below look at.
    Migrants::SpawnPoint& holder = AddSpawnPoint(holderGoal, L"holder", 1, VX5Vector(25.0f, 5.0f));
    holderGoal.CreateMigrant(holder);
    Migrants& goal = MakeGoal();
    for (const Case& test : cases)
    {
        Migrants::SpawnPoint& point = AddSpawnPoint(goal, L"spot", 1);
        goal.CreateMigrant(point);
        RMBrigade* migrant = point.migrants.front().Get();
        migrant->pos = point.position + test.offset;
        if (test.contained)
            migrant->containerLink = Game().FindCmdObjectById(holder.migrants.front().Get()->GetID());
        EXPECT_EQ(test.clear, goal.IsSpawnPointClear(point)) << test.name;
        // A migrant of another spawn point never blocks this one.
        Migrants::SpawnPoint& other = AddSpawnPoint(goal, L"other", 1, point.position);
        // The other spawn point shares the position, so in the first two cases a migrant stands
        // within 5 of it. It is clear all the same, because only the migrants in its own list
        // count.
        EXPECT_TRUE(goal.IsSpawnPointClear(other)) << test.name;
        migrant->containerLink = {};
        // Clearing ends the references point and other, which the next round gets anew. The
        // container link is reset first, while the migrant is still at hand.
        goal.GetSpawnPoints().clear();
    }
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldServeTheFirstOfTwoSpawnPointsWithTheSameTag)
{
    Migrants& goal = MakeGoal();
    AddSpawnPoint(goal, L"twin", 1, VX5Vector(2.0f, 2.0f));
    AddSpawnPoint(goal, L"twin", 1, VX5Vector(25.0f, 5.0f));
    AddSpawnPoint(goal, L"Twin", 1, VX5Vector(5.0f, 15.0f));
    // The quota of the first match goes from 1 to 1 + 2 = 3. The second twin keeps its 1, so the
    // search ends at the first match in list order.
    goal.SpawnMigrants(L"twin", 2);
    EXPECT_EQ(3, goal.GetSpawnPoints()[0].quota);
    EXPECT_EQ(1, goal.GetSpawnPoints()[1].quota);
    EXPECT_EQ(&goal.GetSpawnPoints()[0], goal.FindSpawnPoint(L"twin"));
    EXPECT_EQ(&goal.GetSpawnPoints()[2], goal.FindSpawnPoint(L"Twin")) << "the tag is matched exactly";
    EXPECT_EQ(nullptr, goal.FindSpawnPoint(L"twins"));
    // An unknown tag throws with the tag in the message, so a script's misspelt name shows up
    // instead of being passed over.
    EXPECT_EQ(L"Error spawning migrants. Spawn point not found: twins",
              ThrownMessage([&] { goal.SpawnMigrants(L"twins", 1); }));
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldForgetAMigrantThatACityTookIn)
{
    Migrants& goal = MakeGoal();
    Migrants::SpawnPoint& first = AddSpawnPoint(goal, L"ford", 2);
    Migrants::SpawnPoint& second = AddSpawnPoint(goal, L"hill", 1, VX5Vector(25.0f, 5.0f));
    goal.CreateMigrant(first);
    goal.CreateMigrant(first);
    goal.CreateMigrant(second);
    // The ID is read before the call, as the link it comes from is gone afterwards.
    const uint32_t settled = first.migrants.front().Get()->GetID();
    // Called through the base class, the way a caller that knows only RMAIGoal would reach it. The
    // goal is given just an ID, so it has to find the spawn point that holds the migrant itself.
    static_cast<RMAIGoal&>(goal).ForgetBrigade(settled);
    ASSERT_EQ(1u, first.migrants.size());
    EXPECT_NE(settled, first.migrants.front().Get()->GetID());
    EXPECT_EQ(1u, second.migrants.size());
    // An ID that no spawn point holds changes nothing. Migrants made here have a 1 in the upper
    // half of their ID, so 0xDEAD can't be one of them.
    goal.RemoveMigrant(0xDEAD);
    EXPECT_EQ(1u, first.migrants.size());
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldSaveAndLoadSpawnPointsWithTheirMigrantsAndANewCentreProp)
{
    g_migrantPropNames = {"rock", "bush"};
    Migrants& goal = MakeGoal();
    goal.SetScriptTag(L"wanderers");
    Migrants::SpawnPoint& ford = AddSpawnPoint(goal, L"ford", 3, VX5Vector(2.5f, 3.5f));
    // Only ford names its region. Hill is saved without one, so the loaded goal shows both ways to
    // a region: by its name and by the position.
    ford.region = &Region(0, 0);
    ford.lastSpawnDay = 8.0f;
    goal.CreateMigrant(ford);
    goal.CreateMigrant(ford);
    // The destroyed migrant leaves an empty link behind, which saving has to skip: its ID could
    // not be found on loading.
    Destroy(ford.migrants.back().Get());
    AddSpawnPoint(goal, L"hill", 0, VX5Vector(25.0f, 5.0f));
    const uint32_t migrantId = ford.migrants.front().Get()->GetID();

    VX5XMLTree element(L"aigoal");
    goal.Save(element);
    // The prop names are shared by all goals of this kind and are emptied here, so the check after
    // loading passes only if they came from the saved element.
    g_migrantPropNames.clear();
    Migrants& loaded = *Migrants::Load(&MigrantFaction(), element);
    EXPECT_EQ(L"wanderers", loaded.GetScriptTag());
    EXPECT_EQ((std::list<std::string>{"rock", "bush"}), g_migrantPropNames);
    ASSERT_EQ(2u, loaded.GetSpawnPoints().size());
    const Migrants::SpawnPoint& point = loaded.GetSpawnPoints()[0];
    EXPECT_EQ(L"ford", point.scriptTag);
    EXPECT_FLOAT_EQ(2.5f, point.position.x);
    EXPECT_FLOAT_EQ(3.5f, point.position.y);
    EXPECT_EQ(&Region(0, 0), point.region);
    EXPECT_EQ(3, point.quota);
    // The day 8.0 set above does not come back. A loaded spawn point starts from day 0 and, once
    // day 3 has passed, can be served on its first visit.
    EXPECT_FLOAT_EQ(0.0f, point.lastSpawnDay);
    ASSERT_EQ(1u, point.migrants.size()) << "only the live migrant is written";
    EXPECT_EQ(migrantId, point.migrants.front().Get()->GetID());
    EXPECT_EQ(&Region(2, 0), loaded.GetSpawnPoints()[1].region) << "the region comes from the position";
    for (const Migrants::SpawnPoint& loadedPoint : loaded.GetSpawnPoints())
    {
        // Props are made by loading, one at the centre of each spawn point. The goal that was
        // saved had none, so the total below is 2.
        ASSERT_EQ(1u, loadedPoint.props.size());
        const RMEntityTerrainProp* prop = loadedPoint.props.front().Get();
        ASSERT_NE(nullptr, prop);
        VX5Vector at;
        prop->GetPosition(at);
        EXPECT_FLOAT_EQ(loadedPoint.position.x, at.x);
        EXPECT_FLOAT_EQ(loadedPoint.position.y, at.y);
        EXPECT_EQ(0x10000u, prop->GetID() & 0xFFFF0000u);
    }
    EXPECT_EQ(2u, PropCount());
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldRefuseASpawnPointOutsideOpenLand)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        const wchar_t* error;
    };
    // The text expected when loading throws nothing. As a std::wstring it makes the comparison
    // with test.error go by content; two wide character pointers would compare by address.
    const std::wstring loaded = L"(nothing thrown)";
    // Land is required, and water, city or closed refuses the spawn point even where land is set
    // as well. Forest does no harm.
    const std::vector<Case> cases = {
        {"open land", RMPathRegion::FlagLand, L"(nothing thrown)"},
        {"forest", RMPathRegion::FlagLand | RMPathRegion::FlagForest, L"(nothing thrown)"},
        {"water", RMPathRegion::FlagWater,
         L"Error loading migrant spawn point. Region is blocked. (5.00, 15.00)"},
        {"land and water", RMPathRegion::FlagLand | RMPathRegion::FlagWater,
         L"Error loading migrant spawn point. Region is blocked. (5.00, 15.00)"},
        {"city", RMPathRegion::FlagLand | RMPathRegion::FlagCity,
         L"Error loading migrant spawn point. Region is blocked. (5.00, 15.00)"},
        {"closed", RMPathRegion::FlagLand | RMPathRegion::FlagClosed,
         L"Error loading migrant spawn point. Region is blocked. (5.00, 15.00)"},
        {"no land", 0, L"Error loading migrant spawn point. Region is blocked. (5.00, 15.00)"}};
    for (const Case& test : cases)
    {
        // Region (0, 1) is the one that holds the spawn point at (5, 15).
        Region(0, 1).SetFlags(test.flags);
        Migrants& goal = MakeGoal();
        AddSpawnPoint(goal, L"ford", 1, VX5Vector(5.0f, 15.0f));
        // Counted after MakeGoal, so that only the load can change the number: one more if it
        // succeeds, the same if it is refused.
        const size_t goals = MigrantFaction().GetGoals().size();
        EXPECT_EQ(test.error, LoadError(goal)) << test.name;
        EXPECT_EQ(goals + (test.error == loaded ? 1 : 0), MigrantFaction().GetGoals().size())
            << test.name << ": a refused goal is not kept";
    }
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldRefuseASpawnPointWhoseRegionOrMigrantIsNotThere)
{
    Migrants& goal = MakeGoal();
    Migrants::SpawnPoint& point = AddSpawnPoint(goal, L"ford", 1);
    // A region the map lacks, named although the position lies in open land.
    RMPathRegion gone(nullptr, 99);
    // A named region goes before the position: there is no falling back to the open land at (5,
    // 5), and the error gives the region's number instead of coordinates.
    point.region = &gone;
    EXPECT_EQ(L"Error loading migrant spawn point. Region not found. (99)", LoadError(goal));

    // With no region named the position decides. (-5, 45) lies in no region, so this time the
    // error gives the coordinates.
    point.region = nullptr;
    point.position = VX5Vector(-5.0f, 45.0f);
    EXPECT_EQ(L"Error loading migrant spawn point. Region not found. (-5.00, 45.00)", LoadError(goal));

    // The spawn point has to be valid again, or its region would be refused before the missing
    // migrant is noticed.
    point.position = VX5Vector(5.0f, 5.0f);
    goal.CreateMigrant(point);
    VX5XMLTree element(L"aigoal");
    // Saved while the migrant lives, since dead ones are not written, and destroyed afterwards.
    // The saved ID then leads to nothing, and the load must throw instead of keeping an empty
    // link.
    goal.Save(element);
    const uint32_t id = point.migrants.front().Get()->GetID();
    Destroy(point.migrants.front().Get());
    EXPECT_EQ(L"Migrant brigade not found: " + std::to_wstring(id),
              ThrownMessage([&] { Migrants::Load(&MigrantFaction(), element); }));
}

TEST_F(RMAIGoalManageMigrantsTest, ShouldBeMadeAndWrittenByTheSavedGoalKinds)
{
    Migrants& goal = MakeGoal();
    AddSpawnPoint(goal, L"ford", 2);
    // This goes by the name of the kind, where the tests above call Migrants::Load directly, so
    // the name and the class must belong together for saving and loading alike.
    const Migrants* loaded = ThroughSavedKinds(goal, "managemigrants");
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(1u, loaded->GetSpawnPoints().size());
    EXPECT_EQ(2, loaded->GetSpawnPoints()[0].quota);
}

// The same fixture in a world without the brigade and prop types, for the errors that name what is
// missing.
class RMAIGoalManageMigrantsWithoutTypesTest : public RMAIGoalManageMigrantsTest
{
protected:
    RMAIGoalManageMigrantsWithoutTypesTest() : RMAIGoalManageMigrantsTest(false, false) {}
};

TEST_F(RMAIGoalManageMigrantsWithoutTypesTest, ShouldNameTheMissingMigrantTypeAndCentreProp)
{
    Migrants& goal = MakeGoal();
    Migrants::SpawnPoint& point = AddSpawnPoint(goal, L"ford", 1);
    EXPECT_EQ(L"Cannot add entity. Type and/or class not found: brigade, migrantbrigade.",
              ThrownMessage([&] { goal.CreateMigrant(point); }));
    // The failed call must leave no entry behind, as an empty link would look like a dead migrant.
    EXPECT_TRUE(point.migrants.empty());
    // The wording is the same as for the sheep goal; the type name Migrant_Centre tells the two
    // apart.
    EXPECT_EQ(L"Error creating sheep prop. (terrainprop, Migrant_Centre)",
              ThrownMessage([&] { goal.CreateMigrantProp(point); }));
    EXPECT_EQ(0u, PropCount());
}
} // namespace
