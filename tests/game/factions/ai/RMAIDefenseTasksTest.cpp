// Tests of the defense manager's task goals: which running goal fits which task, the goals each task makes or waits for, the spare brigades of a holding and the choice and scores of bases.
#include "game/factions/ai/RMAIDefenseFixture.h"
#include "game/factions/ai/RMAIGoalDefend.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Defend = RMAIGoalDefend;
using Manager = RMAIGoalDefenseManager;
using Target = RMAIGoalDefenseManager::POITargetData;

// The shared ground of the suites below. Its helpers write tasks straight into the manager's
// records and hand out references to them, so a test can set a record up, run the manager and read
// the outcome from the same record.
class RMAIDefenseTasksTest : public RMAIDefenseWorld
{
protected:
    // Day 10 is the "now" of the tests that set no other day: a last offense on day 9.0 lies
    // exactly 1 day back, one on day 8.0 lies 2 days back.
    RMAIDefenseTasksTest() { SetDay(10.0f); }

    // The target's record with the task and the status, and its point.
    Target& Task(Manager& manager, const RMCmdObject& object, int32_t task, int32_t status = Target::StatusIdle)
    {
        // The record is changed in place and its goal link is left alone. A test that wants a
        // running goal sets the status here and the link afterwards.
        Target& target = TargetOf(manager, object);
        target.task = task;
        target.status = status;
        return target;
    }
    // The object's point with the manager carries a record for a base (its task none).
    RMAIGoal::POILink BasePOI(Manager& manager, const RMCmdObject& object)
    {
        // Called for its effect alone: the record has to exist before the point is handed out,
        // because the evaluation reads the base's own task from it.
        TargetOf(manager, object);
        return POIOf(manager, object);
    }
    // The map file names the holding as one of the target's bases.
    void GiveBase(RMCmdObject& target, const RMCmdObject& base)
    {
        // The entry is keyed by the base's id, so a second write for the same id replaces the
        // first. A later test uses this to put an empty link in place of a live one.
        target.bases[base.GetID()] = RMCmdObject::Base{1.0f, Link(base)};
    }
    // The map names the cities as the target's bases, and each has its point with the manager.
    void OfferBases(Manager& manager, RMCmdObject& target, std::initializer_list<RMCity*> bases)
    {
        // The order of this list does not decide the order of the choice, since the bases are kept
        // by id. One test passes the second city first for that reason.
        for (RMCity* base : bases)
        {
            GiveBase(target, *base);
            BasePOI(manager, *base);
        }
    }
    // Two cities of the faction, each 20 from the origin: equal bases for a target there, the first by id.
    std::pair<RMCity*, RMCity*> EqualBases()
    {
        // At distance 20 both score 1000 - 20 = 980 for a capture from an own base, so nothing but
        // the order of the walk can separate them.
        return {&CityOf(Own, 501, VX5Vector(0.0f, 20.0f)), &CityOf(Own, 502, VX5Vector(20.0f, 0.0f))};
    }
    // The object of the best base for a capture of the target; none when there is none.
    const RMCmdObject* BestCaptureBase(Manager& manager, const RMCmdObject& target)
    {
        // Sets the task anew on each call, which also puts the status back to idle. A test can
        // therefore change the target's bases and ask again with the same manager.
        Task(manager, target, Target::TaskCapture);
        // Comes after all points are added and before the choice, because the scores depend on the
        // distance between the points.
        manager.RefreshPOIPositions();
        const RMAIGoal::POILink best = manager.FindBestBase(POIOf(manager, target));
        return best.Get() != nullptr ? best->GetObject().Get() : nullptr;
    }
    // The debugger lines written since the count was taken.
    std::vector<std::string> LinesSince(size_t count) const
    {
        // The count is used as the index of the first new line, so it must have been taken earlier
        // from the same output. The result is a copy and does not change when more lines are
        // written.
        const std::vector<std::string>& lines = DebugOutput().Lines();
        return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(count), lines.end());
    }
    // Makes or updates the goal for the object's point. In these tests 1 goes with a settled state
    // (a goal runs, a goal was given up, a delay is being waited out) and 2 with a task that
    // cannot go on now, for want of a record, a base or the token. If the manager throws, the
    // answer keeps its former value.
    RMAIGoal::POILink Run(Manager& manager, const RMCmdObject& object, int32_t& answer)
    {
        const RMAIGoal::POILink poi = POIOf(manager, object);
        answer = manager.CreateTaskGoal(poi);
        return poi;
    }
};

struct FitCase
{
    const char* name;
    int32_t goalType;
    int32_t task;
    bool fits;
};

