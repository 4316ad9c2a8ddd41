// Tests of the sample game's AI constants: the rules file gives the game-wide threat table and every goal kind's section.
#include "game/RMSampleDefinitionsFixture.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

namespace
{
// The goal constants are static to RMAIGoal and outlive a test, so this fixture clears them on
// both sides of it. Without the reset before, values left by an earlier test could satisfy these
// checks; without the reset after, the loaded rules would reach later tests.
class RMSampleAIConstants : public RMSampleDefinitionsFixture
{
protected:
    RMSampleAIConstants() { RMAIGoal::ResetAllConstants(); }
    ~RMSampleAIConstants() override { RMAIGoal::ResetAllConstants(); }
};

TEST_F(RMSampleAIConstants, ShouldLoadTheThreatTablesAndEveryKindsConstants)
{
    // The load must come first, because the tables read below are empty of rules until it has run.
    ASSERT_EQ(1u, m_application->GetGame()->LoadGlobals());
    const float* game = RMAIGoal::GetGameThreatTable();
    EXPECT_EQ(0.0f, game[RMBrigadeType::ThreatNone]);
    // The loop counts through the class numbers, so it relies on ThreatLightMelee to ThreatTrireme
    // being consecutive.
    for (int32_t threatClass = RMBrigadeType::ThreatLightMelee; threatClass <= RMBrigadeType::ThreatTrireme;
         ++threatClass)
        EXPECT_GT(game[threatClass], 0.0f) << threatClass;
    for (int32_t kind : {RMAIGoal::GoalRout, RMAIGoal::GoalHoldGround, RMAIGoal::GoalRaid, RMAIGoal::GoalDefenseManager,
                         RMAIGoal::GoalDefend, RMAIGoal::GoalOffense, RMAIGoal::GoalCombat})
    {
        const float* record = RMAIGoal::GetKindConstants(kind);
        ASSERT_NE(nullptr, record) << kind;
        // Every key is given; the other side's holdings weigh against.
        for (int32_t i = 0; i < RMAIGoal::GetKindConstantCount(kind); ++i)
            EXPECT_NE(0.0f, record[i]) << RMAIGoal::GetGoalTypeName(kind) << " " << i;
        EXPECT_LT(record[RMAIGoal::ConstEnemyCityWeight], 0.0f) << kind;
        // A kind may have no threat table of its own; null is accepted and skipped.
        if (const float* table = RMAIGoal::GetKindThreatTable(kind))
        {
            EXPECT_GT(table[RMBrigadeType::ThreatHeavy], 0.0f) << kind;
        }
    }
    // These two kinds are read by key name instead of by index.
    EXPECT_GT(RMAIGoal::GetKindValue(RMAIGoal::GoalManageSheep, "maxsheepbrigades"), 0.0f);
    EXPECT_GT(RMAIGoal::GetKindValue(RMAIGoal::GoalManageMigrants, "propradius"), 0.0f);
}
} // namespace
