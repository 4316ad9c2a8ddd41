// Tests of the manage-sheep goal: the season, the pass over the spawn points and its choice, the flock list,
// the props around a spawn point and the saved form.
#include "game/factions/ai/RMAIGoalManageSheep.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIFlocksFixture.h"
#include "game/factions/ai/RMAIGoalFactory.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Random.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Sheep = RMAIGoalManageSheep;

// World for the sheep tests. The goal takes its flock limit and the measures of its prop ring from
// the constants of its kind, so the fixture loads a known set before each test; tests that need
// other values load their own.
class RMAIGoalManageSheepTest : public RMAIFlocksWorld
{
protected:
    explicit RMAIGoalManageSheepTest(bool withBrigadeTypes = true, bool withPropTypes = true)
        : RMAIFlocksWorld(withBrigadeTypes, withPropTypes)
    {
        // With a limit of 4, tests that make up to three flocks are not stopped by it.
        SetMaxSheep("4");
    }

    void SetMaxSheep(const std::string& value)
    {
        // The element is always written whole, so changing the limit also puts the ring radius
        // back to 5 and the least spacing back to 2.5.
        LoadKindConstants("<aiconst goaltype=\"managesheep\"><propradius>5</propradius>"
                          "<minpropspacing>2.5</minpropspacing><maxsheepbrigades>" +
                          value + "</maxsheepbrigades></aiconst>");
    }
    Sheep& MakeGoal() { return *new Sheep(&MigrantFaction()); }
    static Sheep::SpawnPoint& AddSpawnPoint(Sheep& goal, const VX5Vector& position, float lastSpawnDay = 0.0f)
    {
        // Room for every spawn point of a test, so that the references handed out stay good.
        goal.GetSpawnPoints().reserve(64);
        Sheep::SpawnPoint point;
        point.position = position;
        point.lastSpawnDay = lastSpawnDay;
        goal.GetSpawnPoints().push_back(point);
        return goal.GetSpawnPoints().back();
    }
    // The goal's frames until a full pass over its spawn points is done.
    static void RunPass(Sheep& goal)
    {
        // Rounded up, so that a last group of fewer than ten gets its frame too: 25 spawn points
        // give (25 + 9) / 10 = 3 frames. The pass is a full one only if the scan index is 0 at the
        // start.
        const size_t frames =
            (goal.GetSpawnPoints().size() + Sheep::SpawnPointsPerFrame - 1) / Sheep::SpawnPointsPerFrame;
        // An empty list would give 0 frames. Thinking at least once still runs the goal in that
        // case.
        for (size_t frame = 0; frame < std::max<size_t>(frames, 1); ++frame)
            goal.Think(0.1f);
    }
    // The index of the spawn point nearest each live flock, in the goal's list order.
    static std::vector<size_t> FlockSpawnPoints(const Sheep& goal)
    {
        // A flock is matched to a spawn point by distance, since its position lies half a
        // formation away from the point it was made for.
        std::vector<size_t> found;
        for (const auto& link : goal.GetSheep())
        {
            // Gone flocks have no position to measure. The test for an empty list protects the
            // reads of spawn point 0 below.
            if (link.Get() == nullptr || goal.GetSpawnPoints().empty())
                continue;
            size_t nearest = 0;
            // The comparison is strict, so of two spawn points equally far away the earlier one is
            // kept.
            for (size_t i = 1; i < goal.GetSpawnPoints().size(); ++i)
                if (VX5Vector::DistanceSquared(link.Get()->pos, goal.GetSpawnPoints()[i].position) <
                    VX5Vector::DistanceSquared(link.Get()->pos, goal.GetSpawnPoints()[nearest].position))
                    nearest = i;
            found.push_back(nearest);
        }
        return found;
    }
};