class RMAIDefenseTasksFit : public RMAIDefenseTasksTest, public testing::WithParamInterface<FitCase>
{
};

// The check is a static function of goal and task alone, so no manager or record is set up here.
TEST_P(RMAIDefenseTasksFit, ShouldKeepARunningGoalOnlyWhileItFitsTheTask)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(c.fits, Manager::GoalFitsTask(MakeGoal(c.goalType), c.task));
}

// The two goal types differ under no task: a raid may run on to its end, while a defense is
// dropped once the danger is over. A trade route task keeps neither of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTasksFit,
    testing::Values(FitCase{"RaidUnderNoTask", RMAIGoal::GoalRaid, Target::TaskNone, true},
                    FitCase{"RaidUnderRaid", RMAIGoal::GoalRaid, Target::TaskRaid, true},
                    FitCase{"DefendUnderNoTask", RMAIGoal::GoalDefend, Target::TaskNone, false},
                    FitCase{"DefendUnderDefend", RMAIGoal::GoalDefend, Target::TaskDefend, true},
                    FitCase{"RaidUnderDefend", RMAIGoal::GoalRaid, Target::TaskDefend, false},
                    FitCase{"DefendUnderCapture", RMAIGoal::GoalDefend, Target::TaskCapture, false},
                    FitCase{"RaidUnderTradeRoute", RMAIGoal::GoalRaid, Target::TaskTradeRoute, false},
                    FitCase{"DefendUnderTradeRoute", RMAIGoal::GoalDefend, Target::TaskTradeRoute, false}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseTasksTest, ShouldAnswerTwoForAPointWithoutRecordOrLiveObject)
{
    Manager& manager = MakeManager();
    RMCity& city = CityOf(Player, 500);
    // The point is added directly, not through the helpers, so it has a live object but no record.
    // The empty link further down covers the other half and must give the same answer.
    const RMAIGoal::POILink poi = manager.AddObjectPOI(Link(city), false, nullptr, nullptr);
    EXPECT_EQ(2, manager.CreateTaskGoal(poi));
    EXPECT_EQ(2, manager.CreateTaskGoal(RMAIGoal::POILink()));
}

TEST_F(RMAIDefenseTasksTest, ShouldStampAFittingGoalAndGiveUpOneThatNoLongerFits)
{
    Manager& manager = MakeManager();
    RMCity& city = CityOf(Own, 500);
    auto* defend = new Defend(&Computer(), manager.GetSelf(), Link(city));
    // The goal must hold the city as a target beforehand, or the later check that the list became
    // empty would prove nothing.
    defend->AddDefendTarget(Link(city));
    Target& target = Task(manager, city, Target::TaskDefend, Target::StatusGoalRuns);
    // Status and link belong together: the status says that a goal runs, and the link tells which
    // one. The test after next covers a status without a live goal.
    target.goal = defend->GetSelf();
    int32_t answer = 0;
    Run(manager, city, answer);
    EXPECT_EQ(1, answer);
    EXPECT_FLOAT_EQ(10.0f, target.lastDefendDay);
    EXPECT_EQ(defend, target.goal.Get());

    // The danger has passed: the goal gives the city up, the record is idle again.
    target.task = Target::TaskNone;
    // The day moves on so that the last check means something: the stamp still reads 10, so giving
    // the goal up does not count as a day of defense.
    SetDay(11.0f);
    Run(manager, city, answer);
    EXPECT_EQ(1, answer);
    EXPECT_EQ(Target::StatusIdle, target.status);
    EXPECT_EQ(nullptr, target.goal.Get());
    EXPECT_TRUE(defend->GetDefendTargets().empty());
    // Losing its last target does not finish the goal at once. This differs from the trade route
    // case below, where the running goal is cancelled outright.
    EXPECT_FALSE(defend->IsFinished());
    EXPECT_FLOAT_EQ(10.0f, target.lastDefendDay);
}

TEST_F(RMAIDefenseTasksTest, ShouldCancelARunningGoalOfATradeRouteTask)
{
    Manager& manager = MakeManager();
    RMCity& city = CityOf(Own, 500);
    RMTestGoal& running = MakeGoal(RMAIGoal::GoalRaid);
    Target& target = Task(manager, city, Target::TaskTradeRoute, Target::StatusGoalRuns);
    // The raid fits no trade route, so the run does two things in one call: it cancels this goal
    // and clears the link, then tries the route itself.
    target.goal = running.GetSelf();
    int32_t answer = 0;
    Run(manager, city, answer);
    // The city is no base of its own trade route and has no linked bases: the route waits.
    EXPECT_EQ(2, answer);
    EXPECT_TRUE(running.IsFinished());
    EXPECT_EQ(nullptr, target.goal.Get());
    EXPECT_EQ(Target::StatusIdle, target.status);
    // The task survives the failed attempt, so a later run can try the route again.
    EXPECT_EQ(Target::TaskTradeRoute, target.task);
}

