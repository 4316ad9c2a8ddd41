// Tests of the quest messages: the discovery and completion messages with their reward lines, their failures, and the critical objective list.
#include "game/quests/RMQuestMessages.h"

#include "game/quests/RMQuestMarkupTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5LogConsole.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Posts quest messages through Quests() and compares what reaches the message log, or the built
// critical list, with golden files and expected trees. A test loads its objectives with
// LoadCampaign, LoadOwn or LoadQuests, triggers a message and reads it back through Log(); a
// failure that is swallowed on the way is looked for in the console text instead. Kinds reduces
// the log to number pairs, which fixes the order and shape of the entries, while EntriesFrom
// gathers the follow-on lines so that one golden file covers them all. Tests that need a special
// text load it into the game's language table before they load the objectives.
class RMQuestMessagesTest : public RMQuestMarkupFixture
{
protected:
    // Joins the console's lines into one narrow string, each ended by a newline, so that a test
    // can search it with find. The cast holds only while the script manager's console log really
    // is a VX5LogConsole.
    std::string Console() const
    {
        std::string console;
        for (const std::wstring& line :
             static_cast<VX5LogConsole&>(App()->GetScriptManager().GetConsoleLog()).GetBuffer().GetLines())
            console += VX5ToNarrow(line) + "\n";
        return console;
    }
    // The log's entries from the first, as (kind, follow-on).
    std::vector<std::pair<uint32_t, uint32_t>> Kinds() const
    {
        std::vector<std::pair<uint32_t, uint32_t>> kinds;
        // The cast turns the follow-on flag into a number, so a completion message with one reward
        // line reads as {6, 0}, {3, 1}.
        for (const RMEntityGameScene::MessageLogItem& entry : Log())
            kinds.emplace_back(entry.sound, static_cast<uint32_t>(entry.continued));
        return kinds;
    }
    // A nameless tree holding copies of the log's entries from the given one on.
    std::unique_ptr<VX5XMLTree> EntriesFrom(size_t first) const
    {
        auto entries = std::make_unique<VX5XMLTree>();
        // When first equals the log's size the loop adds nothing and the tree stays empty.
        for (size_t i = first; i < Log().size(); ++i)
            entries->AddChild(Log()[i].message->Clone());
        return entries;
    }
};

TEST_F(RMQuestMessagesTest, ShouldPostTheDiscoveryWithTheObjectivesLink)
{
    LoadCampaign();
    Quests().PostObjectiveDiscovered(&Objective(L"keep"), nullptr);
    // Expects exactly one entry, of kind 3 and not a follow-on. The assertion ends the test on an
    // empty log, because the next line reads entry 0.
    ASSERT_EQ(Kinds(), (std::vector<std::pair<uint32_t, uint32_t>>{{3u, 0u}}));
    EXPECT_TRUE(MatchesGolden("discovered.xml", *Log()[0].message));
}

struct CompletionCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* label;
    // The task's full name, objective and task joined by a dot, or null to post the completion of
    // the objective itself.
    const wchar_t* task;
    const char* message;
    // The golden file of the follow-on lines, or null for none.
    const char* lines;
};

class RMQuestCompletionMessageTest : public RMQuestMessagesTest, public testing::WithParamInterface<CompletionCase>
{
};

// The first entry must be of kind 6 and stand alone; every later one must be of kind 3 and a
// follow-on. The golden file of the lines then fixes their number, text and order.
TEST_P(RMQuestCompletionMessageTest, ShouldPostTheMessageThenOneFollowOnLinePerRewardInListOrder)
{
    const CompletionCase& c = GetParam();
    LoadCampaign();
    RMQuestTask* task = c.task != nullptr ? &Task(c.task) : nullptr;
    Quests().PostObjectiveComplete(&Objective(L"keep"), task);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0].sound, 6u);
    EXPECT_FALSE(Log()[0].continued);
    EXPECT_TRUE(MatchesGolden(c.message, *Log()[0].message));
    if (c.lines == nullptr)
    {
        EXPECT_EQ(Log().size(), 1u);
        return;
    }
    // This loop passes without a check if no line was posted. The golden comparison after it is
    // what notices that, since it would then be given an empty tree.
    for (size_t i = 1; i < Log().size(); ++i)
    {
        EXPECT_EQ(Log()[i].sound, 3u) << i;
        EXPECT_TRUE(Log()[i].continued) << i << " is a follow-on";
    }
    EXPECT_TRUE(MatchesGolden(c.lines, *EntriesFrom(1)));
}