TEST_F(RMAIGoalManageSheepTest, ShouldBeTheSheepKindWithoutPlansAndNoneFoundAtFirst)
{
    Sheep& goal = MakeGoal();
    EXPECT_EQ(RMAIGoal::GoalManageSheep, goal.GetGoalType());
    EXPECT_FALSE(goal.IsPlanComplete());
    EXPECT_FALSE(goal.IsPlanning());
    // An index equal to the number of spawn points means that none was found, and with an empty
    // list that is 0.
    EXPECT_EQ(0u, goal.GetBestIndex());
    EXPECT_EQ(0u, goal.GetScanIndex());
    SetDay(400.0f);
    goal.Think(0.1f);
    EXPECT_TRUE(goal.GetSheep().empty());
}

TEST_F(RMAIGoalManageSheepTest, ShouldMakeFlocksOnlyFromDayZeroToDayNinetyOfTheYear)
{
    // The days of the year are 0, 40, 90, 90.5, 140 and 359.9. Day 90 itself still belongs to the
    // season, and day 360 is day 0 of the next year.
    const std::vector<std::pair<float, bool>> cases = {{360.0f, true},  {400.0f, true},  {450.0f, true},
                                                       {450.5f, false}, {500.0f, false}, {719.9f, false}};
    for (const auto& [day, made] : cases)
    {
        EXPECT_EQ(made, Sheep::IsInSeason(std::fmod(day, 360.0f))) << day;
        // Each day gets a new goal, so neither flocks nor a last spawn day carry over. Every day
        // listed is more than 150 days after day 0, which leaves the season to decide.
        Sheep& goal = MakeGoal();
        AddSpawnPoint(goal, VX5Vector(5.0f, 5.0f));
        SetDay(day);
        RunPass(goal);
        EXPECT_EQ(made ? 1u : 0u, goal.GetSheep().size()) << "day " << day;
        // With one spawn point a pass takes one frame, so in season the index is back at 0
        // already; out of season it must be 0 as well.
        EXPECT_EQ(0u, goal.GetScanIndex()) << "day " << day;
    }
}

TEST_F(RMAIGoalManageSheepTest, ShouldChooseTheSpawnPointThatRestedLongestAndMoreThanOneHundredFiftyDays)
{
    struct Case
    {
        const char* name;
        std::vector<float> lastSpawnDays;
        std::vector<size_t> flockAt;
    };
    // On day 400 (day 40 of the second year).
    const std::vector<Case> cases = {{"rested exactly 150 days", {250.0f}, {}},
                                     {"rested a little more", {249.5f}, {0}},
                                     {"equal rest: the earlier", {100.0f, 100.0f}, {0}},
                                     {"the later rested longer", {100.0f, 50.0f}, {1}},
                                     {"the earlier rested longer", {50.0f, 100.0f}, {0}},
                                     {"only the later rested enough", {300.0f, 200.0f}, {1}},
                                     {"longest but not enough", {260.0f, 10.0f, 255.0f}, {1}}};
    SetDay(400.0f);
    for (const Case& test : cases)
    {
        Sheep& goal = MakeGoal();
        for (size_t i = 0; i < test.lastSpawnDays.size(); ++i)
            AddSpawnPoint(goal, VX5Vector(2.0f + 7.0f * static_cast<float>(i), 5.0f), test.lastSpawnDays[i]);
        RunPass(goal);
        EXPECT_EQ(test.flockAt, FlockSpawnPoints(goal)) << test.name;
        // Only the chosen spawn point is stamped with the day, which starts its rest anew.
        for (size_t at : test.flockAt)
            EXPECT_FLOAT_EQ(400.0f, goal.GetSpawnPoints()[at].lastSpawnDay) << test.name;
        goal.SetFinished(true);
    }
}