TEST_F(RMAIDefenseTasksTest, ShouldTreatADeadGoalAsNoGoal)
{
    Manager& manager = MakeManager();
    RMCity& city = CityOf(Own, 500);
    // The status claims a running goal, but no goal is ever linked. The run must not trust the
    // status by itself: with no task to do, it resets the record to idle and answers 1.
    Target& target = Task(manager, city, Target::TaskNone, Target::StatusGoalRuns);
    int32_t answer = 0;
    Run(manager, city, answer);
    EXPECT_EQ(1, answer);
    EXPECT_EQ(Target::StatusIdle, target.status);
}

TEST_F(RMAIDefenseTasksTest, ShouldDefendAnOwnCityFromItselfAndAddFurtherPlacesToItsGoal)
{
    Manager& manager = MakeManager();
    RMCity& city = CityOf(Own, 500);
    RMEntityFort& fort = FortOf(Own, 600, VX5Vector(10.0f, 0.0f));
    // The fort needs a named base, while the city gets none and still finds one: itself. Both
    // places thus share the city as the base of their defense.
    GiveBase(fort, city);
    Target& cityTarget = Task(manager, city, Target::TaskDefend);
    Target& fortTarget = Task(manager, fort, Target::TaskDefend);
    int32_t answer = 0;
    Run(manager, city, answer);
    EXPECT_EQ(1, answer);
    auto* defend = dynamic_cast<Defend*>(cityTarget.goal.Get());
    // An assertion that ends the test, because the lines below go through the pointer.
    ASSERT_NE(nullptr, defend);
    EXPECT_EQ(Target::StatusGoalRuns, cityTarget.status);
    EXPECT_EQ(&city, defend->GetForceBase().Get());
    EXPECT_EQ(&manager, defend->GetParent().Get());
    // The new goal can also be found through the faction by the city's id, 500, and not just
    // through the record.
    EXPECT_EQ(defend, Defend::FindDefendGoalFor(Computer(), 500));

    // Runs after the city on purpose: the city's goal already exists, so the fort joins it instead
    // of getting a second one. It is appended, which is why the check looks at the last of the two
    // targets.
    Run(manager, fort, answer);
    EXPECT_EQ(1, answer);
    EXPECT_EQ(defend, fortTarget.goal.Get());
    ASSERT_EQ(2u, defend->GetDefendTargets().size());
    EXPECT_EQ(&fort, defend->GetDefendTargets().back()->GetObject().Get());
}

TEST_F(RMAIDefenseTasksTest, ShouldWaitWithADefendTaskThatHasNoBase)
{
    Manager& manager = MakeManager();
    RMEntityFort& fort = FortOf(Own, 600);
    // Unlike a city, a fort does not serve as its own base, and none is named for it here. The
    // task is kept waiting: no goal, status idle, answer 2.
    Target& target = Task(manager, fort, Target::TaskDefend);
    int32_t answer = 0;
    Run(manager, fort, answer);
    EXPECT_EQ(2, answer);
    EXPECT_EQ(Target::StatusIdle, target.status);
    EXPECT_EQ(nullptr, target.goal.Get());
}

// The offense tasks up to the making of the goal. The row's secondary and primary target delays
// are 1.0 day; the fixture's offense delay is 5 days.
struct OffenseCase
{
    const char* name;
    int32_t task;
    int32_t owner;
    bool city;
    // Whether the manager takes the offense control before the run.
    bool token;
    // Written into the record as the day of the last offense and measured against day 10.
    float lastOffense;
    int32_t answer;
    int32_t status;
};

class RMAIDefenseTasksOffense : public RMAIDefenseTasksTest, public testing::WithParamInterface<OffenseCase>
{
};

TEST_P(RMAIDefenseTasksOffense, ShouldWaitForTheTokenRoomAndTheDelays)
{
    const OffenseCase& c = GetParam();
    Manager& manager = MakeManager();
    if (c.token)
        manager.TakeOffenseControl();
    // The cast gives both arms of the choice the common base type. A city and a fort reference
    // could not be combined in one expression without it.
    RMCmdObject& object = c.city ? static_cast<RMCmdObject&>(CityOf(c.owner, 500)) : FortOf(c.owner, 600);
    Target& target = Task(manager, object, c.task);
    // Set after the task, as the helper does not touch this field, and before the run, which reads
    // it for the delays.
    target.lastOffenseDay = c.lastOffense;
    int32_t answer = 0;
    Run(manager, object, answer);
    EXPECT_EQ(c.answer, answer);
    EXPECT_EQ(c.status, target.status);
}

