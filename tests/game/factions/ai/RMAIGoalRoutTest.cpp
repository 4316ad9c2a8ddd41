// Tests of the rout goal's life: what it makes for a routing brigade, when it ends, the protection window, the fallback surrender or return, the recovery of a surrendered brigade, its saved keys and the rout command that starts it.
#include "game/factions/ai/RMAIGoalRoutFixture.h"

#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIGoalFactory.h"
#include "support/ThrownMessage.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Drives a rout goal through a small world that each test builds from a routing brigade, own
// cities as refuges and enemies at chosen gaps. MakeRout creates the goal, Think moves it from
// stage to stage, and Plan carries it past its first plan, which several rules wait for.
// Protection and recovery are measured in days, so tests set the day or advance the game time and
// pass zero seconds to Think. Loops that make brigades share one world, so they raise the id for
// each new brigade.
class RMAIGoalRoutTest : public RMAIGoalRoutWorld
{
};

TEST_F(RMAIGoalRoutTest, ShouldTakeTheBrigadeIntoATaskForceOfItsOwnProtectedAndKnowingItsRefuges)
{
    // Set before the goal is made, so that the position day of 3 checked below can only come from
    // the day of creation and not from a default of zero.
    SetDay(3.0f);
    // Home and base are handed to the goal as its refuges. The third city is not, and stands for
    // an own city that the goal should still want a point for.
    RMCity& home = OwnCity(500, At(10.0f, 0.0f));
    RMCity& base = OwnCity(501, At(-10.0f, 0.0f));
    RMCity& other = OwnCity(502, At(0.0f, 10.0f));
    // Gives the region search something to find; the point looked up by id 20 below is this
    // brigade's.
    Raider(20, At(0.0f, -10.0f));
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade, &home, &base);

    const RMFactionTaskForce* force = goal.GetTaskForceLink().Get();
    ASSERT_NE(nullptr, force);
    // The link has to hold both ways: the goal names its force and the force names the goal. A
    // later think raises when the force obeys some other goal.
    EXPECT_EQ(&goal, force->GetGoal().Get());
    EXPECT_TRUE(force->HasBrigade(10));
    // A count of one shows that the brigade got a force to itself and was not added to a shared
    // one.
    EXPECT_EQ(1u, force->GetBrigades(RMFactionTaskForce::SideLand).size());
    EXPECT_EQ(&brigade, goal.GetRoutBrigade());
    ASSERT_NE(nullptr, goal.GetAgentPOI().Get());
    EXPECT_EQ(&brigade, goal.GetAgentPOI()->GetObject().Get());
    EXPECT_FLOAT_EQ(Rout::ProtectionDays, goal.GetInvulnerableDays());
    // True means that the first plan is still to come. Until it is done, the protection does not
    // run down and contact does not make the brigade surrender.
    EXPECT_TRUE(goal.IsFirstPlan());
    EXPECT_EQ(10u, goal.GetParentBrigadeId());
    EXPECT_EQ(&home, goal.GetHomePOI()->GetObject().Get());
    EXPECT_EQ(&base, goal.GetForceBasePOI()->GetObject().Get());
    // The search ran to its end: the enemy has its point.
    EXPECT_TRUE(goal.GetOpenRegions().empty());
    // The fixture's search needs one region here: it is visited, and none is left open.
    EXPECT_EQ(1u, goal.GetVisitedRegions().size());
    EXPECT_TRUE(goal.FindObjectPOI(20).IsValid());
    EXPECT_EQ(At(0.0f, 0.0f), goal.GetLastPosition());
    EXPECT_FLOAT_EQ(3.0f, goal.GetPositionDay());
    EXPECT_EQ(Rout::StageRestart, goal.GetStage());
    EXPECT_EQ(RMAIGoal::GoalRout, goal.GetGoalType());
    // The base goal accepts a join; a rout goal overrides that and refuses, here even when no goal
    // is given.
    EXPECT_FALSE(goal.AcceptsJoin(nullptr));
    EXPECT_TRUE(goal.WantsObjectPOI(Link(other)));
    // Protected from its first think on.
    EXPECT_FALSE(brigade.HasFlag(RMWorldObject::FlagInvulnerable));
    goal.Think(0.0f);
    EXPECT_TRUE(brigade.HasFlag(RMWorldObject::FlagInvulnerable));
}