TEST_F(RMAIGoalManageSheepTest, ShouldLookAtTenSpawnPointsAFrameAndMakeOneFlockAPass)
{
    Sheep& goal = MakeGoal();
    // Spawn point 17 has rested 395 days and the others 300, so it must win although it is neither
    // in the first group nor in the last.
    for (int i = 0; i < 25; ++i)
        AddSpawnPoint(goal, VX5Vector(1.0f + static_cast<float>(i), 3.0f + 0.1f * static_cast<float>(i)),
                      i == 17 ? 5.0f : 100.0f);
    SetDay(400.0f);
    // Frame by frame: the scan index, the best spawn point so far (25 for none) and the flocks.
    struct Frame
    {
        uint32_t scanIndex;
        uint32_t bestIndex;
        size_t flocks;
    };
    // Frame 1 looks at 0 to 9 and keeps 0, the earliest of equals. Frame 2 looks at 10 to 19 and
    // changes to 17. Frame 3 looks at the last five, makes the flock and resets both indexes, the
    // best one to 25. Frame 4 begins a new pass and finds 0 again.
    const std::vector<Frame> frames = {{10, 0, 0}, {20, 17, 0}, {0, 25, 1}, {10, 0, 1}};
    for (const Frame& frame : frames)
    {
        goal.Think(0.1f);
        EXPECT_EQ(frame.scanIndex, goal.GetScanIndex());
        EXPECT_EQ(frame.bestIndex, goal.GetBestIndex());
        EXPECT_EQ(frame.flocks, goal.GetSheep().size());
    }
    EXPECT_EQ((std::vector<size_t>{17}), FlockSpawnPoints(goal));
}

TEST_F(RMAIGoalManageSheepTest, ShouldStopAtTheMostFlocksTheRulesAllow)
{
    for (const char* most : {"0", "1", "2"})
    {
        SetMaxSheep(most);
        Sheep& goal = MakeGoal();
        for (int i = 0; i < 3; ++i)
            AddSpawnPoint(goal, VX5Vector(2.0f + 7.0f * static_cast<float>(i), 5.0f));
        SetDay(400.0f);
        // Four passes over three rested spawn points could make three flocks at one a pass, so
        // with 0, 1 or 2 allowed it is the limit that stops the goal.
        for (int pass = 0; pass < 4; ++pass)
            RunPass(goal);
        EXPECT_EQ(static_cast<size_t>(std::stoi(most)), goal.GetSheep().size()) << most;
        goal.SetFinished(true);
    }
    // This takes away the loaded limit. The day is still 400 and the spawn point has rested, so
    // the missing value must act like a limit of 0.
    RMAIGoal::ResetAllConstants();
    Sheep& goal = MakeGoal();
    AddSpawnPoint(goal, VX5Vector(5.0f, 5.0f));
    RunPass(goal);
    EXPECT_TRUE(goal.GetSheep().empty()) << "without the rules' value";
}

TEST_F(RMAIGoalManageSheepTest, ShouldBeBlockedOnlyByAFreeFlockOfItsOwnCloserThanFive)
{
    Sheep& goal = MakeGoal();
    Sheep::SpawnPoint& point = AddSpawnPoint(goal, VX5Vector(5.0f, 5.0f));
    Sheep::SpawnPoint& far = AddSpawnPoint(goal, VX5Vector(25.0f, 5.0f));
    // Flocks are appended to one list for the whole goal, so the holder made first is at the front
    // and the flock under test at the back.
    goal.CreateSheepBrigade(far);
    RMBrigade* holder = goal.GetSheep().front().Get();
    goal.CreateSheepBrigade(point);
    RMBrigade* flock = goal.GetSheep().back().Get();
    struct Case
    {
        const char* name;
        VX5Vector offset;
        bool contained;
        bool clear;
    };
    // (-3.99, 3) is about 4.99 away and blocks; (-4, 3) is exactly 5.0 away and counts as clear.
    const std::vector<Case> cases = {{"at the spot", VX5Vector(0.0f, 0.0f), false, false},
                                     {"just inside", VX5Vector(-3.99f, 3.0f), false, false},
                                     {"exactly 5.0", VX5Vector(-4.0f, 3.0f), false, true},
                                     {"contained at the spot", VX5Vector(0.0f, 0.0f), true, true}};
    for (const Case& test : cases)
    {
        flock->pos = point.position + test.offset;
        // Set in every round, to an empty link where the flock is free, so no round depends on the
        // one before.
        flock->containerLink =
            test.contained ? Game().FindCmdObjectById(holder->GetID()) : RMCmdObject::Link();
        EXPECT_EQ(test.clear, goal.IsSpawnPointClear(point)) << test.name;
    }
    flock->containerLink = {};
    // The holder still stands free beside its own spawn point and blocks it. Containing another
    // flock does not make it count as contained.
    EXPECT_FALSE(goal.IsSpawnPointClear(far));
}

