// Tests of the sample campaign's migrants and flocks: the campaign gives the migrant faction both spawning
// goals, their spawn points stand in open land with their props, and the goals make migrants and sheep of the
// sample's types.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalManageMigrants.h"
#include "game/factions/ai/RMAIGoalManageSheep.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace
{
class RMAIFlocksSampleCampaignTest : public RMSampleCampaignFixture
{
protected:
    // Gives null both when faction 0 has no goal of this type and when the goal found is of
    // another class, so each test asserts the pointer before using it.
    RMAIGoalManageMigrants* MigrantGoal() const
    {
        return dynamic_cast<RMAIGoalManageMigrants*>(
            Game().GetFaction(0)->FindGoalByType(RMAIGoal::GoalManageMigrants));
    }
    RMAIGoalManageSheep* SheepGoal() const
    {
        return dynamic_cast<RMAIGoalManageSheep*>(
            Game().GetFaction(0)->FindGoalByType(RMAIGoal::GoalManageSheep));
    }
};

TEST_F(RMAIFlocksSampleCampaignTest, ShouldGiveTheMigrantFactionTwoCampsAndThreePasturesWithTheirProps)
{
    RMAIGoalManageMigrants* migrants = MigrantGoal();
    ASSERT_NE(nullptr, migrants);
    ASSERT_EQ(2u, migrants->GetSpawnPoints().size());
    for (const std::wstring tag : {L"westford", L"southfield"})
    {
        // Found by tag, so the order in which the campaign lists its camps does not matter.
        const RMAIGoalManageMigrants::SpawnPoint* point = migrants->FindSpawnPoint(tag);
        ASSERT_NE(nullptr, point);
        // The region stored in the point must be the one the map gives for its position, which
        // ties the campaign's data to the map it is loaded on.
        EXPECT_EQ(Game().FindPathRegionAt(point->position), point->region);
        EXPECT_EQ(1u, point->props.size());
        EXPECT_EQ(1, point->quota);
    }
    RMAIGoalManageSheep* sheep = SheepGoal();
    ASSERT_NE(nullptr, sheep);
    ASSERT_EQ(3u, sheep->GetSpawnPoints().size());
    // This list is shared by the whole process, and the comparison covers the order of the names
    // as well as the names.
    EXPECT_EQ((std::list<std::string>{"Pasture_Stone", "Pasture_Shrub"}), g_sheepPropNames);
    for (const RMAIGoalManageSheep::SpawnPoint& point : sheep->GetSpawnPoints())
    {
        EXPECT_EQ(Game().FindPathRegionAt(point.position), point.region);
        EXPECT_FALSE(point.props.empty()) << "a ring of the rules' radius and spacing";
    }
}

// Both goals are driven directly with Think instead of running the whole game. Three thinks are
// enough for the three pastures and two for the two camps; with more spawn points in the campaign
// these counts may need to grow.
TEST_F(RMAIFlocksSampleCampaignTest, ShouldBringMigrantsAndFlocksOfTheSampleTypesIntoTheGame)
{
    RMAIGoalManageMigrants* migrants = MigrantGoal();
    RMAIGoalManageSheep* sheep = SheepGoal();
    ASSERT_NE(nullptr, migrants);
    ASSERT_NE(nullptr, sheep);
    // The flocks graze from the first day of the season; the migrants come after three days.
    for (int frame = 0; frame < 3; ++frame)
        sheep->Think(0.1f);
    // Day 3.5 is past the three days the migrants wait. It is set after the flocks have been made,
    // so those are shown to come without the wait.
    Game().GetGameTime().SetDay(3.5f);
    for (int frame = 0; frame < 2; ++frame)
        migrants->Think(0.1f);

    for (const RMAIGoalManageMigrants::SpawnPoint& point : migrants->GetSpawnPoints())
    {
        ASSERT_EQ(1u, point.migrants.size());
        const RMBrigade* migrant = point.migrants.front().Get();
        ASSERT_NE(nullptr, migrant);
        EXPECT_EQ(RMBrigadeType::SubclassMigrant, migrant->GetType()->subclass);
        // The brigade must be known to the faction under its id too, not just linked from the
        // spawn point.
        EXPECT_EQ(migrant, Game().GetFaction(0)->FindBrigade(migrant->GetID()));
        EXPECT_GT(migrant->GetUnitCount(), 0u);
        EXPECT_EQ(point.region, migrant->region);
    }
    ASSERT_EQ(3u, sheep->GetSheep().size());
    for (const auto& link : sheep->GetSheep())
    {
        const RMBrigade* flock = link.Get();
        ASSERT_NE(nullptr, flock);
        EXPECT_EQ("sheep", flock->GetType()->GetSpec().typeName);
        EXPECT_EQ(RMBrigadeType::SubclassSheep, flock->GetType()->subclass);
        // A flock arrives at full strength, while a migrant brigade above need only have some
        // units.
        EXPECT_EQ(flock->GetCapacity(), flock->GetUnitCount());
        EXPECT_GT(flock->GetType()->GetConstant(RMBrigadeType::ConstWalkSpeed), 0.0f);
    }
}
} // namespace
