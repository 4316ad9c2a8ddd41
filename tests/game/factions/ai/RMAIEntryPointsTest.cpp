// Tests of the AI's entry points as the script commands and quest rewards call them: the migrants' spawn
// points, gold, cancelled goals, task forces, the watched goal, the AI pause state and alliances.
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIFlocksFixture.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIGoalManageMigrants.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace
{
using Migrants = RMAIGoalManageMigrants;

/*
 Faction 0 (the migrants) with a manage-migrants goal of one spawn point "ford", faction 1 (the
 Wardens) playing, with two goals tagged "raid" and one tagged "hold".
*/
class RMAIEntryPointsTest : public RMAIFlocksWorld
{
protected:
    // The base constructor has already made the migrants, so they are faction 0. The bare
    // Wardens() call comes before SetPlayerFaction so that a faction of that name is there to be
    // made the player's. The alliance rows below rely on these indices, 0 and 1.
    RMAIEntryPointsTest()
    {
        migrants = new Migrants(&MigrantFaction(), {});
        Migrants::SpawnPoint ford;
        ford.scriptTag = L"ford";
        ford.position = VX5Vector(4.0f, 6.0f);
        migrants->GetSpawnPoints().push_back(ford);
        Wardens();
        Game().SetPlayerFaction("Wardens");
        // The order of the tags matters: the cancelled-goal row expects the first and third goals
        // to be finished and the second not, and the watched-goal row takes the second goal and
        // expects "hold".
        for (const wchar_t* tag : {L"raid", L"hold", L"raid"})
            MakeGoal(RMAIGoal::GoalRaid).SetScriptTag(tag);
    }
    ~RMAIEntryPointsTest() override
    {
        // Both are globals that outlive the test. This body runs before the base destructor clears
        // the factions, so the watched link is emptied while its goal still exists, and the next
        // test starts in the play state.
        RMDebuggedGoal = {};
        RMAIDebugRunMode = RMAIDebugPlay;
    }

    RMEntityFaction& Player() const { return *Game().GetFaction(Game().GetPlayerFaction()); }
    // What "addmigrants" and the migrants reward do with their spawn point name and count.
    void AddMigrants(const std::wstring& tag, int32_t count)
    {
        // Both calls report trouble by throwing: FindInGame when the faction or a proper goal is
        // missing, SpawnMigrants when the name is unknown. The last test walks through these
        // errors.
        Migrants::FindInGame(Game()).SpawnMigrants(tag, count);
    }

    // Hides the base fixture's private pointer of the same name: here the name means the goal, and
    // MigrantFaction() gives the faction. It does not own the goal, and is set to null when a test
    // removes it.
    Migrants* migrants = nullptr;
};

// All rows run in order in one world, so their effects add up: the quota goes from 2 to 3, the
// base income from 40 to 65, and the alliance must be made before it can be broken. A row that is
// moved or dropped changes what later rows must expect.
TEST_F(RMAIEntryPointsTest, ShouldReachTheAIAsEachCommandAndRewardDoes)
{
    struct Row
    {
        const char* caller;
        std::function<void()> call;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        {"addmigrants", [this] { AddMigrants(L"ford", 2); },
         [this]
         {
             EXPECT_EQ(2, migrants->GetSpawnPoints()[0].quota);
             EXPECT_FLOAT_EQ(0.0f, migrants->GetSpawnPoints()[0].lastSpawnDay);
         }},
        {"migrants reward", [this] { AddMigrants(L"ford", 1); },
         [this]
         {
             // The 2 of the row before plus 1: a second call adds to the quota and does not
             // replace it.
             EXPECT_EQ(3, migrants->GetSpawnPoints()[0].quota);
             // Its quest-log line points at the spawn point.
             const Migrants::SpawnPoint* point = Migrants::FindInGame(Game()).FindSpawnPoint(L"ford");
             // A failed ASSERT returns from this lambda only, so the null pointer is not read and
             // the loop still runs the remaining rows.
             ASSERT_NE(nullptr, point);
             EXPECT_FLOAT_EQ(4.0f, point->position.x);
             EXPECT_FLOAT_EQ(6.0f, point->position.y);
         }},
        {"awardgold", [this] { Player().AddBaseIncome(40); },
         [this] { EXPECT_EQ(40, Player().GetBaseIncome()); }},
        {"gold reward",
         [this]
         {
             // The day is set before the income update, because the check expects that day to be
             // noted as the last income day.
             SetDay(2.0f);
             Player().AddBaseIncome(25);
             Player().UpdateIncome();
         },
         [this]
         {
             // 40 from the row before plus 25. The daily income equals the base, as nothing else
             // in this world adds to it.
             EXPECT_EQ(65, Player().GetBaseIncome());
             EXPECT_EQ(65, Player().GetDailyIncome());
             EXPECT_FLOAT_EQ(2.0f, Player().GetLastIncomeDay());
         }},
        {"cancelgoal",
         [this]
         {
             // Cancelling marks a goal finished but leaves it in the faction's list, so the loop
             // can go on over that list and the check still counts three goals.
             for (RMAIGoal* goal : Wardens().GetGoals())
                 if (goal->GetScriptTag() == L"raid")
                     goal->Cancel();
         },
         [this]
         {
             std::vector<bool> finished;
             for (const RMAIGoal* goal : Wardens().GetGoals())
                 finished.push_back(goal->IsFinished());
             EXPECT_EQ((std::vector<bool>{true, false, true}), finished);
         }},
        {"createtaskforce",
         [this] { Wardens().MakeTaskForce(L"band", std::list<RMBrigade*>{}, VX5Vector(1, 1)); },
         [this]
         {
             EXPECT_NE(nullptr, Wardens().FindTaskForceByTag(L"band").Get());
             // The force made by the row's call still holds the tag, so asking for the same tag
             // again must throw.
             EXPECT_EQ(L"Error making task force. Tag already used: band",
                       ThrownMessage(
                           [this]
                           { Wardens().MakeTaskForce(L"band", std::list<RMBrigade*>{}, VX5Vector(1, 1)); }));
         }},
        {"debugaigoal",
         [this]
         {
             // The goal of that id in whichever faction has it.
             const int32_t id = (*std::next(Wardens().GetGoals().begin()))->GetId();
             for (const auto& faction : Game().GetFactions())
                 if (RMAIGoal* goal = faction->FindGoalById(id))
                     RMDebuggedGoal = goal->GetSelf();
         },
         [this] { EXPECT_EQ(L"hold", RMDebuggedGoal.Get()->GetScriptTag()); }},
        {"debugfactiongoal",
         [this]
         { RMDebuggedGoal = MigrantFaction().FindGoalByType(RMAIGoal::GoalManageMigrants)->GetSelf(); },
         [this] { EXPECT_TRUE(RMIsDebuggedGoal(*migrants)); }},
        {"setalliance", [this] { Player().SetAlliance(0, 12, 9.5f, 4); },
         [this]
         {
             // The call gives faction index 0, cost 12 and expiry day 9.5; the alliance is filed
             // under the other faction's index. Only the player's side is called, yet the migrants
             // must hold an entry for faction 1 too.
             ASSERT_EQ(1u, Player().GetAlliances().count(0));
             EXPECT_EQ(12, Player().GetAlliances().at(0).cost);
             EXPECT_FLOAT_EQ(9.5f, Player().GetAlliances().at(0).expiryDay);
             EXPECT_EQ(1u, MigrantFaction().GetAlliances().count(1)) << "both sides";
         }},
        {"setalliance remove", [this] { Player().BreakAlliance(0); },
         [this]
         {
             EXPECT_TRUE(Player().GetAlliances().empty());
             EXPECT_TRUE(MigrantFaction().GetAlliances().empty());
         }}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.caller);
        row.call();
        row.check();
    }
}