TEST_F(RMAIGoalManageSheepTest, ShouldDropGoneAndRemovedFlocksOneEntryAFrame)
{
    Sheep& goal = MakeGoal();
    // Made a day ago, so that no spawn point has rested enough for another.
    SetDay(399.0f);
    for (int i = 0; i < 3; ++i)
        goal.CreateSheepBrigade(AddSpawnPoint(goal, VX5Vector(2.0f + 7.0f * static_cast<float>(i), 5.0f)));
    ASSERT_EQ(3u, goal.GetSheep().size());
    auto entry = goal.GetSheep().begin();
    // Both pointers are taken before anything is removed, while every link still leads to its
    // flock.
    RMBrigade* first = entry->Get();
    RMBrigade* second = (++entry)->Get();
    // Two ways for a flock to be lost: marked as deleted, where the link still leads to the
    // brigade, and destroyed, where the link is empty. The goal has to drop both kinds of entry.
    first->deleted = true;
    Destroy(second);
    SetDay(400.0f);
    // Frame by frame, the entries left.
    for (size_t left : {2u, 1u, 1u, 1u})
    {
        goal.Think(0.1f);
        EXPECT_EQ(left, goal.GetSheep().size());
    }
    // Day 500 is day 140 of its year. Out of season even an entry marked as deleted stays in the
    // list.
    SetDay(500.0f);
    goal.GetSheep().front().Get()->deleted = true;
    goal.Think(0.1f);
    EXPECT_EQ(1u, goal.GetSheep().size()) << "out of season the list is left alone";
}

TEST_F(RMAIGoalManageSheepTest, ShouldFillAFlockAndCentreItsFormationOnTheSpawnPoint)
{
    Sheep& goal = MakeGoal();
    Sheep::SpawnPoint& point = AddSpawnPoint(goal, VX5Vector(4.0f, 6.0f));
    SetDay(12.5f);
    goal.CreateSheepBrigade(point);
    ASSERT_EQ(1u, goal.GetSheep().size());
    const RMBrigade* flock = goal.GetSheep().front().Get();
    ASSERT_NE(nullptr, flock);
    EXPECT_EQ("sheep", flock->GetType()->GetSpec().typeName);
    EXPECT_EQ(0x10000u, flock->GetID() & 0xFFFF0000u);
    EXPECT_EQ(flock->GetCapacity(), flock->GetUnitCount());
    const RMEntityFormation* formation = flock->GetTargetFormation();
    // Without a formation the depth is 0, and the flock is expected exactly on the spawn point.
    const float depth = formation != nullptr ? formation->GetLength() : 0.0f;
    // The position lies half the formation's length ahead of the spawn point, along the direction
    // the flock faces, which puts the middle of the formation on the point. With a length of 4 and
    // direction (0, 1), a spawn point at (4, 6) would give (4, 8).
    EXPECT_FLOAT_EQ(4.0f + 0.5f * depth * flock->dir.x, flock->pos.x);
    EXPECT_FLOAT_EQ(6.0f + 0.5f * depth * flock->dir.y, flock->pos.y);
    // The flock starts with full supplies: the capacity in units times the cargo each unit can
    // carry.
    EXPECT_FLOAT_EQ(static_cast<float>(flock->GetCapacity()) *
                        flock->GetType()->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit),
                    flock->cargo[RMCmdObject::CargoSupplies].amount);
    // CreateSheepBrigade stamps the day itself, so calling it outside a pass starts the rest too.
    EXPECT_FLOAT_EQ(12.5f, point.lastSpawnDay);
}