// Asks one goal about objects that differ in one respect at a time. The brigades made by the table
// all stand at the same spot, so distance cannot be what decides between them.
TEST_F(RMAIGoalRoutTest, ShouldWantPointsForBrigadesThatCanFightOnLandAndForItsOtherOwnCities)
{
    RMCity& home = OwnCity(500, At(10.0f, 0.0f));
    RMCity& city = OwnCity(501, At(0.0f, 10.0f));
    // Serves two cases: it is refused as a city itself, and it holds the enemy brigade that is
    // refused for being inside a city.
    RMCity& enemyCity = AddCity(502);
    enemyCity.faction = Enemy();
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade, &home);
    struct Case
    {
        const char* name;
        // A function rather than an object, so that a brigade enters the world when its case runs.
        // It returns a reference, so what it makes must be owned by the world and outlive the
        // call.
        std::function<RMCmdObject&()> make;
        bool wanted;
    };
    // Shared by reference between the makers: the first raider gets 21, the friend 22 and so on to
    // 27. The brigade's 10 and the cities' ids from 500 up stay clear of that range.
    uint32_t id = 20;
    const Case cases[] = {
        {"an enemy", [this, &id]() -> RMCmdObject& { return Raider(++id, At(5.0f, 0.0f)); }, true},
        {"a friend that can fight", [this, &id]() -> RMCmdObject& { return Fighter(++id, At(5.0f, 0.0f)); }, true},
        {"a brigade without an attack", [this, &id]() -> RMCmdObject& { return Plain(++id, At(5.0f, 0.0f)); }, false},
        {"a ship", [this, &id]() -> RMCmdObject& { return Ship(++id, At(5.0f, 0.0f)); }, false},
        {"a surrendered enemy",
         [this, &id]() -> RMCmdObject&
         {
             RMBrigade& b = Raider(++id, At(5.0f, 0.0f));
             // Apart from this state the brigade is made like the wanted enemy of the first case,
             // so the captive state alone turns the answer to false.
             b.SetCaptiveState(RMBrigade::CaptiveSurrendered);
             return b;
         },
         false},
        {"an enemy slave",
         [this, &id]() -> RMCmdObject&
         {
             RMBrigade& b = Raider(++id, At(5.0f, 0.0f));
             b.SetCaptiveState(RMBrigade::CaptiveSlave);
             return b;
         },
         false},
        {"an enemy inside a city",
         [this, &id, &enemyCity]() -> RMCmdObject&
         {
             RMBrigade& b = Raider(++id, At(5.0f, 0.0f));
             Hold(enemyCity, b);
             return b;
         },
         false},
        {"the brigade itself", [&brigade]() -> RMCmdObject& { return brigade; }, false},
        {"an own city", [&city]() -> RMCmdObject& { return city; }, true},
        {"the home", [&home]() -> RMCmdObject& { return home; }, false},
        {"an enemy city", [&enemyCity]() -> RMCmdObject& { return enemyCity; }, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The home is refused although other own cities are wanted, because it was given to the
        // goal when it was made.
        EXPECT_EQ(test.wanted, goal.WantsObjectPOI(Link(test.make())));
    }
}