// The delay includes its end: 10 - 9 = 1 day still waits, while 10 - 8 = 2 days goes on and then
// answers 2, as the fort has no base. The player's city without the token has 10 days behind it,
// more than any delay, so it is not held by one. The neutral city and the forts reach the delay
// check without the token.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTasksOffense,
    testing::Values(
        OffenseCase{"PlayerCityWithoutToken", Target::TaskCapture, 1, true, false, 0.0f, 2, Target::StatusIdle},
        OffenseCase{"PlayerCityWithinDelay", Target::TaskCapture, 1, true, true, 9.0f, 1, Target::StatusWaiting},
        OffenseCase{"NeutralCityWithoutTokenWaits", Target::TaskCapture, 0, true, false, 9.0f, 1, Target::StatusWaiting},
        OffenseCase{"FortExactlyAtTheDelayWaits", Target::TaskCapture, 1, false, false, 9.0f, 1, Target::StatusWaiting},
        OffenseCase{"FortADayLaterGoesOn", Target::TaskConstruct, 1, false, false, 8.0f, 2, Target::StatusIdle},
        OffenseCase{"EnterWithinDelay", Target::TaskEnter, 1, false, false, 9.5f, 1, Target::StatusWaiting}),
    [](const testing::TestParamInfo<OffenseCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseTasksTest, ShouldRefuseAnOffenseForAnUnrecognizedTask)
{
    Manager& manager = MakeManager();
    RMEntityFort& fort = FortOf(Player, 600);
    // A plain number that the goal maker does not know. The record accepts it without a check, so
    // the error appears when the goal is to be made.
    Task(manager, fort, 4);
    int32_t answer = 0;
    EXPECT_EQ(L"Cannot create ai goal. Unrecognized task.",
              ThrownMessage([&] { Run(manager, fort, answer); }));
}

TEST_F(RMAIDefenseTasksTest, ShouldWaitWithARaidWithoutTokenOrWhileTheNodeIsRaided)
{
    Manager& manager = MakeManager();
    RMRaidNode& node = RaidNode(800);
    Target& target = Task(manager, node, Target::TaskRaid);
    int32_t answer = 0;
    Run(manager, node, answer);
    EXPECT_EQ(2, answer);
    // The token is taken between the two runs, so that the second one is no longer stopped for
    // lack of it and the node's raider comes into play.
    manager.TakeOffenseControl();
    RMTestGoal& raid = MakeGoal(RMAIGoal::GoalRaid);
    // The link must lead to a live goal, as it stands for a raid already under way against this
    // node.
    node.raider = raid.GetSelf();
    Run(manager, node, answer);
    EXPECT_EQ(2, answer);
    EXPECT_EQ(Target::StatusIdle, target.status);
}

// Spare brigades: a city of income 0 holds a fighter, a worker, a general, a catapult, a ship,
// a scripted fighter and a fighter of a task force.
struct SpareCase
{
    const char* name;
    int32_t kind;
    // The expected ids in the order in which the brigades were put into the city; the comparison
    // covers the order as well as the members.
    std::vector<uint32_t> ids;
};

class RMAIDefenseTasksSpare : public RMAIDefenseTasksTest, public testing::WithParamInterface<SpareCase>
{
};

TEST_P(RMAIDefenseTasksSpare, ShouldOfferTheFreeLandBrigadesOfTheKind)
{
    const SpareCase& c = GetParam();
    RMCity& city = CityOf(Own, 500);
    // Sets the owner before the brigade is put into the city and returns the brigade, so a call
    // can go straight on to change its type or flags.
    const auto hold = [this, &city](RMBrigade& brigade) -> RMBrigade&
    {
        brigade.faction = Own;
        Hold(city, brigade);
        return brigade;
    };
    hold(Melee(20));
    hold(Worker(21));
    // A general who fights.
    TypeOf(hold(General(22))).consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
    // The catapult is expected among the fighters. The ship after it is in no row, as only land
    // brigades are offered.
    hold(Catapult(23));
    hold(Ship(24));
    // A fighter like number 20 in all but the flag, so its absence from the rows comes from being
    // scripted.
    hold(Melee(25)).SetFlags(RMWorldObject::FlagScripted);
    RMBrigade& busy = hold(Melee(26));
    // Must happen before the brigades are collected: membership in a task force is what makes this
    // fighter unavailable.
    Computer().MakeTaskForce(L"", std::list<RMBrigade*>{&busy}, VX5Vector());
    Manager& manager = MakeManager();
    const RMAIGoal::Reinforcement spare = manager.CollectSpareBrigades(city, c.kind, 0);
    std::vector<uint32_t> ids;
    for (const auto& link : spare.brigades)
        ids.push_back(link->GetID());
    EXPECT_EQ(c.ids, ids);
}