// The walls task has two reward lines; the gate task and the objective as a whole have none, so
// for them the log must end after the first entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestCompletionMessageTest,
    testing::Values(CompletionCase{"task_with_two_rewards", L"keep.walls", "complete-task.xml", "complete-task-rewards.xml"},
                    CompletionCase{"task_without_rewards", L"keep.gate", "complete-task-no-rewards.xml", nullptr},
                    CompletionCase{"objective", nullptr, "complete-objective.xml", nullptr}),
    [](const testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.label); });

TEST_F(RMQuestMessagesTest, ShouldPostTheEntryUnchangedApartFromTheListWhenItHasNoLinkPlaceholder)
{
    // Gives MessageLogObjectiveComplete a text that has the rewardlist element but no place for a
    // link to the objective.
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageContent("nolink.str",
                             "%%LANGUAGE=en\n%%NAME=MessageLogObjectiveComplete\n%%STRING=<p>Well done</p>"
                             "<div id='rewardlist'></div>\n",
                             "en");
    LoadCampaign();
    Quests().PostObjectiveComplete(&Objective(L"keep"), &Task(L"keep.gate"));
    ASSERT_EQ(Log().size(), 1u);
    // The rewardlist element is given an empty list even though keep.gate has no rewards, so the
    // expected tree differs from the loaded text by that one element.
    const VX5XMLTree expected(std::string_view("<p>Well done</p><div id='rewardlist'><ul marker='-' id='continue'/></div>"),
                              true);
    EXPECT_TRUE(SameTree(expected, *Log()[0].message));
}

// A reward whose earned text cannot be built loses its own line only: the message and the other
// lines are posted, and the failure is written to the console.
TEST_F(RMQuestMessagesTest, ShouldLeaveOutTheLineOfARewardWhoseTextFails)
{
    // The failing reward stands between two good ones, so the last line shows that the work goes
    // on after the failure. The rest matches the campaign's walls task closely enough to share its
    // golden files.
    LoadOwn("<o><name>keep</name><title>Objectives::Keep</title>"
            "<task><name>walls</name><title>Objectives::KeepWalls</title>"
            "<testsimple><name>stones</name></testsimple>"
            "<testreward><stringcomplete>Rewards::Gold</stringcomplete></testreward>"
            "<testreward><stringcomplete>Rewards::Broken</stringcomplete></testreward>"
            "<testreward><stringcomplete>Rewards::Men</stringcomplete></testreward></task></o>");
    Quests().PostObjectiveComplete(&Objective(L"keep"), &Task(L"keep.walls"));
    // Three rewards give two follow-on lines, because the broken one adds no entry at all.
    ASSERT_EQ(Kinds(), (std::vector<std::pair<uint32_t, uint32_t>>{{6u, 0u}, {3u, 1u}, {3u, 1u}}));
    EXPECT_TRUE(MatchesGolden("complete-task.xml", *Log()[0].message));
    EXPECT_TRUE(MatchesGolden("complete-task-rewards.xml", *EntriesFrom(1)));
    // The console counts rewards from one: the broken reward has index 1 in the list and is
    // reported as reward 2.
    EXPECT_NE(Console().find("earned text of reward 2 of keep.walls failed"), std::string::npos) << Console();
}