// A refused creation must leave nothing behind: the exception comes before any goal has joined the
// faction.
TEST_F(RMAIGoalRoutTest, ShouldRefuseABrigadeThatIsGoneOrOffThePathRegionsBeforeMakingAGoal)
{
    RMBrigade& stray = Fleeing(11, At(0.0f, 0.0f));
    // The brigade exists and is routing, but without a region there is nowhere for the goal's
    // search to start. It gets the same message as a link to no brigade at all.
    stray.region = nullptr;
    // Compared with the count after each attempt, so the test does not depend on how many goals
    // the world starts with.
    const size_t goals = Wardens().GetGoals().size();
    // The two lambdas have different types, and a braced list in a range loop needs one common
    // type; wrapping both in std::function provides it.
    for (const std::function<void()>& create :
         {std::function<void()>([&] { MakeRout(stray); }),
          std::function<void()>([&] { Rout::Create(&Wardens(), {}, RMAIGoal::BrigadeLink(), 0, {}, {}); })})
    {
        EXPECT_EQ(L"Error creating rout goal. Brigade is not valid.", ThrownMessage(create));
        EXPECT_EQ(goals, Wardens().GetGoals().size());
    }
}

TEST_F(RMAIGoalRoutTest, ShouldEndOnceTheBrigadeIsInsideItsOwnCity)
{
    RMCity& home = OwnCity(500, At(8.0f, 0.0f));
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade, &home);
    // Planning gives the brigade a real order and uses up the first plan, so the ending is tested
    // from the state a goal is in on the march.
    Plan(goal);
    EXPECT_EQ("home", ActivePlan(goal));
    EXPECT_EQ("enter 500", Order(brigade));
    EXPECT_FALSE(goal.IsFirstPlan());

    // Puts the brigade into the city directly instead of marching it the 8 units there. One think
    // is then enough to notice the arrival and finish.
    Hold(home, brigade);
    goal.Think(0.0f);
    EXPECT_EQ(Rout::StageFinished, goal.GetStage());
    EXPECT_TRUE(goal.IsFinished());
}

// Losing the brigade is an ordinary end, with no exception, whether its state changed, it left the
// force or it no longer exists. The next test has the one case that raises.
TEST_F(RMAIGoalRoutTest, ShouldEndQuietlyWhenItNoLongerSteersTheBrigade)
{
    struct Case
    {
        const char* name;
        // Takes the test as well as the brigade, because dropping a brigade is done by the world
        // and not by the brigade itself.
        std::function<void(RMAIGoalRoutTest&, RMBrigade&)> change;
    };
    const Case cases[] = {
        {"rallied", [](RMAIGoalRoutTest&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveNormal); }},
        {"a slave", [](RMAIGoalRoutTest&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSlave); }},
        {"out of its task force", [](RMAIGoalRoutTest&, RMBrigade& b) { b.LeaveTaskForce(); }},
        {"gone", [](RMAIGoalRoutTest& test, RMBrigade& b) { test.DropBrigade(b); }},
    };
    uint32_t id = 10;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        RMBrigade& brigade = Fleeing(++id, At(0.0f, 0.0f));
        Rout& goal = MakeRout(brigade);
        // Done after the goal exists, since the goal is made for a routing brigade; the change is
        // thus the sole reason for it to end.
        test.change(*this, brigade);
        goal.Think(0.0f);
        EXPECT_EQ(Rout::StageFinished, goal.GetStage());
        EXPECT_TRUE(goal.IsFinished());
    }
}

TEST_F(RMAIGoalRoutTest, ShouldRaiseWhenItsBrigadesTaskForceObeysAnotherGoal)
{
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade);
    // The brigade is still routing and still in its force, and just the force's goal is swapped.
    // That makes it a broken link rather than a lost brigade, so the goal raises instead of
    // ending.
    goal.GetTaskForceLink()->SetGoal(MakeGoal().GetSelf());
    // Think is called on the goal itself because the faction's goal walk catches what a goal
    // throws, logs it and finishes the goal.
    EXPECT_EQ(L"Rout AI lost control of brigade. This shouldn't happen ...", ThrownMessage([&] { goal.Think(0.0f); }));
}

