// Tests of the sample game's objective files: the text one and the Fast Infoset one read alike, with the strings of the sample language file.
#include "game/quests/RMQuestManager.h"

#include "game/quests/RMQuestTestSupport.h"
#include "game/world/RMMapRegion.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Loads the sample game's objective files through the quest code and checks what was read from
// them. The constructor first sets up what the campaign's files refer to: the language table for
// titles, a region and a faction. One test then loads two named files through the manager and
// looks at the region they were linked to. The other reads the files of the kinds directory one by
// one into an objective of their own, without the manager.
class RMQuestSampleObjectivesTest : public RMQuestFixture
{
protected:
    RMQuestSampleObjectivesTest()
    {
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
        auto marches = std::make_unique<RMMapRegion>();
        marches->name = "Tarvic Marches";
        Game().GetMapRegions().push_back(std::move(marches));
        // The main task waits on the Wardens' cities, so their faction must exist.
        AddFaction("Wardens", VX5Colour(0.2f, 0.6f, 0.2f, 1.0f));
    }
    static std::wstring SampleFile(const char* name)
    {
        return VX5ToWide(SampleGameFile("Resources/data/quests/") + name);
    }
};

TEST_F(RMQuestSampleObjectivesTest, ShouldReadBothObjectivesOfTheSampleCampaign)
{
    LoadQuests({SampleFile("holdkorthen.xml"), SampleFile("scoutmarches.xml")});
    const RMQuestObjective& hold = Objective(L"holdkorthen");
    const RMQuestObjective& scout = Objective(L"scoutmarches");
    EXPECT_NE(hold.GetTitle(), 0u);
    EXPECT_NE(scout.GetTitle(), 0u);
    EXPECT_EQ(Quests().GetCriticalTotal(), 1u);
    EXPECT_EQ(scout.GetTasks().front()->GetName(), L"camp");
    EXPECT_EQ(scout.GetPos(), VX5Vector(702.72f, 685.44f));
    const RMMapRegion& marches = *Game().GetMapRegions().back();
    // The region lists its objectives in the order the files were loaded, and as the same objects
    // that the lookup by name gives.
    EXPECT_EQ(marches.objectives, (std::vector<RMQuestObjective*>{&Objective(L"holdkorthen"), &Objective(L"scoutmarches")}));
}

TEST_F(RMQuestSampleObjectivesTest, ShouldReadTheSampleObjectiveOfEveryKind)
{
    for (const auto& entry : std::filesystem::directory_iterator(SampleGameFile("Resources/data/quests/kinds")))
    {
        // Load takes a file's path from an ObjectiveFile element, so the path is wrapped in one
        // here.
        const std::string text = "<ObjectiveFile>" + entry.path().string() + "</ObjectiveFile>";
        const VX5XMLTree element{std::string_view(text), false};
        RMQuestObjective objective;
        EXPECT_NO_THROW(objective.Load(element)) << entry.path();
        ASSERT_EQ(1u, objective.GetTasks().size()) << entry.path();
        const RMQuestTask& task = *objective.GetTasks().front();
        EXPECT_EQ(1u, task.GetSubTasks().size()) << entry.path() << ": the kind was read, not skipped";
        // With position 0, rfind matches only at the start of the stem, so it tests for a prefix.
        if (entry.path().stem().string().rfind("reward", 0) == 0)
            EXPECT_EQ(1u, task.GetRewards().size()) << entry.path();
    }
}
} // namespace
