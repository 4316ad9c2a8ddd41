// Tests of the AI entry points that the faction and AI commands reach: one row per command line, run through
// the script manager against a small game, checking what it did in the faction and AI model.
#include "RMScriptFactionCommandsFixture.h"

#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/settlements/RMCity.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A test goal that counts the calls of its cancel slot.
class RMCountedCancelGoal : public RMTestGoal
{
public:
    using RMTestGoal::RMTestGoal;
    void Cancel() override
    {
        ++cancels;
        RMTestGoal::Cancel();
    }
    uint32_t cancels = 0;
};

class RMScriptFactionEntryPointsTest : public RMScriptFactionCommandsTest
{
protected:
    RMScriptFactionEntryPointsTest()
    {
        // Only the city the Wardens are given counts for their recruits.
        static_cast<RMCity&>(ObjectById(12)).SetPopulation(30);
        static_cast<RMCity&>(Object(L"fellhold")).SetPopulation(0);
        for (const wchar_t* tag : {L"raid", L"hold", L"raid"})
        {
            counted.push_back(new RMCountedCancelGoal(&Computer()));
            counted.back()->SetScriptTag(tag);
        }
        Band(L"band");
        // Before the phase of open war, which "setgamephase" brings.
        Game().SetGamePhase(RMGame::GamePhase::Prelude);
    }

    std::vector<RMCountedCancelGoal*> counted;
};

TEST_F(RMScriptFactionEntryPointsTest, ShouldReachTheAIEntryPointOfEachCommand)
{
    struct Row
    {
        const wchar_t* line;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        // The faction's holdings and books on both sides: AddObject, RecountRecruits, UpdateIncome.
        {L"setfaction 12 Wardens",
         [this]
         {
             EXPECT_EQ(Computer().GetHomeRecruitCapacity(), 30u);
             EXPECT_EQ(Faction(Player).GetHomeRecruitCapacity(), 0u);
             EXPECT_FLOAT_EQ(Computer().GetLastIncomeDay(), 35.5f);
             EXPECT_FLOAT_EQ(Faction(Player).GetLastIncomeDay(), 35.5f);
         }},
        // The defense manager's target record for the object.
        {L"addfactiontarget Wardens r1",
         [this]
         {
             const RMAIGoal::POILink poi = manager->FindObjectPOI(201);
             ASSERT_NE(poi.Get(), nullptr);
             EXPECT_NE(poi.Get()->GetTargetData(false), nullptr);
         }},
        // The migrant goal's spawn point: quota raised, served at its next visit.
        {L"addmigrants ford 3",
         [this]
         {
             EXPECT_EQ(Ford().quota, 4);
             EXPECT_FLOAT_EQ(Ford().lastSpawnDay, 0.0f);
         }},
        // The offense built on the task force, with its flags and the force base's point.
        {L"addoffensegoal Wardens now -taskforce band -tag strike -targetcmd attack -targetobj b1 "
         L"-forcebase fellhold -dontinterrupt",
         [this]
         {
             RMAIGoalOffense* goal = LastOffense(Computer());
             ASSERT_NE(goal, nullptr);
             const RMFactionTaskForce* band = Computer().FindTaskForceByTag(L"band").Get();
             EXPECT_EQ(goal->GetTaskForce(0).Get(), band);
             EXPECT_EQ(band->GetGoal().Get(), goal);
             EXPECT_TRUE(goal->GetDontInterrupt());
             EXPECT_FALSE(goal->IsInterruptible(nullptr));
             EXPECT_EQ(goal->GetForceBase().Get(), &Object(L"fellhold"));
             EXPECT_NE(goal->GetForceBasePOI().Get(), nullptr);
         }},
        // Slot 2 on every goal of that tag, the offense's own included.
        {L"cancelgoal Wardens raid",
         [this]
         {
             EXPECT_EQ(counted[0]->cancels, 1u);
             EXPECT_EQ(counted[1]->cancels, 0u);
             EXPECT_EQ(counted[2]->cancels, 1u);
         }},
        {L"cancelgoal Wardens strike",
         [this] { EXPECT_EQ(LastOffense(Computer())->GetTaskStatus(), RMAIGoalOffense::TaskCanceled); }},
        // MakeTaskForce with its tag.
        {L"createtaskforce Wardens -tag escort -brigade b2",
         [this]
         {
             const RMFactionTaskForce* escort = Computer().FindTaskForceByTag(L"escort").Get();
             ASSERT_NE(escort, nullptr);
             EXPECT_TRUE(escort->HasBrigade(102));
         }},
        // The run state of the watched goal, 0 to 3.
        {L"pauseai pause", [] { EXPECT_EQ(RMAIDebugRunMode, RMAIDebugPause); }},
        {L"pauseai play", [] { EXPECT_EQ(RMAIDebugRunMode, RMAIDebugPlay); }},
        {L"pauseai step", [] { EXPECT_EQ(RMAIDebugRunMode, RMAIDebugStep); }},
        {L"pauseai act", [] { EXPECT_EQ(RMAIDebugRunMode, RMAIDebugAct); }},
        // SetAlliance and BreakAlliance on the player's faction.
        {L"setalliance Wardens -cost 4 -numdays 2 -msg 3",
         [this]
         {
             ASSERT_EQ(Faction(Player).GetAlliances().count(Own), 1u);
             EXPECT_EQ(Faction(Player).GetAlliances().at(Own).cost, 4);
             uint32_t partner = 0;
             ASSERT_TRUE(Faction(Player).GetNextExpiringPartner(partner));
             EXPECT_EQ(partner, static_cast<uint32_t>(Own));
         }},
        {L"setalliance Wardens -remove",
         [this]
         {
             EXPECT_TRUE(Faction(Player).GetAlliances().empty());
             EXPECT_TRUE(Computer().GetAlliances().empty());
         }},
        // The object's own capture: the fort changes hands and files itself with its captor.
        {L"capture hillfort Raiders",
         [this]
         {
             EXPECT_EQ(Object(L"hillfort").GetControllingFaction(), Player);
             bool filed = false;
             for (const auto& building : Faction(Player).GetBuildings())
                 filed = filed || building.Get() == &Object(L"hillfort");
             EXPECT_TRUE(filed);
         }},
        // The target manager's enabled flag.
        {L"enableai false", [this] { EXPECT_FALSE(App()->GetAITargetManager()->IsEnabled()); }},
        {L"enableai true", [this] { EXPECT_TRUE(App()->GetAITargetManager()->IsEnabled()); }},
        // The campaign phase the defense managers read.
        {L"setgamephase game", [this] { EXPECT_EQ(Game().GetGamePhase(), RMGame::GamePhase::Game); }}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.line, row.line + std::wcslen(row.line)));
        ASSERT_EQ(Run(row.line), VX5ScriptCommand::Done);
        row.check();
    }
}
} // namespace