TEST_F(RMAIEntryPointsTest, ShouldSetTheAIPauseStateByItsWord)
{
    const std::vector<std::pair<int32_t, bool>> states = {
        {RMAIDebugPause, false}, {RMAIDebugPlay, true}, {RMAIDebugStep, false}, {RMAIDebugAct, true}};
    RMAIGoal& watched = *Wardens().GetGoals().front();
    // The goal has to be the watched one before the modes are tried, since the answers below are
    // those for a watched goal: it may choose in play and act, but not in pause or step.
    RMDebuggedGoal = watched.GetSelf();
    for (const auto& [state, chooses] : states)
    {
        RMAIDebugRunMode = state;
        EXPECT_EQ(chooses, RMAIDebugMayChoose(watched)) << state;
    }
}

// The cases share one world and each takes more away: first only the name is wrong, then the goal
// has the wrong class, then there are no goals, then no factions. The lookup is thus tested from
// its last step back to its first, and the cases cannot change places.
TEST_F(RMAIEntryPointsTest, ShouldNameWhatIsMissingOnTheWayToTheMigrantGoal)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        const wchar_t* error;
    };
    const std::vector<Case> cases = {
        {"an unknown spawn point", [] {}, L"Error spawning migrants. Spawn point not found: hill"},
        {"a migrant kind that is not the goal",
         [this]
         {
             migrants->SetFinished(true);
             MigrantFaction().RemoveGoal(migrants->GetSelf());
             migrants = nullptr;
             // This goal answers to the migrant goal's type number but is of another class, so the
             // search by type finds it and the class check must refuse it. The faction takes it up
             // on construction; the next case removes it.
             new RMTestGoal(&MigrantFaction(), {}, RMAIGoal::GoalManageMigrants);
         },
         L"Spawn migrant goal not valid in faction."},
        {"no migrant goal",
         [this]
         {
             // The front is fetched anew each time, because each removal changes the list.
             while (!MigrantFaction().GetGoals().empty())
                 MigrantFaction().RemoveGoal(MigrantFaction().GetGoals().front()->GetSelf());
         },
         L"Spawn migrant goal not found in faction."},
        {"no factions", [this] { Game().GetFactions().clear(); }, L"Migrant faction not found."}};
    for (const Case& test : cases)
    {
        test.arrange();
        // The text is compared by content, as one side is a std::wstring. The name "hill" is
        // unknown in all cases, but only the first gets far enough to say so.
        EXPECT_EQ(test.error, ThrownMessage([this] { AddMigrants(L"hill", 1); })) << test.name;
    }
}
} // namespace