// Contact makes the brigade surrender when two conditions hold together: the first plan is done
// and the protection has run out.
TEST_F(RMAIGoalRoutTest, ShouldNotSurrenderInContactUntilTheFirstPlanAndHalfADayAfter)
{
    struct Case
    {
        bool firstPlanDone;
        float invulnerableDays;
        bool surrenders;
    };
    uint32_t id = 10;
    // The first case still has its first plan ahead and the full half day, the second has planned
    // but keeps 0.3 of a day, and the third has planned and has nothing left, so it alone
    // surrenders.
    for (const Case& test : {Case{false, 0.5f, false}, Case{true, 0.3f, false}, Case{true, 0.0f, true}})
    {
        SCOPED_TRACE(testing::Message() << test.firstPlanDone << " " << test.invulnerableDays);
        // The id is raised here and used again for the brigade, so the first case gets city 511
        // and brigade 11, the next one 512 and 12.
        RMCity& home = OwnCity(++id + 500, At(8.0f, 0.0f));
        RMBrigade& brigade = Fleeing(id, At(0.0f, 0.0f));
        Rout& goal = MakeRout(brigade, &home);
        // Without a plan the stage is set by hand: the goal goes straight to watching while its
        // first plan still counts as outstanding.
        if (test.firstPlanDone)
            Plan(goal);
        else
            goal.SetStage(Rout::StageWatch);
        // Set after the planning, so that nothing done there can alter the value under test.
        goal.SetInvulnerableDays(test.invulnerableDays);
        // Zero counts as being in contact. The recovery test uses the same field, at 0.2, for a
        // brigade that is still fighting.
        brigade.meleeTimer = 0.0f;
        goal.Think(0.0f);
        EXPECT_EQ(test.surrenders, brigade.GetCaptiveState() == RMBrigade::CaptiveSurrendered);
        // Protection and surrender exclude each other: in the think that surrenders, the brigade
        // must be without its invulnerable flag.
        EXPECT_EQ(!test.surrenders, brigade.HasFlag(RMWorldObject::FlagInvulnerable));
        EXPECT_EQ(test.surrenders ? Rout::StageSurrendered : Rout::StageWatch, goal.GetStage());
        // Takes the brigade off the field, as the next case places a new one at the same point.
        Hold(home, brigade);
    }
}

TEST_F(RMAIGoalRoutTest, ShouldRunTheProtectionDownByTheGameTimeOnlyOnceTheFirstPlanIsDone)
{
    RMCity& home = OwnCity(500, At(8.0f, 0.0f));
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade, &home);
    RMGameTime& time = Game().GetGameTime();
    // A quarter of a day passes with the first plan still open, so the count must stay at 0.5.
    time.Advance(0.25f * time.GetMsecInDay());
    goal.Think(0.0f);
    EXPECT_FLOAT_EQ(0.5f, goal.GetInvulnerableDays()) << "still before the first plan";
    Plan(goal);
    // The count now goes from 0.5 to 0.3. The quarter day from before the plan is not charged
    // afterwards; if it were, 0.05 would be left.
    time.Advance(0.2f * time.GetMsecInDay());
    goal.Think(0.0f);
    EXPECT_NEAR(0.3f, goal.GetInvulnerableDays(), 1e-5f);
    EXPECT_TRUE(brigade.HasFlag(RMWorldObject::FlagInvulnerable));
    // A whole day is more than the 0.3 left. The count must stop at 0 instead of going to -0.7,
    // and the brigade's flag must go in the same think.
    time.Advance(time.GetMsecInDay());
    goal.Think(0.0f);
    EXPECT_FLOAT_EQ(0.0f, goal.GetInvulnerableDays());
    EXPECT_FALSE(goal.IsProtected());
    EXPECT_FALSE(brigade.HasFlag(RMWorldObject::FlagInvulnerable));
}

