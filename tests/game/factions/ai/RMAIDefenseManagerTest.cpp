// Tests of the defense manager: its kind, its staged pass on the game clock, the budget and recruit check with the relief it runs, the offense-control token and the shared state, loading, and its debug texts.
#include "game/factions/ai/RMAIDefenseFixture.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/ThrownMessage.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Manager = RMAIGoalDefenseManager;
using Target = RMAIGoalDefenseManager::POITargetData;

// The tests share one world in which the Wardens, faction index 2, are the computer faction. They
// call Think frame by frame and read the stage between frames. The numbers in their tables are
// stages: 0 waits, 3 to 5 form the offense pass, 6 is the ranking of the budget relief, and 8 and
// 9 belong to the recruit relief.
class RMAIDefenseManagerTest : public RMAIDefenseWorld
{
protected:
    // The manager has seeded its (empty) search and waits on the clock.
    Manager& SettledManager()
    {
        // Settle has to follow the creation, because a new manager reports NeedsSeeding. A Think
        // on an unsettled manager would not show the clock conditions that the callers are after.
        Manager& manager = MakeManager();
        Settle(manager);
        return manager;
    }
    // The Wardens pay that much a day for a brigade and earn that much from elsewhere.
    void Books(int32_t expenses, int32_t income)
    {
        // The price sits in the constants of the brigade's type, not in the brigade itself. The id
        // is 900 plus a running number, so that a second call in one test does not reuse an id.
        BrigadeOf(Own, 900 + m_bookBrigades, VX5Vector(), 1).GetType()->consts[RMBrigadeType::ConstCostPerDay] =
            static_cast<float>(expenses);
        ++m_bookBrigades;
        // The recount comes after both the brigade and the income are in, because tests read the
        // daily totals right after Books.
        Computer().AddBaseIncome(income);
        Recount();
    }
    // A fort of the Wardens with a target record whose relief score is that value: the armed count
    // and garrison units are set so that only the garrison threat differs.
    Target& RankedFort(Manager& manager, uint32_t id, float score)
    {
        // With an interior exposure one armed brigade is the minimum, so the term for surplus
        // brigades is 20 x (1 - 1) = 0. Threat and garrison units stay at zero in a new record,
        // which leaves the garrison threat as the whole score. Changing the armed count or the
        // exposure here would shift every expected rank value.
        RMEntityFort& fort = FortOf(Own, id);
        Target& target = TargetOf(manager, fort);
        target.armedBrigades = 1;
        target.exposure = Target::ExposureInterior;
        target.garrisonThreat = score;
        return target;
    }
    uint32_t m_bookBrigades = 0;
};

TEST_F(RMAIDefenseManagerTest, ShouldBeTheStrategicKindThatNeverPlansOrEnds)
{
    Manager& manager = MakeManager();
    EXPECT_EQ(RMAIGoal::GoalDefenseManager, manager.GetGoalType());
    EXPECT_TRUE(manager.IsAvailable(nullptr));
    EXPECT_FALSE(manager.IsPlanComplete());
    EXPECT_FALSE(manager.IsPlanning());
    EXPECT_TRUE(manager.NeedsSeeding());
    // The stage is moved off the waiting one first, as otherwise the reset would have nothing to
    // show.
    manager.SetStage(Manager::StageGoals);
    manager.ResetPlanStage();
    EXPECT_EQ(Manager::StageWait, manager.GetStage());
}

// One moment on the game clock and the stage that a single Think has to reach from the waiting
// stage. The flag overBudget gives the faction expenses without income, so that a budget check
// that is due has something to relieve.
struct ClockCase
{
    const char* name;
    RMGame::GamePhase phase;
    float day;
    bool overBudget;
    int32_t stage;
};

class RMAIDefenseManagerClock : public RMAIDefenseManagerTest, public testing::WithParamInterface<ClockCase>
{
};