TEST_F(RMAIGoalManageSheepTest, ShouldRingASpawnPointWithPropsOfTheSharedTypes)
{
    // Radius and spacing are text because they are put into the constants as they stand. Centre
    // and ring say which of the two kinds of prop is expected.
    struct Case
    {
        const char* name;
        std::list<std::string> types;
        const char* radius;
        const char* spacing;
        bool centre;
        bool ring;
    };
    // Without prop types even the centre prop is left out. With them the centre prop is made, and
    // only the ring depends on the measures: a radius of 1 gives a ring of about 6.28, too short
    // for a spacing of 40.
    const std::vector<Case> cases = {{"no prop types", {}, "5", "2.5", false, false},
                                     {"two types", {"rock", "bush"}, "5", "2.5", true, true},
                                     {"no radius", {"rock"}, "0", "2.5", true, false},
                                     {"no spacing", {"rock"}, "5", "0", true, false},
                                     {"spacing beyond the ring", {"rock"}, "1", "40", true, false}};
    for (const Case& test : cases)
    {
        LoadKindConstants(std::string("<aiconst goaltype=\"managesheep\"><propradius>") + test.radius +
                          "</propradius><minpropspacing>" + test.spacing + "</minpropspacing></aiconst>");
        g_sheepPropNames = test.types;
        Sheep& goal = MakeGoal();
        Sheep::SpawnPoint& point = AddSpawnPoint(goal, VX5Vector(15.0f, 5.0f));
        // The props of earlier rounds may still be in the world, so only the difference counts.
        const size_t before = PropCount();
        goal.CreateSheepProp(point);
        // The centre prop is not in point.props, which holds the ring alone, so it is added
        // separately.
        EXPECT_EQ((test.centre ? 1u : 0u) + point.props.size(), PropCount() - before) << test.name;
        EXPECT_EQ(test.ring, !point.props.empty()) << test.name;
        for (const auto& link : point.props)
        {
            const RMEntityTerrainProp* prop = link.Get();
            ASSERT_NE(nullptr, prop);
            VX5Vector at;
            prop->GetPosition(at);
            // Ring props may be spaced unevenly along the circle, but each must lie on it, at the
            // radius of 5 that the ringed case uses.
            EXPECT_NEAR(5.0f, VX5Vector::Distance(at, point.position), 1e-4f) << test.name;
        }
        if (test.ring)
        {
            // Arcs of 2.5 to 5.0 on a ring of 31.4: between 6 and 13 props, none left out.
            EXPECT_GE(point.props.size(), 6u) << test.name;
            EXPECT_LE(point.props.size(), 13u) << test.name;
        }
        const size_t props = point.props.size();
        // The second call finds a ring and must not add to it. Only the ring is compared here, not
        // the centre prop.
        goal.CreateSheepProp(point);
        EXPECT_EQ(props, point.props.size()) << test.name << ": a ringed spawn point keeps its ring";
        goal.SetFinished(true);
    }
}