// Kinds 0 and 1 give the same fighters. Construction takes the plain fighter and the worker, but
// neither the fighting general nor the catapult. An unknown kind gives an empty list and no error.
INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseTasksSpare,
                         testing::Values(SpareCase{"Fighters", 1, {20, 22, 23}}, SpareCase{"FightersToo", 0, {20, 22, 23}},
                                         SpareCase{"Workers", 2, {21}}, SpareCase{"Construction", 3, {20, 21}},
                                         SpareCase{"Unknown", 5, {}}),
                         [](const testing::TestParamInfo<SpareCase>& info) { return std::string(info.param.name); });

// Base scores, the target 30 away from the base.
struct BaseCase
{
    const char* name;
    int32_t task;
    int32_t baseOwner;
    // The task put on the base's own record; a base that is itself under defense may be barred
    // from helping elsewhere.
    int32_t baseTask;
    bool unbuiltFort;
    float score;
};

class RMAIDefenseTasksBase : public RMAIDefenseTasksTest, public testing::WithParamInterface<BaseCase>
{
};

TEST_P(RMAIDefenseTasksBase, ShouldScoreTheBaseByTheTaskAndTheDistance)
{
    const BaseCase& c = GetParam();
    Manager& manager = MakeManager();
    RMEntityFort& target = FortOf(Player, 600);
    // The unbuilt base is a fort made with 0.5 as its last argument, placed where the city would
    // stand, so the distance is the same in every row.
    RMCmdObject& base = c.unbuiltFort ? static_cast<RMCmdObject&>(FortOf(c.baseOwner, 601, VX5Vector(30.0f, 0.0f), 0.5f))
                                      : CityOf(c.baseOwner, 500, VX5Vector(30.0f, 0.0f));
    Target& record = Task(manager, target, c.task);
    // The base needs a record too, even with no task, since its own task takes part in the score.
    Task(manager, base, c.baseTask);
    manager.RefreshPOIPositions();
    EXPECT_FLOAT_EQ(c.score, manager.EvaluateBase(record, POIOf(manager, base)));
}

// The plain score is 1000 - 30 = 970, and a foreign base gets 15 less for a capture. A base under
// defense keeps its full score for a defense, gets 0 for a capture and -1 for entering. Entering
// also gives -1 when the base has neither workers nor money.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTasksBase,
    testing::Values(BaseCase{"Defend", Target::TaskDefend, 2, Target::TaskNone, false, 970.0f},
                    BaseCase{"DefendFromADefendedBase", Target::TaskDefend, 2, Target::TaskDefend, false, 970.0f},
                    BaseCase{"UnbuiltFort", Target::TaskDefend, 2, Target::TaskNone, true, 0.0f},
                    BaseCase{"CaptureFromOwnBase", Target::TaskCapture, 2, Target::TaskNone, false, 970.0f},
                    BaseCase{"CaptureFromForeignBase", Target::TaskCapture, 1, Target::TaskNone, false, 955.0f},
                    BaseCase{"CaptureFromADefendedBase", Target::TaskCapture, 2, Target::TaskDefend, false, 0.0f},
                    BaseCase{"EnterWithoutWorkersOrMoney", Target::TaskEnter, 2, Target::TaskNone, false, -1.0f},
                    BaseCase{"EnterFromADefendedBase", Target::TaskEnter, 2, Target::TaskDefend, false, -1.0f},
                    BaseCase{"TradeRouteWithoutAnchor", Target::TaskTradeRoute, 2, Target::TaskNone, false, 0.0f}),
    [](const testing::TestParamInfo<BaseCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseTasksTest, ShouldEnterFromABaseWithSpareWorkers)
{
    Manager& manager = MakeManager();
    RMEntityFort& target = FortOf(Own, 600);
    RMCity& base = CityOf(Own, 500, VX5Vector(30.0f, 0.0f));
    RMBrigade& worker = Worker(20);
    worker.faction = Own;
    // This one worker is the difference from the row that scores -1: with it the base gets the
    // plain 1000 - 30 = 970. It must belong to the faction and be held by the base to count as
    // spare.
    Hold(base, worker);
    Target& record = Task(manager, target, Target::TaskEnter);
    const RMAIGoal::POILink basePOI = BasePOI(manager, base);
    manager.RefreshPOIPositions();
    EXPECT_FLOAT_EQ(970.0f, manager.EvaluateBase(record, basePOI));
}