TEST_P(RMAIDefenseManagerClock, ShouldStartThePassOrTheCheckOnlyWhenTheirTimeHasCome)
{
    const ClockCase& c = GetParam();
    // Expenses of 100 carry a margin of 5, and 105 against an income of 0 is over budget. The
    // books are made before the manager settles, so the first Think after the clock moves already
    // meets them.
    if (c.overBudget)
        Books(100, 0);
    Manager& manager = SettledManager();
    ASSERT_EQ(Manager::StageWait, manager.GetStage());
    // Phase and day change after the manager has settled. The Think below is thus the first one
    // that can see the pass or the check as due.
    Game().SetGamePhase(c.phase);
    SetDay(c.day);
    manager.Think(0.0f);
    EXPECT_EQ(c.stage, manager.GetStage());
}

// Both intervals count from day 0 and must be exceeded, not just reached: 0.5 starts nothing and
// 0.51 starts the pass, 6.0 starts nothing and 6.01 starts the check. The check cases use the
// Prelude, where no pass can start and hide the check. In the last case both are due and stage 3
// shows that the pass wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseManagerClock,
    testing::Values(ClockCase{"NoPassBeforeTheFourthPhase", RMGame::GamePhase::Prelude, 0.6f, false, 0},
                    ClockCase{"NoPassAfterExactlyHalfADay", RMGame::GamePhase::FirstLeader, 0.5f, false, 0},
                    ClockCase{"PassAfterMoreThanHalfADay", RMGame::GamePhase::FirstLeader, 0.51f, false, 3},
                    ClockCase{"CheckInAnEarlyPhaseAfterSixDays", RMGame::GamePhase::Prelude, 6.01f, true, 6},
                    ClockCase{"NoCheckAfterExactlySixDays", RMGame::GamePhase::Prelude, 6.0f, true, 0},
                    ClockCase{"ThePassGoesBeforeTheCheck", RMGame::GamePhase::Game, 6.01f, true, 3}),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseManagerTest, ShouldRunThePassThroughItsStagesAndGiveTheTokenBack)
{
    Manager& manager = SettledManager();
    // No phase is set here, so this relies on the world starting in a phase that allows the pass.
    // One day is more than the half day required.
    SetDay(1.0f);
    std::vector<int32_t> stages;
    // Each Think moves on by one stage, so the fourth frame is the one that returns to waiting.
    for (int frame = 0; frame < 4; ++frame)
    {
        manager.Think(0.0f);
        stages.push_back(manager.GetStage());
    }
    EXPECT_EQ((std::vector<int32_t>{3, 4, 5, 0}), stages);
    // The day of the pass is kept, since the next pass is timed from it. A holder of 0 means that
    // nobody has the token, and the two debug lines show that it was taken and released in
    // between, not left untouched.
    EXPECT_FLOAT_EQ(1.0f, manager.GetLastOffensePassDay());
    EXPECT_EQ(0, Manager::GetOffenseControlHolder());
    EXPECT_EQ((std::vector<std::string>{"Faction 2 has offense control.\n", "Faction 2 has released offense control.\n"}),
              DebugOutput().Lines());
}

// The margin is a whole-number division by 20 with a cap of 40. So 19 gives 0, 799 gives 39, and
// 900 would give 45 but is cut to 40; the cap is reached from 800 on.
struct MarginCase
{
    int32_t expenses;
    int32_t margin;
};

class RMAIDefenseManagerMargin : public RMAIDefenseManagerTest, public testing::WithParamInterface<MarginCase>
{
};

TEST_P(RMAIDefenseManagerMargin, ShouldKeepATwentiethOfTheExpensesUpToForty)
{
    EXPECT_EQ(GetParam().margin, Manager::BudgetMargin(GetParam().expenses));
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseManagerMargin,
                         testing::Values(MarginCase{0, 0}, MarginCase{19, 0}, MarginCase{100, 5}, MarginCase{799, 39},
                                         MarginCase{900, 40}, MarginCase{5000, 40}));

// Expenses and income on either side of the limit. With 900 the margin is 40, so the limit is 940:
// an income of 940 still holds and 939 starts the relief.
struct BudgetCase
{
    const char* name;
    int32_t expenses;
    int32_t income;
    int32_t stage;
};

class RMAIDefenseManagerBudget : public RMAIDefenseManagerTest, public testing::WithParamInterface<BudgetCase>
{
};