// Covers what happens when there is nothing to plan for: the brigade surrenders to an enemy that
// is close enough and otherwise gets an order to go back. Both limits are exclusive, as the enemy
// at exactly 4 shows for the idle kind, and a fighting enemy has to be nearer, within 2.
TEST_F(RMAIGoalRoutTest, ShouldFallBackToSurrenderingToACloseEnemyEvenWhileProtectedElseGoHome)
{
    struct Case
    {
        const char* name;
        float enemyGap; // 0 for no enemy
        bool enemyFighting;
        bool alreadyReturning;
        const char* order;
    };
    const Case cases[] = {
        {"an enemy within 4", 3.5f, false, false, "surrender"},
        {"an enemy at 4", 4.0f, false, false, "return"},
        {"a fighting enemy within 2", 1.5f, true, false, "surrender"},
        {"a fighting enemy at 3", 3.0f, true, false, "return"},
        {"nobody near", 0.0f, false, false, "return"},
        {"nobody near, on its way home", 0.0f, false, true, "returnhome"},
    };
    uint32_t id = 10;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Computed before the id is raised. Cases with an enemy use two ids and so lie 6 apart:
        // -10, -4, 2, 8, 14. The last one follows a case without an enemy and lies 3 further, at
        // 17.
        const VX5Vector origin = At(0.0f, static_cast<float>(id) * 3.0f - 40.0f);
        RMBrigade& brigade = Fleeing(++id, origin);
        RMBrigade* enemy = test.enemyGap > 0.0f ? &Raider(++id, origin + VX5Vector(test.enemyGap, 0.0f), test.enemyFighting)
                                                 : nullptr;
        // Neither home nor base is given, so planning leaves no active plan and the fallback has
        // to act.
        Rout& goal = MakeRout(brigade);
        // An order to go home that is already running must be left alone; the fallback would
        // otherwise replace it with its own return order.
        if (test.alreadyReturning)
            brigade.ExecuteCommand(Command("returnhome", VX5Vector(), &brigade).get());
        Plan(goal);
        EXPECT_TRUE(goal.GetActivePlans().empty());
        // Still protected after the fallback, so the surrender happens in spite of the protection.
        // In contact, by contrast, protection prevents it.
        EXPECT_TRUE(goal.IsProtected());
        const bool surrendered = brigade.GetCaptiveState() == RMBrigade::CaptiveSurrendered;
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(std::string(test.order) == "surrender", surrendered);
        if (!surrendered)
        {
            // Compares the whole first word, because "returnhome" starts with "return" and a
            // prefix check would accept either for the other.
            EXPECT_EQ(test.order, Order(brigade).substr(0, Order(brigade).find(' ')));
        }
        // Out of the way of the next case.
        brigade.SetCaptiveState(RMBrigade::CaptiveNormal);
        // A surrendered enemy is not a threat to the goal, so this one cannot influence the cases
        // placed near it.
        if (enemy != nullptr)
            enemy->SetCaptiveState(RMBrigade::CaptiveSurrendered);
        // Lets the goal see that its brigade has rallied, which finishes it before the next case
        // starts.
        goal.Think(0.0f);
    }
}

