// Tests of the sample game's try-out script of the faction and AI commands: it reads and runs to its end on the sample campaign and leaves what each of its lines asks for.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/factions/ai/RMAIGoalManageMigrants.h"
#include "game/factions/ai/RMAIGoalOffense.h"
#include "game/world/RMGame.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RMScriptFactionCommandsSampleTest : public RMSampleCampaignFixture
{
protected:
    // The run mode is a global that outlives the test, so it is put back to play here. A
    // destructor also runs when a failed ASSERT leaves the test body early.
    ~RMScriptFactionCommandsSampleTest() override { RMAIDebugRunMode = RMAIDebugPlay; }

    // The look-up is dereferenced unchecked, so the name must be that of a faction in the sample
    // campaign.
    RMEntityFaction& Faction(const char* name) const { return *Game().FindFactionByName(name); }
};

TEST_F(RMScriptFactionCommandsSampleTest, ShouldRunTheTryOutScriptToItsEndWithEveryLineDone)
{
    // The day is fixed before the script runs because an alliance's expiry can be counted from the
    // current day.
    Game().GetGameTime().SetDay(3.0f);
    std::string log;
    EXPECT_EQ(RunSampleScript("Resources/Scripts/tests/factions.gsc", log), VX5Script::Finished) << log;

    RMEntityFaction& wardens = Faction("Wardens");
    const RMFactionTaskForce* vanguard = wardens.FindTaskForceByTag(L"vanguard").Get();
    ASSERT_NE(vanguard, nullptr);
    EXPECT_TRUE(vanguard->HasBrigade(69665));
    EXPECT_TRUE(vanguard->HasBrigade(69666));
    // The strike was given and then called off.
    RMAIGoalOffense* strike = nullptr;
    // The loop does not stop at a match, so the last goal with the tag wins. One that is no
    // offense would give null and fail the ASSERT below.
    for (RMAIGoal* goal : wardens.GetGoals())
        if (goal->GetScriptTag() == L"vanguard")
            strike = dynamic_cast<RMAIGoalOffense*>(goal);
    ASSERT_NE(strike, nullptr);
    // A called-off goal is still in the faction's list, with its status changed.
    EXPECT_EQ(strike->GetTaskStatus(), RMAIGoalOffense::TaskCanceled);
    EXPECT_TRUE(strike->GetDontInterrupt());

    auto* marchmen = dynamic_cast<RMAIGoalDefenseManager*>(
        Faction("Marchmen").FindGoalByType(RMAIGoal::GoalDefenseManager));
    ASSERT_NE(marchmen, nullptr);
    EXPECT_NE(marchmen->FindObjectPOI(4113).Get(), nullptr);

    const RMEntityFaction& player = *Game().GetFaction(Game().GetPlayerFaction());
    const uint32_t marchIndex = Faction("Marchmen").GetIndex();
    // The count is asserted first because at() throws on an absent key.
    ASSERT_EQ(player.GetAlliances().count(marchIndex), 1u);
    EXPECT_EQ(player.GetAlliances().at(marchIndex).cost, 2);
    EXPECT_FLOAT_EQ(player.GetAlliances().at(marchIndex).expiryDay, 33.0f);

    // Ownership is kept in two places, the brigade's own faction number and the factions' lists.
    // The move is complete only when all three checks agree.
    EXPECT_EQ(Game().FindBrigadeById(69697)->faction, static_cast<int32_t>(wardens.GetIndex()));
    EXPECT_NE(wardens.FindBrigade(69697), nullptr);
    EXPECT_EQ(Faction("Marchmen").FindBrigade(69697), nullptr);

    const RMAIGoalManageMigrants::SpawnPoint* ford =
        RMAIGoalManageMigrants::FindInGame(Game()).FindSpawnPoint(L"westford");
    ASSERT_NE(ford, nullptr);
    EXPECT_EQ(ford->quota, 3);
    EXPECT_TRUE(m_application->GetAITargetManager()->IsEnabled());
    // Whatever the script does to the run state, it must leave it at play.
    EXPECT_EQ(RMAIDebugRunMode, RMAIDebugPlay);
}
} // namespace