TEST_P(RMAIDefenseManagerBudget, ShouldStartTheBudgetReliefWhenExpensesAndMarginExceedTheIncome)
{
    const BudgetCase& c = GetParam();
    Books(c.expenses, c.income);
    // These guard the setup: if the recounted totals were different from the table's, the stage
    // below would be decided by other numbers than the row shows.
    ASSERT_EQ(c.expenses, Computer().GetDailyExpenses());
    ASSERT_EQ(c.income, Computer().GetDailyIncome());
    Manager& manager = SettledManager();
    // In the Prelude the offense pass cannot start. It would otherwise go before the check, since
    // on day 7 both are due.
    Game().SetGamePhase(RMGame::GamePhase::Prelude);
    SetDay(7.0f);
    manager.Think(0.0f);
    EXPECT_EQ(c.stage, manager.GetStage());
    // The day is recorded in both rows, also where the budget holds. A check that finds nothing to
    // do therefore still uses up its turn, and the next one has to wait out the interval again.
    EXPECT_FLOAT_EQ(7.0f, manager.GetLastBudgetCheckDay());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseManagerBudget,
                         testing::Values(BudgetCase{"IncomeEqualToExpensesAndMargin", 900, 940, 0},
                                         BudgetCase{"IncomeOneBelow", 900, 939, 6}),
                         [](const testing::TestParamInfo<BudgetCase>& info) { return std::string(info.param.name); });

// A city of the Wardens whose population gives the home pool its capacity, holding brigades that
// use the pool's points.
class RMAIDefenseManagerRecruits : public RMAIDefenseManagerTest
{
protected:
    // Drives one whole relief and records the stage after each frame. The manager begins in the
    // waiting stage, so the first frame must run unconditionally; after that the loop stops when
    // the waiting stage is back, which makes 0 the last entry. The limit of ten frames keeps a
    // relief that does not end from hanging the test.
    void Run(Manager& manager)
    {
        Game().SetGamePhase(RMGame::GamePhase::Prelude);
        SetDay(7.0f);
        for (int frame = 0; frame < 10 && (frame == 0 || manager.GetStage() != Manager::StageWait); ++frame)
        {
            manager.Think(0.0f);
            stages.push_back(manager.GetStage());
        }
    }
    std::vector<int32_t> stages;
};

TEST_F(RMAIDefenseManagerRecruits, ShouldRankButNotDisbandWhileThePoolIsNotOverdrawn)
{
    // The population of 11 becomes a capacity of 11 recruits. The last argument of each Garrison
    // call is the brigade's points, here 6 + 4 = 10, and the daily cost before it is zero, so that
    // the gold budget does not start its own relief first.
    RMCity& city = CityOf(Own, 500);
    city.SetPopulation(11);
    RMBrigade& first = Garrison(city, 11, 10, 0.0f, 6);
    RMBrigade& second = Garrison(city, 12, 10, 0.0f, 4);
    Recount();
    ASSERT_EQ(11u, Computer().GetHomeRecruitCapacity());
    ASSERT_EQ(10u, Computer().GetHomeRecruitsUsed());
    Manager& manager = MakeManager();
    // The garrison must be in the target's record before the ranking, because a record without
    // armed brigades is left out of the relief list.
    manager.UpdateGarrison(TargetOf(manager, city));
    Settle(manager);
    Run(manager);
    // With 10 of 11 points used the relief does start, yet it ends without a loss. Starting and
    // disbanding thus have different conditions: a pool that is nearly full is enough to rank the
    // garrisons, but a brigade goes only when the pool is overdrawn.
    EXPECT_EQ((std::vector<int32_t>{8, 9, 0}), stages);
    EXPECT_EQ(&first, Computer().FindBrigade(11));
    EXPECT_EQ(&second, Computer().FindBrigade(12));
}