// A surrendered brigade tries to rout again after more than a day, if it is not fighting and no
// enemy is near. The limits are twice those of the fallback: 8 for an idle enemy and 4 for a
// fighting one, against 4 and 2.
TEST_F(RMAIGoalRoutTest, ShouldRunOffAgainAfterADayWithNoEnemyNear)
{
    struct Case
    {
        const char* name;
        float enemyGap; // 0 for no enemy
        bool enemyFighting;
        bool fighting;
        bool recovers;
    };
    const Case cases[] = {
        {"alone", 0.0f, false, false, true},
        {"an enemy within 8", 7.0f, false, false, false},
        {"a fighting enemy beyond 4", 6.0f, true, false, true},
        {"a fighting enemy within 4", 3.0f, true, false, false},
        {"still fighting", 0.0f, false, true, false},
    };
    uint32_t id = 10;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The previous case left the day at 1.01; without going back to 0, the waiting time of
        // this case would be wrong.
        SetDay(0.0f);
        const VX5Vector origin = At(0.0f, static_cast<float>(id) * 3.0f - 40.0f);
        RMBrigade& brigade = Fleeing(++id, origin);
        RMBrigade* enemy =
            test.enemyGap > 0.0f ? &Raider(++id, origin + VX5Vector(test.enemyGap, 0.0f), test.enemyFighting) : nullptr;
        Rout& goal = MakeRout(brigade);
        // The surrender comes from a command and not from the goal, so the next think has to
        // discover it and change the stage itself.
        brigade.ExecuteCommand(Command("surrender", VX5Vector(), &brigade).get());
        ASSERT_EQ(RMBrigade::CaptiveSurrendered, brigade.GetCaptiveState());
        if (test.fighting)
            brigade.meleeTimer = 0.2f;
        goal.Think(0.0f);
        EXPECT_EQ(Rout::StageSurrendered, goal.GetStage());
        // Finding the brigade surrendered also ends the first plan and the protection, though no
        // plan was made and no time has passed.
        EXPECT_FALSE(goal.IsFirstPlan());
        EXPECT_FLOAT_EQ(0.0f, goal.GetInvulnerableDays());
        // Exactly one day is not enough, since the wait has to be exceeded; 1.01 below is the
        // first day tried that passes.
        SetDay(1.0f);
        goal.Think(0.0f);
        EXPECT_EQ(RMBrigade::CaptiveSurrendered, brigade.GetCaptiveState()) << "not before a whole day";
        SetDay(1.01f);
        goal.Think(0.0f);
        EXPECT_EQ(test.recovers, brigade.GetCaptiveState() == RMBrigade::CaptiveRouting);
        EXPECT_EQ(test.recovers ? Rout::StageWatch : Rout::StageSurrendered, goal.GetStage());
        // The day is stamped whether or not the brigade ran off again.
        EXPECT_FLOAT_EQ(1.01f, goal.GetPositionDay());
        brigade.SetCaptiveState(RMBrigade::CaptiveNormal);
        if (enemy != nullptr)
            enemy->SetCaptiveState(RMBrigade::CaptiveSurrendered);
        // With the brigade normal again, this think finishes the goal, so it plays no part in the
        // next case.
        goal.Think(0.0f);
    }
}

TEST_F(RMAIGoalRoutTest, ShouldAnswerForItsOwnBrigadeAndLetItGo)
{
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    RMBrigade& other = Fleeing(11, At(5.0f, 0.0f));
    Rout& goal = MakeRout(brigade);
    const RMAIGoal::POILink agent = goal.GetAgentPOI();
    // A point of the same goal for a different brigade: knowing an object must not be mistaken for
    // owning it.
    const RMAIGoal::POILink stranger = goal.AddObjectPOI(Link(other), false, nullptr, nullptr);
    // OwnsObject takes a pointer to a link, so one changeable copy is used for both the agent and
    // the stranger.
    RMAIGoal::POILink copy = agent;
    EXPECT_TRUE(goal.OwnsObject(&copy));
    copy = stranger;
    EXPECT_FALSE(goal.OwnsObject(&copy));
    // The base goal finds routing and surrendered brigades unusable and normal ones usable. For a
    // rout goal it is the other way round, since those two states are the ones it works with.
    EXPECT_TRUE(goal.IsBrigadeUsable(agent)) << "routing";
    EXPECT_FALSE(goal.IsBrigadeUsable(stranger)) << "not its agent";
    brigade.SetCaptiveState(RMBrigade::CaptiveNormal);
    EXPECT_FALSE(goal.IsBrigadeUsable(agent)) << "no longer routing";
    brigade.SetCaptiveState(RMBrigade::CaptiveSurrendered);
    EXPECT_TRUE(goal.IsBrigadeUsable(agent));

    // Releasing a brigade that is not the goal's own must leave its own one in place.
    goal.ReleaseBrigade(&other);
    EXPECT_EQ(&brigade, goal.GetRoutBrigade());
    goal.ReleaseBrigade(&brigade);
    EXPECT_EQ(nullptr, goal.GetRoutBrigade());
    // With its brigade gone the goal has no orders left to wait for, so the plan counts as
    // complete.
    EXPECT_TRUE(goal.IsPlanComplete());
}