TEST_F(RMQuestMessagesTest, ShouldRaiseAndPostNothingWhenTheCompletionEntryIsNotWellFormed)
{
    // The paragraph is never closed, so the entry cannot be parsed as a tree.
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageContent("broken.str", "%%LANGUAGE=en\n%%NAME=MessageLogObjectiveComplete\n%%STRING=<p>Done\n",
                             "en");
    LoadCampaign();
    // A failure in the main entry reaches the caller, unlike that of a single reward's text. The
    // log must still be empty afterwards, so the entry has to be built before anything is posted.
    EXPECT_THROW(Quests().PostObjectiveComplete(&Objective(L"keep"), &Task(L"keep.walls")), VX5Exception);
    EXPECT_TRUE(Log().empty());
}

// The region's discovery posts the message before it discovers the objective; a title that
// cannot be shown loses the message alone, and the objective is discovered all the same.
TEST_F(RMQuestMessagesTest, ShouldDiscoverTheObjectiveOfARegionEvenWhenItsMessageFails)
{
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageContent("badtitle.str", "%%LANGUAGE=en\n%%NAME=Objectives::Bad\n%%STRING=<b>bad\n", "en");
    LoadQuests({WriteObjective("good.xml", "<o><name>good</name><title>Objectives::Keep</title>"
                                           "<discoverregion>Coast</discoverregion></o>"),
                WriteObjective("bad.xml", "<o><name>bad</name><title>Objectives::Bad</title>"
                                          "<discoverregion>Coast</discoverregion></o>")});
    // Both objectives name the Coast, so this one call discovers both. The region is dereferenced
    // unchecked and must exist in the fixture's map.
    Game().DiscoverRegion(*Game().FindMapRegionByName("Coast"));
    EXPECT_TRUE(Objective(L"good").IsDiscovered());
    EXPECT_TRUE(Objective(L"bad").IsDiscovered());
    // Counts only the entries that hold an objectivelink element, so other entries in the log do
    // not disturb the result. Two objectives are discovered but one message is expected, that of
    // the good title.
    size_t discoveries = 0;
    for (const RMEntityGameScene::MessageLogItem& entry : Log())
        if (entry.message->FindChildByAttribute(L"objectivelink", true) != nullptr)
        {
            ++discoveries;
            EXPECT_NE(entry.message->FindChild(L"a", true), nullptr);
        }
    EXPECT_EQ(discoveries, 1u);
    EXPECT_NE(Console().find("discovery message of bad failed"), std::string::npos) << Console();
}

TEST_F(RMQuestMessagesTest, ShouldPostNothingWithoutAGameScene)
{
    LoadCampaign();
    // The scene is set aside while both messages are posted and put back before the log is read.
    RMEntityGameScene* scene = Game().GetGameScene();
    Game().SetGameScene(nullptr);
    Quests().PostObjectiveDiscovered(&Objective(L"keep"), nullptr);
    Quests().PostObjectiveComplete(&Objective(L"keep"), &Task(L"keep.walls"));
    Game().SetGameScene(scene);
    EXPECT_TRUE(Log().empty());
}

// The list is built afresh each time: a task completed since shows struck out.
TEST_F(RMQuestMessagesTest, ShouldListTheCriticalTasksStrikingOutTheCompleteOnes)
{
    LoadCampaign();
    EXPECT_TRUE(MatchesGolden("critical-open.xml", *Quests().BuildCriticalObjectiveList()));
    // Both subtasks are finished between the two builds, so the second list must show the walls
    // task as complete.
    Finish(L"keep.walls.stones");
    Finish(L"keep.walls.mortar");
    EXPECT_TRUE(MatchesGolden("critical-walls-struck.xml", *Quests().BuildCriticalObjectiveList()));
}

TEST_F(RMQuestMessagesTest, ShouldGiveAnEmptyCriticalListForACampaignWithoutCriticalTasks)
{
    LoadOwn("<o><name>plain</name><title>Objectives::Keep</title><task><name>t</name>"
            "<title>Objectives::KeepGate</title></task></o>");
    // The result is dereferenced at once, so a campaign without critical tasks must still give a
    // tree and not null.
    EXPECT_TRUE(MatchesGolden("critical-none.xml", *Quests().BuildCriticalObjectiveList()));
}
} // namespace