TEST_F(RMAIGoalManageSheepTest, ShouldSaveAndLoadItsSpawnPointsFlocksAndTheSharedPropTypes)
{
    g_sheepPropNames = {"rock", "bush"};
    Sheep& goal = MakeGoal();
    Sheep::SpawnPoint& west = AddSpawnPoint(goal, VX5Vector(4.0f, 6.0f), 33.5f);
    west.region = &Region(0, 0);
    Sheep::SpawnPoint& east = AddSpawnPoint(goal, VX5Vector(25.0f, 5.0f), 0.0f);
    // The list order is east, west, west. The east flock is kept, the first west one is marked as
    // deleted and the second is destroyed, so one of each sort meets the saving.
    goal.CreateSheepBrigade(east);
    goal.CreateSheepBrigade(west);
    goal.CreateSheepBrigade(west);
    auto entry = goal.GetSheep().begin();
    const uint32_t kept = entry->Get()->GetID();
    (++entry)->Get()->deleted = true;
    Destroy((++entry)->Get());

    VX5XMLTree element(L"aigoal");
    goal.Save(element);
    // A different name is set before loading, so the check shows that the loaded names replace the
    // shared list and are not added to it.
    g_sheepPropNames = {"stone"};
    Sheep& loaded = *Sheep::Load(&MigrantFaction(), element);
    EXPECT_EQ((std::list<std::string>{"rock", "bush"}), g_sheepPropNames)
        << "the loaded goal's types for all";
    ASSERT_EQ(2u, loaded.GetSpawnPoints().size());
    EXPECT_FLOAT_EQ(4.0f, loaded.GetSpawnPoints()[0].position.x);
    EXPECT_EQ(&Region(0, 0), loaded.GetSpawnPoints()[0].region);
    // East was saved without a region, so this one was found from the position (25, 5).
    EXPECT_EQ(&Region(2, 0), loaded.GetSpawnPoints()[1].region);
    // Compared with the field and not with 0, because making the flock stamped east with the
    // current day. The day is kept over a save, so the rest goes on after loading.
    EXPECT_FLOAT_EQ(east.lastSpawnDay, loaded.GetSpawnPoints()[1].lastSpawnDay);
    EXPECT_FALSE(loaded.GetSpawnPoints()[0].props.empty());
    ASSERT_EQ(1u, loaded.GetSheep().size()) << "removed and gone flocks are not written";
    EXPECT_EQ(kept, loaded.GetSheep().front().Get()->GetID());
    // Two spawn points make 2 the value for none. A 0 here would name spawn point 0 as found
    // before any was looked at.
    EXPECT_EQ(2u, loaded.GetBestIndex()) << "no spawn point found yet";

    g_sheepPropNames.clear();
    // A goal with no spawn points, flocks or prop names must come back just as empty.
    Sheep& bare = Reloaded(*new Sheep(&MigrantFaction()));
    EXPECT_TRUE(g_sheepPropNames.empty());
    EXPECT_TRUE(bare.GetSpawnPoints().empty());
}

TEST_F(RMAIGoalManageSheepTest, ShouldMakeNoFlockAfterLoadingWhereNoSpawnPointRestedEnough)
{
    // Every spawn point was served lately: the first pass after loading finds none, so spawn
    // point 0 gets no flock unrested.
    Sheep& goal = MakeGoal();
    // On day 400 the two have rested 10 and 5 days, far from the 150 needed.
    AddSpawnPoint(goal, VX5Vector(4.0f, 6.0f), 390.0f).region = nullptr;
    AddSpawnPoint(goal, VX5Vector(25.0f, 5.0f), 395.0f).region = nullptr;
    Sheep& loaded = Reloaded(goal);
    SetDay(400.0f);
    RunPass(loaded);
    // The first pass starts from the index set by loading, the second from the one that the first
    // pass leaves behind. Both have to mean none.
    RunPass(loaded);
    EXPECT_TRUE(loaded.GetSheep().empty());
}