TEST_F(RMAIDefenseTasksTest, ShouldTakeTheFirstOfEqualBasesAndNeverOneScoringZero)
{
    Manager& manager = MakeManager();
    RMEntityFort& target = FortOf(Player, 600);
    // Chosen so that the distance uses up the whole score: 1000 - 1000 = 0.
    RMCity& far = CityOf(Own, 500, VX5Vector(1000.0f, 0.0f));
    const auto [first, second] = EqualBases();
    // Much nearer than the equal pair, so distance alone would favor it. It is passed over because
    // the faction does not hold it.
    RMCity& foreign = CityOf(Nobody, 503, VX5Vector(1.0f, 0.0f));
    OfferBases(manager, target, {&far, first, second, &foreign});
    EXPECT_EQ(first, BestCaptureBase(manager, target));

    // Only the base a thousand away is left: it scores exactly 0 and is not taken.
    target.bases.clear();
    GiveBase(target, far);
    EXPECT_EQ(nullptr, BestCaptureBase(manager, target));
}

// The bases come from the map file, walked by id: not the objects that work on the target, nor a
// base that is gone or that another faction holds.
TEST_F(RMAIDefenseTasksTest, ShouldChooseAmongTheBasesTheMapGivesInIdOrder)
{
    Manager& manager = MakeManager();
    RMEntityFort& target = FortOf(Player, 600);
    // Would win by distance, 1 against 20, if objects working on the target counted. It also gets
    // its point with the manager, so a missing point cannot be the reason it is passed over.
    RMCity& working = CityOf(Own, 499, VX5Vector(1.0f, 0.0f));
    target.linkedObjects.push_back(Link(working));
    BasePOI(manager, working);
    // The second is named first; the nearest bases are another faction's, and one whose object is gone.
    const auto [first, second] = EqualBases();
    RMCity& foreign = CityOf(Player, 503, VX5Vector(1.0f, 0.0f));
    RMCity& gone = CityOf(Own, 504, VX5Vector(2.0f, 0.0f));
    OfferBases(manager, target, {second, first, &foreign, &gone});
    // Done after the bases are offered, as that call would write the live link back. The entry and
    // the manager's point remain; just the link in the map's entry is empty.
    target.bases[gone.GetID()] = RMCmdObject::Base{1.0f, RMCmdObject::Link()};
    EXPECT_EQ(first, BestCaptureBase(manager, target));

    // Without bases from the map there is none, whoever works on the target.
    target.bases.clear();
    EXPECT_EQ(nullptr, BestCaptureBase(manager, target));
}

TEST_F(RMAIDefenseTasksTest, ShouldRefuseARaidTaskOnAPointThatIsNoRaidNode)
{
    Manager& manager = MakeManager();
    // Without the token a raid evaluation ends early with a score of 0, as the raid rows below
    // show, and would never reach the check of the node.
    manager.TakeOffenseControl();
    RMEntityFort& fort = FortOf(Player, 600);
    RMCity& base = CityOf(Own, 500);
    Target& record = Task(manager, fort, Target::TaskRaid);
    const RMAIGoal::POILink basePOI = BasePOI(manager, base);
    EXPECT_EQ(L"Error raid task assigned to non-raid POI.",
              ThrownMessage([&] { manager.EvaluateBase(record, basePOI); }));
}

struct RaidCase
{
    const char* name;
    // At 20 the reach term is 50 x (100 - 20) / 100 = 40, for a total of 215. At exactly 100 the
    // base is out of reach: the score is 0, not the 175 that the other two terms would still give.
    float distance;
    bool token;
    int32_t baseTask;
    float score;
    // How many debugger lines the evaluation writes, which shows how far it went: 0 when token or
    // base task rules the raid out beforehand, 1 when the distance does, 5 when it is scored in
    // full.
    size_t lines;
};

class RMAIDefenseTasksRaid : public RMAIDefenseTasksTest, public testing::WithParamInterface<RaidCase>
{
};