TEST_F(RMAIDefenseManagerRecruits, ShouldDisbandTheCostliestBrigadesUntilThePoolFits)
{
    RMCity& city = CityOf(Own, 500);
    city.SetPopulation(11);
    // The points are 3 + 6 + 5 = 14 against a capacity of 11. The costliest brigade is neither the
    // first nor the last to be added, so picking by order would take the wrong one. Dropping the
    // brigade with 3 would bring the pool to 11 as well, so the test tells the choice of the
    // costliest apart from the choice of the smallest that helps.
    Garrison(city, 11, 10, 0.0f, 3);
    Garrison(city, 12, 10, 0.0f, 6);
    Garrison(city, 13, 10, 0.0f, 5);
    Recount();
    ASSERT_EQ(14u, Computer().GetHomeRecruitsUsed());
    Manager& manager = MakeManager();
    manager.UpdateGarrison(TargetOf(manager, city));
    Settle(manager);
    Run(manager);
    EXPECT_EQ((std::vector<int32_t>{8, 9, 0}), stages);
    // The one with six points goes and the pool fits: the others stay.
    EXPECT_EQ(nullptr, Computer().FindBrigade(12));
    EXPECT_NE(nullptr, Computer().FindBrigade(11));
    EXPECT_NE(nullptr, Computer().FindBrigade(13));
    // 14 - 6 = 8, and 8 is within the capacity of 11, so the relief stops after one brigade
    // although others are still in the list.
    EXPECT_EQ(8u, Computer().GetHomeRecruitsUsed());
}

TEST_F(RMAIDefenseManagerTest, ShouldDisbandForGoldUntilTheBudgetHoldsWithTheMarginTakenOnce)
{
    // Expenses of 50 + 30 = 80 have a margin of 4, so 84 stands against an income of 60 and 24
    // must be saved. Either brigade would cover that alone, but the dearer one goes first. That
    // leaves expenses of 30, well below the income, so the cheaper brigade stays.
    RMEntityFort& fort = FortOf(Own, 600);
    Garrison(fort, 11, 10, 50.0f);
    Garrison(fort, 12, 10, 30.0f);
    Computer().AddBaseIncome(60);
    Recount();
    ASSERT_EQ(80, Computer().GetDailyExpenses());
    Manager& manager = MakeManager();
    manager.UpdateGarrison(TargetOf(manager, fort));
    Settle(manager);
    Game().SetGamePhase(RMGame::GamePhase::Prelude);
    SetDay(7.0f);
    // The check, the ranking and the relief are spread over frames. Four are enough to be back in
    // the waiting stage, and the check's recorded day keeps a new one from starting at once.
    for (int frame = 0; frame < 4; ++frame)
        manager.Think(0.0f);
    EXPECT_EQ(Manager::StageWait, manager.GetStage());
    EXPECT_EQ(nullptr, Computer().FindBrigade(11));
    EXPECT_NE(nullptr, Computer().FindBrigade(12));
}

TEST_F(RMAIDefenseManagerTest, ShouldRankTheGarrisonsHighestFirstWithANewEntryBeforeEqualOnes)
{
    // Expenses of 10 have a margin of 0, as 10 / 20 rounds down, but with no income they are still
    // over budget. This is the smallest setup that brings the manager to the ranking.
    Books(10, 0);
    Manager& manager = MakeManager();
    // The forts are added in the order of their ids. Forts 601 and 602 tie at 5, so their order in
    // the list shows where an equal score is inserted.
    RankedFort(manager, 601, 5.0f);
    RankedFort(manager, 602, 5.0f);
    RankedFort(manager, 603, 9.0f);
    RankedFort(manager, 604, 1.0f);
    // A fort without armed brigades is no garrison to relieve.
    RankedFort(manager, 605, 50.0f).armedBrigades = 0;
    // Settling comes after the forts have their records, so that the manager is back in the
    // waiting stage with all five targets known when the clock moves.
    Settle(manager);
    Game().SetGamePhase(RMGame::GamePhase::Prelude);
    SetDay(7.0f);
    manager.Think(0.0f);
    ASSERT_EQ(Manager::StageRankBudget, manager.GetStage());
    // Five points a frame: the five forts in one.
    manager.Think(0.0f);
    ASSERT_EQ(Manager::StageReliefBudget, manager.GetStage());
    // The list is copied into pairs of id and score because its entries hold links to points,
    // which would be awkward to compare and to print on a failure.
    std::vector<std::pair<uint32_t, float>> ranked;
    for (const auto& [score, poi] : manager.GetReliefList())
        ranked.emplace_back(poi->GetObject()->GetID(), score);
    // Score: garrison threat - 1.0 x threat + 0.1 x (units - 0) + 20 x (armed 1 - minimum 1).
    EXPECT_EQ((std::vector<std::pair<uint32_t, float>>{{603, 9.0f}, {602, 5.0f}, {601, 5.0f}, {604, 1.0f}}), ranked);
}

