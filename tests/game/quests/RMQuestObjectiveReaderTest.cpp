// Tests of the objective files and task elements: what is read from where, and how failures are wrapped.
#include "game/quests/RMQuestObjective.h"

#include "game/quests/RMQuestTestSupport.h"
#include "game/world/RMMapRegion.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Loads objective files and checks the objectives, tasks, subtasks and rewards read from them,
// then the text of the error when a file cannot be read. The path runs from a saved game's
// ObjectiveFile element, which names the file and may add a completion message and gold, to the
// file itself, which gives the rest. Saving goes the other way and writes back the element's own
// part, so a saved game can be loaded again. Files come from the shared fixtures or are written by
// the test with WriteObjective.
class RMQuestObjectiveReaderTest : public RMQuestFixture
{
};

TEST_F(RMQuestObjectiveReaderTest, ShouldReadTheObjectiveFileWithItsTasksInDocumentOrder)
{
    LoadFixtures();
    ASSERT_EQ(Quests().GetObjectives().size(), 2u);
    const RMQuestObjective& harbour = *Quests().GetObjectives()[0];
    EXPECT_EQ(harbour.GetFile(), Fixture("harbour.xml"));
    EXPECT_EQ(harbour.GetName(), L"harbour");
    // Titles are kept as indices into the game's language table, not as text. An objective without
    // a title has index 0, as the fort below shows.
    EXPECT_EQ(harbour.GetTitle(), VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Objectives::Harbour"));
    EXPECT_EQ(harbour.GetPos(), VX5Vector(12.0f, 30.0f));
    EXPECT_EQ(harbour.GetScriptInit(), L"echo harbour begins");
    EXPECT_EQ(harbour.GetScriptCompleted(), L"echo harbour ends");
    EXPECT_EQ(harbour.GetDiscoverRegions(), std::vector<std::string>{"Coast"});
    // Only the saved game's element gives these two; the file's own are ignored.
    EXPECT_EQ(harbour.GetCompleteMessage(), 0u);
    EXPECT_EQ(harbour.GetAwardGold(), 0);

    ASSERT_EQ(harbour.GetTasks().size(), 2u);
    const RMQuestTask& docks = *harbour.GetTasks()[0];
    EXPECT_EQ(docks.GetName(), L"docks");
    EXPECT_TRUE(docks.IsCritical());
    EXPECT_EQ(docks.GetScriptInit(), L"echo docks begin");
    ASSERT_EQ(docks.GetSubTasks().size(), 2u) << "the unknown element is ignored";
    EXPECT_EQ(docks.GetSubTasks()[0]->GetName(), L"quay");
    EXPECT_EQ(docks.GetSubTasks()[1]->GetName(), L"ships");
    // The subtask list holds base pointers. The cast relies on the fixture declaring "ships" as a
    // counted subtask, and the name check above guards the position.
    EXPECT_EQ(static_cast<const RMQuestSubTaskCounted&>(*docks.GetSubTasks()[1]).GetNumTotal(), 3u);
    EXPECT_TRUE(docks.GetSubTasks()[1]->IsOptional());
    ASSERT_EQ(docks.GetRewards().size(), 2u);
    EXPECT_EQ(static_cast<const RMQuestTestKinds::Reward&>(*docks.GetRewards()[0]).label, "first");
    EXPECT_EQ(static_cast<const RMQuestTestKinds::Reward&>(*docks.GetRewards()[1]).label, "second");
    EXPECT_EQ(harbour.GetTasks()[1]->GetSubTasks()[0]->GetDaysToHold(), 2.0f);

    const RMQuestObjective& fort = *Quests().GetObjectives()[1];
    EXPECT_EQ(fort.GetName(), L"fort") << "the root may have any name";
    // The fort's file gives neither a position nor a title, so both keep their zero defaults.
    EXPECT_EQ(fort.GetPos(), VX5Vector(0.0f, 0.0f));
    EXPECT_EQ(fort.GetTitle(), 0u);
    EXPECT_EQ(fort.GetTasks()[0]->GetSubTasks()[1]->GetRequires().size(), 3u);
}

TEST_F(RMQuestObjectiveReaderTest, ShouldTakeTheCompletionMessageAndGoldFromTheSavedGamesElement)
{
    // The file holds a name and nothing else, so the message and the gold found below can come
    // only from the element.
    const std::wstring file = WriteObjective("plain.xml", "<o><name>plain</name></o>");
    // The path is the element's own text and the two extra values are child elements after it.
    const std::string text = "<quest><ObjectiveFile>" + VX5ToNarrow(file) +
                             "<completemessage>Objectives::Harbour</completemessage><awardgold>50</awardgold>"
                             "</ObjectiveFile></quest>";
    Quests().Load(VX5XMLTree(std::string_view(text), false));
    const RMQuestObjective& plain = *Quests().GetObjectives().front();
    EXPECT_EQ(plain.GetFile(), file);
    EXPECT_EQ(plain.GetCompleteMessage(), VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Objectives::Harbour"));
    EXPECT_EQ(plain.GetAwardGold(), 50);

    // A saved game keeps both.
    VX5XMLTree saved(L"quest");
    // Clear empties the list that the reference above points into, so the checks after the reload
    // fetch the objective afresh.
    Quests().Save(saved);
    Quests().Clear();
    Quests().Load(saved);
    EXPECT_EQ(Quests().GetObjectives().front()->GetAwardGold(), 50);
    EXPECT_NE(Quests().GetObjectives().front()->GetCompleteMessage(), 0u);
}

TEST_F(RMQuestObjectiveReaderTest, ShouldPutTheObjectiveOnTheListOfEachRegionItNames)
{
    LoadFixtures();
    // Relies on the Coast being the last region of the fixture's map. The comparison is with the
    // whole list, so the harbour must be on it once and the fort not at all.
    const RMMapRegion& coast = *Game().GetMapRegions().back();
    EXPECT_EQ(coast.objectives, std::vector<RMQuestObjective*>{&Objective(L"harbour")});
}

struct ReaderFailureCase
{
    const char* label;
    // The objective file's content, or null to name a file that is never written.
    const char* file;
    // The beginning of the expected message; what follows it is not compared.
    const wchar_t* expected;
};

class RMQuestObjectiveReaderFailureTest : public RMQuestFixture, public testing::WithParamInterface<ReaderFailureCase>
{
};

TEST_P(RMQuestObjectiveReaderFailureTest, ShouldWrapTheFailureInTheObjectivesMessage)
{
    const std::wstring path = GetParam().file != nullptr ? WriteObjective("bad.xml", GetParam().file)
                                                         : VX5ToWide((m_folder / "missing.xml").string());
    const std::wstring message = ErrorOf([&] { LoadQuests({path}); });
    const std::wstring expected = GetParam().expected;
    // Comparing the start leaves the parser's or file system's own wording open in the first two
    // cases. A message shorter than expected is simply cut short by substr and fails the
    // comparison.
    EXPECT_EQ(message.substr(0, expected.size()), expected) << VX5ToNarrow(message);
}

// The quotes stay empty while the name is unknown: the unclosed document contains the name x, yet
// fails as a whole before it is read. Later failures show 'x', and one inside a task is wrapped
// twice, first by the task 't' and then by the objective.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestObjectiveReaderFailureTest,
    testing::Values(
        ReaderFailureCase{"missing_file", nullptr, L"Objective '' unreadable: "},
        ReaderFailureCase{"not_a_document", "<o><name>x</name>", L"Objective '' unreadable: "},
        ReaderFailureCase{"unknown_title", "<o><name>x</name><title>No::Such</title></o>",
                          L"Objective 'x' unreadable: Could not find the specified string."},
        ReaderFailureCase{"subtask_without_name", "<o><name>x</name><task><name>t</name><testsimple/></task></o>",
                          L"Objective 'x' unreadable: Task 't' unreadable: Subtasks must have a name."},
        ReaderFailureCase{"unknown_status",
                          "<o><name>x</name><task><name>t</name><testsimple><name>s</name><status>No::Such</status>"
                          "</testsimple></task></o>",
                          L"Objective 'x' unreadable: Task 't' unreadable: Could not find the specified string."},
        ReaderFailureCase{"multimatch_without_target",
                          "<o><name>x</name><task><name>t</name><testmultimatch><name>m</name><targettype>a</targettype>"
                          "</testmultimatch></task></o>",
                          L"Objective 'x' unreadable: Task 't' unreadable: A multi-match subtask needs a tag or a faction."}),
    [](const testing::TestParamInfo<ReaderFailureCase>& info) { return std::string(info.param.label); });

TEST_F(RMQuestObjectiveReaderTest, ShouldWriteTheFileNameAloneWhenTheElementGaveNothingElse)
{
    LoadFixtures();
    VX5XMLTree element(L"ObjectiveFile");
    Objective(L"harbour").Save(element);
    // The only child is the text node with the path. The count is asserted first because the next
    // line takes the front child and its text without a check.
    ASSERT_EQ(element.GetChildren().size(), 1u);
    EXPECT_EQ(*element.GetChildren().front()->AsDataAny()->GetText(), Fixture("harbour.xml"));
}
} // namespace