TEST_P(RMAIDefenseTasksRaid, ShouldScoreALandRaidBaseWithinReach)
{
    const RaidCase& c = GetParam();
    Manager& manager = MakeManager();
    if (c.token)
        manager.TakeOffenseControl();
    RMRaidNode& node = RaidNode(800);
    RMCity& base = CityOf(Own, 500, VX5Vector(c.distance, 0.0f));
    // Supplies and the garrison below are what lift the food and force terms; the test of the
    // written lines leaves both out and ends at -1.
    base.cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
    Garrison(base, 20);
    Target& record = Task(manager, node, Target::TaskRaid);
    const RMAIGoal::POILink basePOI = BasePOI(manager, base);
    POIOf(manager, base)->GetTargetData(false)->task = c.baseTask;
    manager.RefreshPOIPositions();
    // Counted after the whole setup, so lines written while the world is built do not enter the
    // result.
    const size_t before = DebugOutput().Lines().size();
    EXPECT_FLOAT_EQ(c.score, manager.EvaluateBase(record, basePOI));
    EXPECT_EQ(c.lines, LinesSince(before).size());
}

// No threat, no food needed, and a garrison fighter of threat 10 to spare: the force term is
// its full 100, the food term its full 75, the reach term 50 x (100 - d) / 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTasksRaid,
    testing::Values(RaidCase{"Near", 20.0f, true, Target::TaskNone, 100.0f + 75.0f + 40.0f, 5},
                    RaidCase{"ExactlyAtTheReach", 100.0f, true, Target::TaskNone, 0.0f, 1},
                    RaidCase{"WithoutToken", 20.0f, false, Target::TaskNone, 0.0f, 0},
                    RaidCase{"DefendedBase", 20.0f, true, Target::TaskDefend, 0.0f, 0}),
    [](const testing::TestParamInfo<RaidCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseTasksTest, ShouldWriteTheLinesOfOneLandRaidEvaluationInOrder)
{
    Manager& manager = MakeManager();
    manager.TakeOffenseControl();
    RMRaidNode& node = RaidNode(800);
    RMCity& base = CityOf(Own, 500, VX5Vector(20.0f, 0.0f));
    Target& record = Task(manager, node, Target::TaskRaid);
    const RMAIGoal::POILink basePOI = BasePOI(manager, base);
    manager.RefreshPOIPositions();
    const size_t before = DebugOutput().Lines().size();
    // Nothing to spare and no money to buy a force with.
    EXPECT_FLOAT_EQ(-1.0f, manager.EvaluateBase(record, basePOI));
    // Taken from the city itself, so the expected line does not depend on how the fixture names
    // it. The evaluation ends after the fourth line, the one on forces, and so lacks the fifth of
    // a full score.
    const std::string name = VX5ToNarrow(base.GetDisplayName().Expand());
    EXPECT_EQ((std::vector<std::string>{"Evaluating raid base. Node: 800, Base: 500, " + name + "\n",
                                        "\tLand Raid. Dist: 20.00\n",
                                        "\tTravel Time: 4.00, Min Food 0.00, Base Food: 0.00\n",
                                        "\tAvailable Forces: 0.00, ThreatToPurchase: 10.00, Budget: 0/0, Pop: 0/0\n"}),
              LinesSince(before));
}
} // namespace

namespace
{
// The line of a raid evaluation that starts so; empty when there is none.
std::string LineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    // Returns the first match. The start must include the leading tab, as the lines are compared
    // from their first character.
    for (const std::string& line : lines)
        if (line.starts_with(start))
            return line;
    return {};
}

struct RememberedThreatCase
{
    const char* name;
    float lastThreat;
    float daysSinceRaid;
    // The node's own threat that the remembered one stands for.
    float asOwnThreat;
};

class RMAIDefenseTasksRememberedThreat : public RMAIDefenseTasksTest,
                                         public testing::WithParamInterface<RememberedThreatCase>
{
protected:
    // The purchase line of one raid evaluation of the node from the base.
    std::string PurchaseLine(Manager& manager, RMRaidNode& node, const RMAIGoal::POILink& base)
    {
        // The node gets its record on the first call, so the same helper serves for any node of
        // the test.
        Target& record = Task(manager, node, Target::TaskRaid);
        manager.RefreshPOIPositions();
        // Counted anew on each call, so the second node's line cannot be mistaken for the first
        // one's.
        const size_t before = DebugOutput().Lines().size();
        // The score is dropped: the line of forces shows the threat to be bought against, and that
        // is what the test compares.
        manager.EvaluateBase(record, base);
        return LineStarting(LinesSince(before), "\tAvailable Forces: ");
    }
};