// The Rivals are a second computer faction (index 3) with a manager of their own.
class RMAIDefenseManagerToken : public RMAIDefenseManagerTest
{
protected:
    // Creates the manager and registers it as the faction's defense manager. Nothing here deletes
    // it: a goal is among its faction's goals and goes with RemoveGoal, as the tests below do.
    Manager& RivalManager()
    {
        auto* manager = new Manager(&AddFaction("Rivals"));
        manager->GetFaction()->SetDefenseManager(manager->GetSelf());
        return *manager;
    }
};

TEST_F(RMAIDefenseManagerToken, ShouldQueueOnlyTheComputerFactionsFromIndexTwo)
{
    // Index 0 stands for nobody and 1 for the player, so in the plain world faction 2 is the one
    // that can be queued. Shuffling fills the queue but gives the token to nobody.
    Manager::ShuffleOffenseOrder(Game());
    EXPECT_EQ((std::deque<int32_t>{2}), g_offenseControlQueue);
    EXPECT_EQ(0, Manager::GetOffenseControlHolder());
}

TEST_F(RMAIDefenseManagerToken, ShouldGiveTheTokenToTheFactionAtTheBackAndPassItOn)
{
    Manager& own = MakeManager();
    Manager& rival = RivalManager();
    // The order after the shuffle is random, so the test reads who is at the back and names the
    // two managers accordingly. Fixing one of them as first would make it fail at random.
    Manager::ShuffleOffenseOrder(Game());
    ASSERT_EQ(2u, g_offenseControlQueue.size());
    Manager& first = g_offenseControlQueue.back() == Own ? own : rival;
    Manager& second = &first == &own ? rival : own;
    const auto secondIndex = static_cast<int32_t>(second.GetFaction()->GetIndex());

    // The faction that is not at the back asks first. Its request is refused without a change to
    // the queue, and its release has no effect either, since it holds nothing.
    second.TakeOffenseControl();
    EXPECT_EQ(0, Manager::GetOffenseControlHolder());
    // Only the holder can give it back.
    second.ReleaseOffenseControl();
    EXPECT_EQ(2u, g_offenseControlQueue.size());

    first.TakeOffenseControl();
    EXPECT_EQ(static_cast<int32_t>(first.GetFaction()->GetIndex()), Manager::GetOffenseControlHolder());
    first.ReleaseOffenseControl();
    EXPECT_EQ(0, Manager::GetOffenseControlHolder());
    // Releasing removes the holder from the back of the queue, so the other faction is now at the
    // back and next in turn.
    EXPECT_EQ((std::deque<int32_t>{secondIndex}), g_offenseControlQueue);

    second.TakeOffenseControl();
    EXPECT_EQ(secondIndex, Manager::GetOffenseControlHolder());
    second.ReleaseOffenseControl();
    // The emptied queue is shuffled again at once.
    EXPECT_EQ(2u, g_offenseControlQueue.size());
    // Two lines for each of the two turns. The refused request and the release without the token
    // write nothing.
    EXPECT_EQ(4u, DebugOutput().Lines().size());
}

TEST_F(RMAIDefenseManagerToken, ShouldPassOverAFactionWhoseManagerIsGone)
{
    Manager& own = MakeManager();
    Manager& rival = RivalManager();
    // The queue is set by hand instead of shuffled, so that the faction without a manager is
    // surely at the back. An entry like this could not take or release the token itself and would
    // block the factions before it.
    g_offenseControlQueue = {Own, 3};
    rival.GetFaction()->RemoveGoal(rival.GetSelf());
    own.TakeOffenseControl();
    EXPECT_EQ(Own, Manager::GetOffenseControlHolder());
    // The stale entry is gone, while the holder's own entry stays until it releases the token.
    EXPECT_EQ((std::deque<int32_t>{Own}), g_offenseControlQueue);
}