TEST_F(RMAIGoalRoutTest, ShouldDrawItsInitialDirectionAsOneMagentaLine)
{
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade);
    // Points along y alone, so the test shows which debug axis it ends up on.
    goal.SetInitialRoutDirection(VX5Vector(0.0f, 1.0f));
    RMAIDebugBuffers buffers;
    goal.DrawExtraDebug(buffers);
    ASSERT_EQ(1u, buffers.GetLineCount());
    const VX5Vector from = At(0.0f, 0.0f);
    // The debug vertices swap the ground axes: the world's y goes to x and its x goes to z.
    EXPECT_FLOAT_EQ(from.y, buffers.vertices[0].x);
    EXPECT_FLOAT_EQ(from.x, buffers.vertices[0].z);
    // The line is the direction times 2, so a y of 1 moves the end by 2 along the debug x.
    EXPECT_FLOAT_EQ(from.y + 2.0f, buffers.vertices[1].x);
    EXPECT_FLOAT_EQ(brigade.centreHeight + 0.1f, buffers.vertices[1].height);
    for (const RMAIDebugVertex& vertex : buffers.vertices)
        EXPECT_EQ(0x00FF00FFu, vertex.colour);
}

TEST_F(RMAIGoalRoutTest, ShouldSaveItsKeysAndFindItsTaskForceBrigadeAndHomeOnLoad)
{
    RMCity& home = OwnCity(500, At(8.0f, 0.0f));
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade, &home);
    goal.SetInitialRoutDirection(VX5Vector(0.0f, 1.0f));
    // Neither the 0.5 of a new goal nor the 0 of an absent key, so the value read back must come
    // from the saved element.
    goal.SetInvulnerableDays(0.25f);
    VX5XMLTree element(L"aigoal");
    ASSERT_TRUE(RMAIGoalFactory::IsSaved(goal));
    RMAIGoalFactory::Save(goal, element);
    // Read while the goal still exists; the next faction walk deletes it.
    const uint32_t forceId = goal.GetTaskForceLink()->GetId();
    uint32_t savedForce = 0;
    VX5Serializer<uint32_t>().Bind(savedForce)->LoadChildren(L"taskforceid", element);
    EXPECT_EQ(forceId, savedForce);

    // The saved game is read into a game without the goal. Its points keep their ids, which the
    // faction still holds, so the loaded goal makes its own.
    const RMAIGoal::TaskForceLink force = goal.GetTaskForceLink();
    // Finishing just marks the goal, and the faction's walk then deletes it. The reference must
    // not be used after that, but the task force and the brigade remain for the loaded goal to
    // find.
    goal.SetFinished(true);
    Wardens().ThinkGoals();
    VX5XMLTree withoutPoints(L"aigoal");
    // Children that are not trees are kept along with all trees but the points. Each is cloned, so
    // the new element has its own copies and shares none with the first.
    for (const VX5XMLElement* child : element.GetChildren())
        if (const VX5XMLTree* tree = const_cast<VX5XMLElement*>(child)->AsTree(); tree == nullptr || tree->GetName() != L"poi")
            withoutPoints.AddChild(child->Clone());
    const RMAIGoalFactory::Kind* kind = RMAIGoalFactory::FindBuiltKind("rout");
    ASSERT_NE(nullptr, kind);
    // The kind was looked up by the name "rout", which is what makes the cast from its general
    // goal pointer valid.
    auto* loaded = static_cast<Rout*>(kind->load(&Wardens(), withoutPoints));
    EXPECT_EQ(force.Get(), loaded->GetTaskForceLink().Get());
    // Loading must also turn the force back to the new goal, otherwise its first think would raise
    // that it lost control of the brigade.
    EXPECT_EQ(loaded, loaded->GetTaskForceLink()->GetGoal().Get());
    EXPECT_EQ(&brigade, loaded->GetRoutBrigade());
    ASSERT_NE(nullptr, loaded->GetAgentPOI().Get());
    EXPECT_EQ(&brigade, loaded->GetAgentPOI()->GetObject().Get());
    // The old goal was saved before it had planned, so the loaded one still has its first plan to
    // come.
    EXPECT_TRUE(loaded->IsFirstPlan());
    EXPECT_FLOAT_EQ(0.25f, loaded->GetInvulnerableDays());
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), loaded->GetInitialRoutDirection());
    EXPECT_EQ(10u, loaded->GetParentBrigadeId());
    EXPECT_EQ(&home, loaded->GetHome().Get());
    EXPECT_EQ(&home, loaded->GetHomePOI()->GetObject().Get());
    EXPECT_EQ(nullptr, loaded->GetForceBaseObject().Get()) << "never saved";
    EXPECT_EQ(Rout::StageRestart, loaded->GetStage());
    EXPECT_EQ(VX5Vector(), loaded->GetLastPosition());
}