// A raid weighs the threat its last raid met, fading over 60 days, where it is above the node's own.
TEST_P(RMAIDefenseTasksRememberedThreat, ShouldWeighTheThreatTheLastRaidMet)
{
    const RememberedThreatCase& c = GetParam();
    // Late enough that a raid 60 days back still falls on a positive day, 40.
    SetDay(100.0f);
    Manager& manager = MakeManager();
    manager.TakeOffenseControl();
    RMCity& city = CityOf(Own, 500, VX5Vector(20.0f, 0.0f));
    const RMAIGoal::POILink base = BasePOI(manager, city);
    RMRaidNode& remembered = RaidNode(800);
    remembered.SetLastThreat(c.lastThreat);
    remembered.SetLastRaid(100.0f - c.daysSinceRaid);
    // The yardstick: this node has no raid set in its memory and carries the expected faded threat
    // as its own. Both nodes are evaluated from the same base.
    RMRaidNode& plain = RaidNode(801);
    plain.raidThreat = c.asOwnThreat;
    const std::string withMemory = PurchaseLine(manager, remembered, base);
    // Guards the comparison below: two missing lines would both be empty and pass as equal. The
    // compared line holds no node id, so nodes 800 and 801 can give the same text.
    EXPECT_FALSE(withMemory.empty());
    EXPECT_EQ(PurchaseLine(manager, plain, base), withMemory);
}

// The threat fades in a straight line: 40 x (1 - 30 / 60) = 20 after half the time and 0 after 60
// days.
INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseTasksRememberedThreat,
                         testing::Values(RememberedThreatCase{"Fresh", 40.0f, 0.0f, 40.0f},
                                         RememberedThreatCase{"HalfFaded", 40.0f, 30.0f, 20.0f},
                                         RememberedThreatCase{"Forgotten", 40.0f, 60.0f, 0.0f}),
                         [](const testing::TestParamInfo<RememberedThreatCase>& info)
                         { return std::string(info.param.name); });

// A raid goes by ship when all three conditions hold. Each row after the first takes one of them
// away and must fall back to a land raid.
struct SeaAccessCase
{
    const char* name;
    // 0 stands for a node without a landing region.
    uint32_t landingRegion;
    bool shipwrights;
    bool coastal;
    bool amphibious;
};

class RMAIDefenseTasksSeaAccess : public RMAIDefenseTasksTest,
                                  public testing::WithParamInterface<SeaAccessCase>
{
};

// A node with a landing region on a shore is reached by sea: a shipbuilding faction raids it from a
// coastal city over the water.
TEST_P(RMAIDefenseTasksSeaAccess, ShouldRaidByShipANodeWithALandingFromACoastalCity)
{
    const SeaAccessCase& c = GetParam();
    if (c.shipwrights)
        DefineFactionType("Shipwrights",
                          "<article>Command_AI</article><canbuildtriremes>1</canbuildtriremes>");
    // The type must be defined before a faction of that name is added. The other rows use the
    // fixture's computer faction, which does not build the ships.
    RMEntityFaction& faction = c.shipwrights ? AddFaction("Shipwrights") : Computer();
    // Built by hand, because the manager has to belong to the faction chosen above, and then made
    // known to that faction.
    auto* manager = new Manager(&faction);
    faction.SetDefenseManager(manager->GetSelf());
    manager->TakeOffenseControl();
    RMRaidNode& node = RaidNode(800);
    node.landingRegionId = c.landingRegion;
    // The city must belong to the acting faction, whose index is not fixed here, so it is read
    // from the faction.
    RMCity& base = CityOf(static_cast<int32_t>(faction.GetIndex()), 500, VX5Vector(20.0f, 0.0f));
    base.SetCoastal(c.coastal);
    Target& record = Task(*manager, node, Target::TaskRaid);
    const RMAIGoal::POILink basePOI = BasePOI(*manager, base);
    manager->RefreshPOIPositions();
    const size_t before = DebugOutput().Lines().size();
    manager->EvaluateBase(record, basePOI);
    const std::vector<std::string> lines = LinesSince(before);
    // Ends the test before the second line is read if the evaluation stopped early.
    ASSERT_GE(lines.size(), 2u);
    // The sea line is compared by its beginning, since what follows the season is left open. The
    // land line is compared whole, and exactly one of the two must be present.
    EXPECT_EQ(c.amphibious, lines[1].starts_with("\tAmphibious Raid. Dist: 20.00, Season ")) << lines[1];
    EXPECT_EQ(!c.amphibious, lines[1] == "\tLand Raid. Dist: 20.00\n") << lines[1];
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseTasksSeaAccess,
                         testing::Values(SeaAccessCase{"ByShip", 7, true, true, true},
                                         SeaAccessCase{"NoLanding", 0, true, true, false},
                                         SeaAccessCase{"NoShipwrights", 7, false, true, false},
                                         SeaAccessCase{"InlandBase", 7, true, false, false}),
                         [](const testing::TestParamInfo<SeaAccessCase>& info)
                         { return std::string(info.param.name); });
} // namespace