TEST_F(RMAIDefenseManagerToken, ShouldStartAfreshWithANewGame)
{
    // No shuffle comes first: taking the token has to work from an empty queue as well.
    MakeManager().TakeOffenseControl();
    // The list only needs an entry that clearing can remove, so the manager's own link will do.
    // The queue, the holder, the offensives and the day are shared by all managers and are not
    // part of any one of them, so removing the goals would not reset them.
    Manager::GetPrimaryOffensives().push_back(Computer().GetDefenseManager());
    Manager::SetLastPrimaryOffenseDay(4.0f);
    ASSERT_EQ(Own, Manager::GetOffenseControlHolder());
    Game().ClearGame(false);
    EXPECT_TRUE(g_offenseControlQueue.empty());
    EXPECT_EQ(0, Manager::GetOffenseControlHolder());
    EXPECT_TRUE(Manager::GetPrimaryOffensives().empty());
    EXPECT_FLOAT_EQ(0.0f, Manager::GetLastPrimaryOffenseDay());
}

// A goal standing for a primary offensive, pressing while the test says.
class RMPressingGoal : public RMTestGoal
{
public:
    using RMTestGoal::RMTestGoal;
    bool WantsReinforcements() const override { return pressing; }
    bool pressing = true;
};

// Three ways for an entry to stand in the list: one still wants reinforcements, one no longer
// does, and one has been removed from its faction so that its link leads nowhere. The update must
// keep just the first.
TEST_F(RMAIDefenseManagerTest, ShouldPruneThePrimaryOffensivesAndHoldTheDelayWhileTheListIsFull)
{
    auto* pressing = new RMPressingGoal(&Computer(), {}, RMAIGoal::GoalOffense);
    auto* done = new RMPressingGoal(&Computer(), {}, RMAIGoal::GoalRaid);
    auto* gone = new RMPressingGoal(&Computer(), {}, RMAIGoal::GoalRaid);
    auto& offensives = Manager::GetPrimaryOffensives();
    for (RMAIGoal* goal : {static_cast<RMAIGoal*>(pressing), static_cast<RMAIGoal*>(done), static_cast<RMAIGoal*>(gone)})
        offensives.push_back(goal->GetSelf());
    done->pressing = false;
    Computer().RemoveGoal(gone->GetSelf());
    SetDay(12.0f);
    Manager::UpdateSharedState(Game());
    ASSERT_EQ(1u, offensives.size());
    EXPECT_EQ(pressing, offensives.front().Get());
    // The list held three entries on entry but one after pruning, and the day is unchanged. So the
    // pruning goes before the question whether the list is full, and finished offensives do not
    // prolong the delay.
    EXPECT_FLOAT_EQ(0.0f, Manager::GetLastPrimaryOffenseDay());

    auto* second = new RMPressingGoal(&Computer(), {}, RMAIGoal::GoalOffense);
    offensives.push_back(second->GetSelf());
    Manager::UpdateSharedState(Game());
    // With two live entries the list is full and the day is set to the current one, 12. As this
    // happens with each update while the list is full, the delay counts from the time when a place
    // becomes free.
    EXPECT_FLOAT_EQ(12.0f, Manager::GetLastPrimaryOffenseDay());
}

TEST_F(RMAIDefenseManagerTest, ShouldRefuseASecondManagerForOneFaction)
{
    VX5XMLTree element(L"aigoal");
    // The manager exists just to produce a saved element. It is removed again before the first
    // load, which would otherwise meet a faction that already has one.
    auto* saved = new Manager(&Computer());
    saved->Save(element);
    Computer().RemoveGoal(saved->GetSelf());
    Manager* first = Manager::Load(&Computer(), element);
    EXPECT_EQ(first, Computer().GetDefenseManager().Get());
    EXPECT_EQ(L"Error loading defense manager. Faction already has a defense manager.",
              ThrownMessage([&] { Manager::Load(&Computer(), element); }));
    // The refused load must leave no trace: the first manager is still registered, and the
    // faction's single goal shows that the second was not left among its goals.
    EXPECT_EQ(first, Computer().GetDefenseManager().Get());
    EXPECT_EQ(1u, Computer().GetGoals().size());
}