TEST_F(RMAIGoalManageSheepTest, ShouldRefuseASpawnPointOutsideOpenLandOrOfAnUnknownRegionOrFlock)
{
    Sheep& goal = MakeGoal();
    Sheep::SpawnPoint& point = AddSpawnPoint(goal, VX5Vector(5.0f, 5.0f));
    RMPathRegion gone(nullptr, 99);
    point.region = &gone;
    g_sheepPropNames = {"rock"};
    VX5XMLTree refused(L"aigoal");
    // Saved with rock and loaded while bush is set. The shared names may be replaced only once the
    // spawn points are accepted, or a refused load would change the props of every other sheep
    // goal.
    goal.Save(refused);
    g_sheepPropNames = {"bush"};
    EXPECT_EQ(L"Error loading sheep spawn point. Region not found. (99)",
              ThrownMessage([&] { Sheep::Load(&MigrantFaction(), refused); }))
        << "even though the position lies in open land";
    EXPECT_EQ((std::list<std::string>{"bush"}), g_sheepPropNames) << "a refused goal changes no prop type";
    point.region = nullptr;
    // The first two positions lie in regions that are not open land. The third lies in no region,
    // which gives a different error.
    for (const auto& [position, error] : std::vector<std::pair<VX5Vector, std::wstring>>{
             {VX5Vector(15.0f, 15.0f), L"Error loading sheep spawn point. Region is blocked. (15.00, 15.00)"},
             {VX5Vector(25.0f, 15.0f), L"Error loading sheep spawn point. Region is blocked. (25.00, 15.00)"},
             {VX5Vector(5.0f, 45.0f), L"Error loading sheep spawn point. Region not found. (5.00, 45.00)"}})
    {
        point.position = position;
        EXPECT_EQ(error, LoadError(goal));
    }
    // A valid position again, so that the load gets past the spawn points to the flock.
    point.position = VX5Vector(5.0f, 5.0f);
    goal.CreateSheepBrigade(point);
    VX5XMLTree element(L"aigoal");
    goal.Save(element);
    // Read before the flock is destroyed, as its link is empty afterwards. The element was saved
    // earlier, so it still holds this ID.
    const uint32_t id = goal.GetSheep().front().Get()->GetID();
    Destroy(goal.GetSheep().front().Get());
    const size_t goals = MigrantFaction().GetGoals().size();
    EXPECT_EQ(L"Sheep brigade not found: " + std::to_wstring(id),
              ThrownMessage([&] { Sheep::Load(&MigrantFaction(), element); }));
    // The load fails late, after the spawn points were accepted, and even then no half-loaded goal
    // may stay with the faction.
    EXPECT_EQ(goals, MigrantFaction().GetGoals().size());
}

TEST_F(RMAIGoalManageSheepTest, ShouldBeMadeAndWrittenByTheSavedGoalKinds)
{
    Sheep& goal = MakeGoal();
    AddSpawnPoint(goal, VX5Vector(5.0f, 5.0f), 7.0f).region = nullptr;
    // The last spawn day of 7 must survive the way through the goal's kind name as well, not only
    // a direct call of Sheep::Load.
    const Sheep* loaded = ThroughSavedKinds(goal, "managesheep");
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(1u, loaded->GetSpawnPoints().size());
    EXPECT_FLOAT_EQ(7.0f, loaded->GetSpawnPoints()[0].lastSpawnDay);
}

// The same fixture without the brigade and prop types; a test can then define them one by one to
// reach each error in turn.
class RMAIGoalManageSheepWithoutTypesTest : public RMAIGoalManageSheepTest
{
protected:
    RMAIGoalManageSheepWithoutTypesTest() : RMAIGoalManageSheepTest(false, false) {}
};

TEST_F(RMAIGoalManageSheepWithoutTypesTest, ShouldNameTheMissingTypes)
{
    Sheep& goal = MakeGoal();
    Sheep::SpawnPoint& point = AddSpawnPoint(goal, VX5Vector(5.0f, 5.0f));
    EXPECT_EQ(L"Cannot add entity. Type and/or class not found: brigade, sheep.",
              ThrownMessage([&] { goal.CreateSheepBrigade(point); }));
    EXPECT_TRUE(goal.GetSheep().empty());
    // At least one name is needed, since without prop types CreateSheepProp makes nothing and
    // would not reach the missing centre type.
    g_sheepPropNames = {"rock"};
    EXPECT_EQ(L"Error creating sheep prop. (terrainprop, Sheep_Centre)",
              ThrownMessage([&] { goal.CreateSheepProp(point); }));
    // With the centre type defined the same call gets past the centre prop and fails at the ring,
    // where the type rock is still missing.
    Entities().DefineType(
        {.className = RMEntityTerrainPropPrototype::ClassKeyword, .typeName = "Sheep_Centre"});
    EXPECT_EQ(L"Error creating sheep prop. (terrainprop, rock)",
              ThrownMessage([&] { goal.CreateSheepProp(point); }));
}
} // namespace