TEST_F(RMAIGoalRoutTest, ShouldLoadTheDefaultsOfAbsentKeysAndNoBrigadeWithoutItsTaskForce)
{
    VX5XMLTree element(L"aigoal");
    std::string type = "rout";
    VX5Serializer<std::string>().Bind(type)->SaveChild(L"goaltype", element);
    // No task force or city here has this id, so both lookups come back empty. A missing object
    // must give an empty link and not an exception.
    uint32_t missing = 77;
    VX5Serializer<uint32_t>().Bind(missing)->SaveChild(L"taskforceid", element);
    VX5Serializer<uint32_t>().Bind(missing)->SaveChild(L"home", element);
    Rout* loaded = Rout::Load(&Wardens(), element);
    EXPECT_EQ(nullptr, loaded->GetTaskForceLink().Get());
    EXPECT_EQ(nullptr, loaded->GetRoutBrigade());
    EXPECT_EQ(nullptr, loaded->GetHome().Get());
    // An absent key means that the first plan is done and, just below, that no protection is left,
    // the opposite of a freshly created goal.
    EXPECT_FALSE(loaded->IsFirstPlan());
    EXPECT_FLOAT_EQ(0.0f, loaded->GetInvulnerableDays());
    EXPECT_EQ(VX5Vector(), loaded->GetInitialRoutDirection());
    EXPECT_EQ(0u, loaded->GetParentBrigadeId());
    // Without force and brigade the goal takes the quiet ending, the same as when its brigade is
    // gone.
    loaded->Think(0.0f);
    EXPECT_TRUE(loaded->IsFinished()) << "nothing to steer";
}

TEST_F(RMAIGoalRoutTest, ShouldBeStartedByTheRoutOfABrigadeThatBreaksAwayWhole)
{
    RMBrigade& slave = Fighter(10, At(0.0f, 0.0f));
    slave.faction = Own();
    slave.hidden = true;
    slave.SetCaptiveState(RMBrigade::CaptiveSlave);
    // Puts the brigade into the faction whose goals are searched below, before the rout starts.
    Wardens().AddBrigade(BrigadeLink(slave));
    ASSERT_TRUE(slave.Rout());
    // The rout does not hand back the goal it starts, so the test finds it by type in the faction.
    auto* goal = dynamic_cast<Rout*>(Wardens().FindGoalByType(RMAIGoal::GoalRout));
    ASSERT_NE(nullptr, goal);
    EXPECT_EQ(&slave, goal->GetRoutBrigade());
    // The brigade breaks away whole and keeps its id, so the parent id is its own.
    EXPECT_EQ(10u, goal->GetParentBrigadeId());
    EXPECT_EQ(RMBrigade::CaptiveRouting, slave.GetCaptiveState());
}
} // namespace