TEST_F(RMAIDefenseManagerTest, ShouldShowTheOffensivesAndTheTokenInTheOverview)
{
    Manager& manager = MakeManager();
    SetDay(3.0f);
    std::string text;
    // The same string is passed to each call and the expected text always starts afresh, so the
    // function replaces what was in it and does not append. Before the queue is filled there is no
    // faction line.
    EXPECT_EQ("Offense Goals: 0/2 3.00/5.00 (0)\n", Manager::GetDebugOverview(text, Game()));
    Manager::ShuffleOffenseOrder(Game());
    EXPECT_EQ("Offense Goals: 0/2 3.00/5.00 (0)\nCur Faction: Wardens \n", Manager::GetDebugOverview(text, Game()));
    manager.TakeOffenseControl();
    auto* offense = new RMPressingGoal(&Computer(), {}, RMAIGoal::GoalOffense);
    auto* gone = new RMPressingGoal(&Computer(), {}, RMAIGoal::GoalRaid);
    Manager::GetPrimaryOffensives().push_back(offense->GetSelf());
    Manager::GetPrimaryOffensives().push_back(gone->GetSelf());
    Computer().RemoveGoal(gone->GetSelf());
    // The count is 2 although one goal has been removed, because the overview reads the list as it
    // stands and does not prune it. The removed goal gets no line of its own. The mark (A) appears
    // once the faction at the back really holds the token.
    EXPECT_EQ("Offense Goals: 2/2 3.00/5.00 (0)\nCur Faction: Wardens (A)\n" + std::to_string(offense->GetId()) +
                  " Wardens offense\n",
              Manager::GetDebugOverview(text, Game()));
}

TEST_F(RMAIDefenseManagerTest, ShouldLabelEachTargetAboveTheGround)
{
    Manager& manager = MakeManager();
    RMEntityFort& fort = FortOf(Own, 600, VX5Vector(4.0f, 6.0f));
    // The values are all different from their defaults where the label shows them, so that a
    // swapped field would be noticed: T is the task, where 3 is construction, A the exposure,
    // where 2 is interior, followed by threat and garrison threat, units and armed brigades, and
    // the day of the last offense.
    Target& target = TargetOf(manager, fort);
    target.task = Target::TaskConstruct;
    target.garrisonThreat = 2.5f;
    target.garrisonUnits = 12;
    target.armedBrigades = 1;
    target.lastOffenseDay = 1.25f;
    // A point without a record has no label.
    manager.AddObjectPOI(Link(BrigadeOf(Player, 20)), false, nullptr, nullptr);
    RMAIDebugBuffers buffers;
    manager.DrawExtraDebug(buffers);
    ASSERT_EQ(1u, buffers.labels.size());
    EXPECT_EQ("T: 3, S: 2, A: 2, G: 0\n0.00 / 2.50\n12, 1\n1.25", buffers.labels[0].text);
    // The height is 3 above the terrain at the fort's own position, not 3 above zero. The label is
    // text alone, so no vertices are added.
    EXPECT_FLOAT_EQ(3.0f + Game().GetTerrainHeight(4.0f, 6.0f, false), buffers.labels[0].height);
    EXPECT_TRUE(buffers.vertices.empty());
}

// Wanted tells whether a brigade may become a point, and kept whether an existing point stays. The
// two differ for ships and blocked brigades, so each row states both. The last flag has a default,
// which lets most rows leave it out.
struct WantCase
{
    const char* name;
    int32_t side;
    uint32_t subclass;
    bool water;
    bool held;
    bool triremes;
    bool wanted;
    bool kept;
    bool blocked = false;
};

class RMAIDefenseManagerWants : public RMAIDefenseManagerTest, public testing::WithParamInterface<WantCase>
{
};

TEST_P(RMAIDefenseManagerWants, ShouldWatchOnlyFreeBrigadesOfThePlayerAndSheep)
{
    const WantCase& c = GetParam();
    // A faction whose type may build ships is a fourth one, named by the one article that the
    // world's string table holds.
    if (c.triremes)
        DefineFactionType("Shipwrights", "<article>Command_AI</article><canbuildtriremes>1</canbuildtriremes>");
    auto* manager = new Manager(c.triremes ? &AddFaction("Shipwrights") : &Computer());
    RMBrigade& brigade = BrigadeOf(c.side, 20);
    TypeOf(brigade).subclass = static_cast<int32_t>(c.subclass);
    TypeOf(brigade).waterunit = c.water;
    RMCity& city = CityOf(Nobody, 500);
    if (c.held)
        Hold(city, brigade);
    // Blocking is set last, after the brigade may have been put into the city, so that the row's
    // value is the one in force when the manager is asked.
    brigade.blocked = c.blocked ? 1 : 0;
    EXPECT_EQ(c.wanted, manager->WantsObjectPOI(Link(brigade)));
    // The point is added even when the manager does not want it. Otherwise the rows that are
    // unwanted but kept could not be tested.
    const RMAIGoal::POILink poi = manager->AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    EXPECT_EQ(c.kept, manager->KeepPOI(poi));
}

// A ship is kept once watched: only whether it may be watched depends on the ships.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseManagerWants,
    testing::Values(
        WantCase{"PlayerBrigade", 1, RMBrigadeType::SubclassNone, false, false, false, true, true},
        WantCase{"OtherFactionBrigade", 2, RMBrigadeType::SubclassNone, false, false, false, false, false},
        WantCase{"SheepOfNobody", 0, RMBrigadeType::SubclassSheep, false, false, false, true, true},
        WantCase{"HeldPlayerBrigade", 1, RMBrigadeType::SubclassNone, false, true, false, false, false},
        WantCase{"PlayerShipWithoutTriremes", 1, RMBrigadeType::SubclassTrireme, true, false, false, false, true},
        WantCase{"PlayerShipWithTriremes", 1, RMBrigadeType::SubclassTrireme, true, false, true, true, true},
        // One that may not be selected is not watched; once watched it is kept.
        WantCase{"BlockedPlayerBrigade", 1, RMBrigadeType::SubclassNone, false, false, false, false, true, true},
        WantCase{"BlockedSheep", 0, RMBrigadeType::SubclassSheep, false, false, false, false, true, true}),
    [](const testing::TestParamInfo<WantCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseManagerTest, ShouldKeepAPointOfAGoneObjectOnlyWhilePlanStepsNameIt)
{
    Manager& manager = MakeManager();
    RMBrigade& brigade = BrigadeOf(Player, 20);
    const RMAIGoal::POILink poi = manager.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    DropBrigade(brigade);
    EXPECT_FALSE(manager.KeepPOI(poi));
    // A step count above zero means that plan steps still refer to the point. It must then outlive
    // its object, or those steps would be left without their point.
    poi->ChangeStepCount(1);
    EXPECT_TRUE(manager.KeepPOI(poi));
}

TEST_F(RMAIDefenseManagerTest, ShouldAnswerTheDefenseTargetsOfTheFaction)
{
    RMEntityFort& kept = FortOf(Player, 600);
    RMEntityFort& spared = FortOf(Player, 601);
    // Without a defense manager the faction has to answer no instead of failing.
    EXPECT_FALSE(Computer().IsDefenseTarget(kept.GetID()));
    Manager& manager = MakeManager();
    TargetOf(manager, kept);
    // A record alone is not enough to be a defense target: the flag takes the fort out again. An
    // id that no target has is answered with no as well.
    TargetOf(manager, spared).dontCapture = true;
    EXPECT_TRUE(Computer().IsDefenseTarget(kept.GetID()));
    EXPECT_FALSE(Computer().IsDefenseTarget(spared.GetID()));
    EXPECT_FALSE(Computer().IsDefenseTarget(999));
}
} // namespace
