// Tests of completion: the hold rule of the subtasks, the task's and the objective's completion steps and their order.
#include "game/quests/RMQuestSubTask.h"

#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using RMQuestTestKinds::Calls;

// One subtask "hold.t.s" of the given days to hold, discovered.
class RMQuestHoldFixture : public RMQuestFixture
{
protected:
    // Leaves the fixture with one discovered objective whose only subtask waits the given number
    // of days. The number goes into the mark-up through std::to_string, so 2.0 is written as
    // 2.000000 and read back as 2.
    void LoadHolding(float daysToHold)
    {
        const std::string text = "<o><name>hold</name><task><name>t</name><testsimple><name>s</name><daystohold>" +
                                 std::to_string(daysToHold) + "</daystohold></testsimple></task></o>";
        LoadQuests({WriteObjective("hold.xml", text)});
        DiscoverAll(L"hold");
    }
    // Looks the subtask up again by its dotted name at each call, so it works only after
    // LoadHolding has loaded that name.
    RMQuestTestKinds::Simple& Held() const { return SubTask<RMQuestTestKinds::Simple>(L"hold.t.s"); }
};

// One row of the hold rule. An empty holdStartedOn means that no hold precedes the tested call.
// The last three fields are the state expected after it: the complete flag, the date in the record
// and whether the subtask stands in the hold list.
struct CompleteCase
{
    const char* label;
    float daysToHold;
    std::optional<float> holdStartedOn;
    float today;
    bool condition;
    bool complete;
    float completionDate;
    bool held;
};

class RMQuestSubTaskCompleteTest : public RMQuestHoldFixture, public testing::WithParamInterface<CompleteCase>
{
};

// Accomplish is called once to open a hold, if the case has one, and once more on the day under
// test. The dates are compared exactly. That works because 10.3 and 12.3 lie in the same
// power-of-two range of a float, so adding 2 to the one gives precisely the other.
TEST_P(RMQuestSubTaskCompleteTest, ShouldCompleteOnlyOnceTheConditionHeldLongEnough)
{
    const CompleteCase& c = GetParam();
    LoadHolding(c.daysToHold);
    if (c.holdStartedOn)
    {
        SetToday(*c.holdStartedOn);
        Held().Accomplish(true);
        // Stops here if the first call did not open a hold, since the second call would then test
        // a start instead of a continuation.
        ASSERT_EQ(Quests().GetHoldList().size(), 1u);
    }
    SetToday(c.today);
    Held().Accomplish(c.condition);
    EXPECT_EQ(Held().GetRecord()->complete, c.complete);
    EXPECT_EQ(Held().GetRecord()->completiondate, c.completionDate);
    EXPECT_EQ(Quests().GetHoldList().size(), c.held ? 1u : 0u);
}

// With two days to hold, a condition met on day 10.3 writes 12.3 as the date. On 12.2 the subtask
// still waits; on 12.3 it completes, so the end day itself counts. Completing on day 20 leaves
// 12.3 in the record, not 20. A condition that fails on day 11 takes the subtask off the list and
// sets the date back to 0. Without days to hold the date stays 0 even on completion.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestSubTaskCompleteTest,
    testing::Values(CompleteCase{"no_hold_met", 0.0f, std::nullopt, 5.0f, true, true, 0.0f, false},
                    CompleteCase{"no_hold_unmet", 0.0f, std::nullopt, 5.0f, false, false, 0.0f, false},
                    CompleteCase{"hold_starts", 2.0f, std::nullopt, 10.3f, true, false, 12.3f, true},
                    CompleteCase{"hold_not_over", 2.0f, 10.3f, 12.2f, true, false, 12.3f, true},
                    CompleteCase{"hold_over_on_the_day", 2.0f, 10.3f, 12.3f, true, true, 12.3f, false},
                    CompleteCase{"hold_over_later", 2.0f, 10.3f, 20.0f, true, true, 12.3f, false},
                    CompleteCase{"hold_broken", 2.0f, 10.3f, 11.0f, false, false, 0.0f, false}),
    [](const testing::TestParamInfo<CompleteCase>& info) { return std::string(info.param.label); });

// The first hold would end on 12.3. The failure on day 11 discards it, so the condition met again
// on the same day counts from there: 11 + 2 = 13.
TEST_F(RMQuestHoldFixture, ShouldStartANewHoldAfterTheConditionFailed)
{
    LoadHolding(2.0f);
    SetToday(10.3f);
    Held().Accomplish(true);
    SetToday(11.0f);
    Held().Accomplish(false);
    Held().Accomplish(true);
    EXPECT_EQ(Held().GetRecord()->completiondate, 13.0f);
    EXPECT_FALSE(Held().GetRecord()->complete);
}

// The status text of a subtask of "Status::Days" with five days to hold.
struct StatusCase
{
    // The first six fields set up the subtask and its record; done and days are the texts expected
    // in the status elements of those ids. A scriptHelp without characters leaves the scripthelp
    // element out of the definition.
    const char* label;
    bool optional;
    const char* scriptHelp;
    bool accomplished;
    bool complete;
    float completionDate;
    const char* done;
    const char* days;
};

class RMQuestStatusTextTest : public RMQuestFixture, public testing::WithParamInterface<StatusCase>
{
};

// The text inside the element of that id, as mark-up.
std::string Inside(const VX5XMLTree& tree, const wchar_t* id)
{
    const VX5XMLTree* element = tree.FindChildByAttribute(id, true);
    // A text of its own for an absent element, so that a comparison can tell it from an element
    // that is there but has nothing inside.
    if (element == nullptr)
        return "(none)";
    std::ostringstream out;
    // Writes the children and not the element itself, which keeps its tag and its id attribute out
    // of the result.
    for (const VX5XMLElement* child : element->GetChildren())
        child->WriteContent(out);
    return out.str();
}

// Today is day 12 and five days are to be held. A completion date of 15.3 therefore means a hold
// begun on 10.3, and the 1.7 days since then are shown as 2. A complete subtask shows the full
// five days whatever its date, as the case with date 0 demonstrates.
TEST_P(RMQuestStatusTextTest, ShouldFillTheDoneTextAndTheDaysHeld)
{
    const StatusCase& c = GetParam();
    std::string text = "<o><name>st</name><task><name>t</name><testsimple><name>s</name><daystohold>5</daystohold>";
    if (c.optional)
        text += "<optional>true</optional>";
    if (*c.scriptHelp != 0)
        text += std::string("<scripthelp>") + c.scriptHelp + "</scripthelp>";
    // The second subtask is not optional, so the task has a required one beside s in the cases
    // that make s optional.
    text += "<status>Status::Days</status></testsimple><testsimple><name>other</name></testsimple></task></o>";
    LoadQuests({WriteObjective("st.xml", text)});
    auto& subtask = SubTask<RMQuestTestKinds::Simple>(L"st.t.s");
    // Flag, completion and date are set directly, without Accomplish or Complete, so a case can
    // combine them freely and none of the completion steps runs before the text is asked for.
    subtask.SetAccomplished(c.accomplished);
    subtask.GetRecord()->complete = c.complete;
    subtask.GetRecord()->completiondate = c.completionDate;
    SetToday(12.0f);

    const std::unique_ptr<VX5XMLTree> status = subtask.GetStatusText();
    EXPECT_EQ(Inside(*status, L"done"), c.done);
    EXPECT_EQ(Inside(*status, L"days"), c.days);
    EXPECT_EQ(Inside(*status, L"totaldays"), "5");
    // The element with the id tutorial is expected just when the subtask has a help script, and
    // its script attribute must then carry that script's text unchanged.
    const VX5XMLTree* link = status->FindChildByAttribute(L"tutorial", true);
    if (*c.scriptHelp != 0)
    {
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(*link->GetAttribute(L"script")->GetText(), VX5ToWide(c.scriptHelp));
    }
    else
        EXPECT_EQ(link, nullptr);
}

// Done takes precedence over Optional: the finished optional subtask shows Done alone. An
// unfinished one that is optional and has help joins both words as "Optional, help".
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestStatusTextTest,
    testing::Values(StatusCase{"finished", false, "", true, true, 15.3f, "Done", "5"},
                    StatusCase{"holding_two_days", false, "", true, false, 15.3f, "", "2"},
                    StatusCase{"not_started", false, "", false, false, 0.0f, "", "0"},
                    StatusCase{"optional", true, "", false, false, 0.0f, "Optional", "0"},
                    StatusCase{"optional_finished", true, "", true, true, 0.0f, "Done", "5"},
                    StatusCase{"optional_with_help", true, "tip 3", false, false, 0.0f, "Optional, help", "0"},
                    StatusCase{"help", false, "tip 3", false, false, 0.0f, "Help", "0"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.label); });

// Three kinds of status side by side. Without a status id the tree has no children. A status text
// without a done placeholder gets no link, even though the subtask has a help script. A counted
// subtask fills in its own pair of numbers.
TEST_F(RMQuestFixture, ShouldGiveAnEmptyStatusWithoutAnIdAndNoLinkWithoutADonePlaceholder)
{
    LoadQuests({WriteObjective(
        "st.xml", "<o><name>st</name><task><name>t</name><testsimple><name>plain</name></testsimple>"
                  "<testsimple><name>nodone</name><scripthelp>tip 1</scripthelp><status>Status::NoDone</status>"
                  "</testsimple><testcounted><name>count</name><numtotal>4</numtotal><status>Status::Counted</status>"
                  "</testcounted></task></o>")});
    EXPECT_TRUE(SubTask<RMQuestTestKinds::Simple>(L"st.t.plain").GetStatusText()->GetChildren().empty());
    const std::unique_ptr<VX5XMLTree> nodone = SubTask<RMQuestTestKinds::Simple>(L"st.t.nodone").GetStatusText();
    EXPECT_NE(nodone->FindChildByAttribute(L"script", true), nullptr);
    // The element found by the id script belongs to the status text itself. That it has no script
    // attribute shows that the help script was not attached to it.
    EXPECT_EQ(nodone->FindChildByAttribute(L"script", true)->GetAttribute(L"script"), nullptr);

    SubTask<RMQuestTestKinds::Counted>(L"st.t.count").GetRecord();
    // GetRecord returns the base record type. The cast holds because linking gives a counted
    // subtask a record of the counted family; for a subtask of another kind it would read a field
    // that is not there.
    static_cast<RMQuestSubTaskCountedData*>(SubTask<RMQuestTestKinds::Counted>(L"st.t.count").GetRecord())->numcompleted = 2;
    const std::unique_ptr<VX5XMLTree> counted = SubTask<RMQuestTestKinds::Counted>(L"st.t.count").GetStatusText();
    EXPECT_EQ(Inside(*counted, L"completed"), "2");
    EXPECT_EQ(Inside(*counted, L"total"), "4");
}

// Progress is shown as the nearest multiple of ten, with halves going up: 0.24 is 2.4 steps and
// shows 20, 0.25 is 2.5 steps and shows 30. The upper end is capped, so 1.2 shows 100 and not 120.
TEST(RMQuestSubTaskIncrementalTest, ShouldShowTheProgressInStepsOfTenRoundingHalvesUp)
{
    const std::vector<std::pair<float, int32_t>> cases = {{0.0f, 0},  {0.04f, 0}, {0.05f, 10},  {0.24f, 20},
                                                          {0.25f, 30}, {0.94f, 90}, {0.95f, 100}, {1.2f, 100}};
    for (const auto& [progress, shown] : cases)
        EXPECT_EQ(RMQuestSubTaskIncremental::ShownPercentage(progress), shown) << progress;
}

// Adds a game scene to the quest fixture. The manager's Think does nothing while there is no
// scene, and the completion message is read from the scene's log, so the scene has to live as long
// as the test.
class RMQuestTaskCompletionTest : public RMQuestFixture
{
protected:
    RMQuestTaskCompletionTest() : m_scene(App()) {}
    RMEntityGameScene m_scene;
};

// Follows one completion through the subtask, its task and at last the objective. The two logs are
// compared as whole lists, so an additional step or a changed order fails as well as an absent
// one.
TEST_F(RMQuestTaskCompletionTest, ShouldRunTheCompletionStepsInOrder)
{
    // The record starts out tracked so that the later check can see the completion switch the
    // tracking off.
    LoadFixtures("<TaskData><name>harbour.docks</name><tracked>true</tracked><discovered>true</discovered></TaskData>");
    DiscoverAll(L"harbour");
    // Empties the call log after loading and discovering, so that the exact comparison below sees
    // just what Accomplish causes.
    Calls().clear();
    SubTask<RMQuestTestKinds::Simple>(L"harbour.docks.quay").Accomplish(true);

    EXPECT_TRUE(Task(L"harbour.docks").IsComplete()) << "the optional subtask is not waited for";
    EXPECT_FALSE(Task(L"harbour.docks").GetRecord()->tracked);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"complete harbour.docks.quay", "reward first of harbour.docks",
                                                 "reward second of harbour.docks"}));
    // The subtask's script comes before the task's. The objective's is not there yet, because its
    // second task, the walls, is still open.
    EXPECT_EQ(ScriptNames(), (std::vector<std::wstring>{L"harbour.docks.quay@complete", L"harbour.docks@complete"}));
    EXPECT_EQ(Quests().GetCriticalComplete(), 1u);
    ASSERT_FALSE(m_scene.GetLogMessages().empty());
    const RMEntityGameScene::MessageLogItem& logged = m_scene.GetLogMessages().back();
    EXPECT_EQ(logged.sound, 6u);
    EXPECT_EQ(Inside(*logged.message, L"completed"), "1");
    EXPECT_EQ(Inside(*logged.message, L"total"), "1");
    EXPECT_FALSE(Objective(L"harbour").IsComplete());

    // The walls hold their repair two days; the objective completes with them.
    SetToday(3.0f);
    auto& repair = SubTask<RMQuestTestKinds::Incremental>(L"harbour.walls.repair");
    repair.SetProgress(1.0f);
    // Completing on day 3 with two days to hold opens a hold that ends on day 5, which is why the
    // objective is still incomplete right after the call.
    repair.Complete();
    EXPECT_FALSE(Objective(L"harbour").IsComplete());
    SetToday(5.0f);
    // Nothing calls Complete on the repair again; the frame's step finds it in the hold list and
    // evaluates it. With the walls finished both tasks are complete, so the objective completes in
    // the same step and its script comes last.
    Quests().Think(16.0f);
    EXPECT_TRUE(Objective(L"harbour").IsComplete());
    EXPECT_EQ(ScriptNames().back(), L"harbour@complete");
}

// The failing reward is logged when it is tried. Its failure must neither keep the second reward
// from being given nor stop the scripts. The task is the objective's only one, so the objective's
// script follows the task's.
TEST_F(RMQuestTaskCompletionTest, ShouldGoOnWithTheCompletionWhenARewardFails)
{
    LoadQuests({WriteObjective("fail.xml",
                               "<o><name>fail</name><task><name>t</name><scriptcompleted>echo t</scriptcompleted>"
                               "<testsimple><name>s</name></testsimple><testreward><label>bad</label><fails>true</fails>"
                               "</testreward><testreward><label>good</label></testreward></task>"
                               "<scriptcompleted>echo o</scriptcompleted></o>")});
    DiscoverAll(L"fail");
    Calls().clear();
    SubTask<RMQuestTestKinds::Simple>(L"fail.t.s").Accomplish(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"complete fail.t.s", "reward bad of fail.t", "reward good of fail.t"}));
    EXPECT_EQ(ScriptNames(), (std::vector<std::wstring>{L"fail.t@complete", L"fail@complete"}));
}

TEST_F(RMQuestTaskCompletionTest, ShouldRunTheClosingScriptOnceEveryCriticalTaskIsComplete)
{
    const std::filesystem::path script = m_folder / "end.gsc";
    // The stream is a temporary, destroyed at the end of the statement, so the script is written
    // out and closed before the quests are loaded.
    std::ofstream(script) << "echo the end\n";
    const std::wstring file = WriteObjective(
        "crit.xml", "<o><name>crit</name><task><name>a</name><critical>true</critical><testsimple><name>s</name>"
                    "</testsimple></task><task><name>b</name><critical>true</critical><testsimple><name>s</name>"
                    "</testsimple></task></o>");
    LoadQuests({file}, "<CriticalCompleteScriptFile>" + script.string() + "</CriticalCompleteScriptFile>");
    DiscoverAll(L"crit");
    SubTask<RMQuestTestKinds::Simple>(L"crit.a.s").Accomplish(true);
    // Neither task has a completion script of its own, so a name in this list could only come from
    // the closing script, and one of two critical tasks is not enough for that.
    EXPECT_EQ(ScriptNames().size(), 0u);
    EXPECT_EQ(Quests().GetCriticalComplete(), 1u);
    SubTask<RMQuestTestKinds::Simple>(L"crit.b.s").Accomplish(true);
    EXPECT_EQ(Quests().GetCriticalComplete(), 2u);
    // The closing script is listed under the path of its file, not under a dotted quest name with
    // a suffix.
    EXPECT_EQ(ScriptNames(), std::vector<std::wstring>{VX5ToWide(script.string())});
}

TEST_F(RMQuestTaskCompletionTest, ShouldAddTheObjectivesGoldToThePlayersIncome)
{
    const std::wstring file = WriteObjective("gold.xml", "<o><name>gold</name><task><name>t</name><testsimple>"
                                                         "<name>s</name></testsimple></task></o>");
    // The award belongs to the entry that names the objective's file, not to the objective's own
    // mark-up: the path is the entry's text and the award a child element after it.
    const std::string text = "<quest><ObjectiveFile>" + VX5ToNarrow(file) + "<awardgold>50</awardgold></ObjectiveFile></quest>";
    Quests().Load(VX5XMLTree(std::string_view(text), false));
    DiscoverAll(L"gold");
    RMEntityFaction& player = *Game().GetFaction(Game().GetPlayerFaction());
    // The income is read beforehand and just the difference is tested, so the player's starting
    // income may change without touching this test.
    const int32_t income = player.GetBaseIncome();
    SubTask<RMQuestTestKinds::Simple>(L"gold.t.s").Accomplish(true);
    EXPECT_EQ(player.GetBaseIncome(), income + 50);
}

// Completion is worked out from the definitions when asked, with no call to Accomplish. No
// subtasks and no minimum leave nothing to wait for; a minimum of 1 without subtasks cannot be
// reached, so the objective stays at one complete task of two.
TEST_F(RMQuestTaskCompletionTest, ShouldCountATaskWithoutSubtasksCompleteOnlyWithoutAMinimum)
{
    LoadQuests({WriteObjective("empty.xml", "<o><name>e</name><task><name>none</name></task><task><name>one</name>"
                                            "<minsubtaskstocomplete>1</minsubtaskstocomplete></task></o>")});
    EXPECT_TRUE(Task(L"e.none").IsComplete());
    EXPECT_FALSE(Task(L"e.one").IsComplete());
    EXPECT_FALSE(Objective(L"e").IsComplete());
    EXPECT_EQ(Objective(L"e").CountCompletedTasks(), 1u);
}

// The gate alone meets the minimum of the task, which also has the tower. The tower was never
// accomplished, yet it counts as finished: a subtask is finished through its task as well as
// through its own record.
TEST_F(RMQuestTaskCompletionTest, ShouldCompleteATaskOnceItsMinimumOfSubtasksIsReached)
{
    LoadFixtures();
    DiscoverAll(L"fort");
    EXPECT_FALSE(Task(L"fort.walls").IsComplete());
    SubTask<RMQuestTestKinds::Simple>(L"fort.walls.gate").Accomplish(true);
    EXPECT_TRUE(Task(L"fort.walls").IsComplete());
    EXPECT_TRUE(SubTask<RMQuestTestKinds::Simple>(L"fort.walls.tower").IsFinished()) << "its task is complete";
}

// The tower names the docks task, the walls' repair and the whole harbour objective. Completing
// the quay meets the first of them. Completing the repair meets the second, and with both tasks
// complete also the third. The records are written directly, so the requirements are read from the
// present state and not from completion events.
TEST_F(RMQuestTaskCompletionTest, ShouldMeetRequirementsOnlyOnceWhatTheyNameIsFinished)
{
    LoadFixtures();
    const auto& tower = SubTask<RMQuestTestKinds::Simple>(L"fort.walls.tower");
    EXPECT_FALSE(tower.RequirementsMet());
    SubTask<RMQuestTestKinds::Simple>(L"harbour.docks.quay").GetRecord()->complete = true;
    EXPECT_FALSE(tower.RequirementsMet()) << "the repair is not finished";
    SubTask<RMQuestTestKinds::Incremental>(L"harbour.walls.repair").GetRecord()->complete = true;
    EXPECT_TRUE(tower.RequirementsMet());
}

// The objective's script runs before those of its tasks. The tasks follow by name, alpha before
// zeta, although the definition lists zeta first. The second Init adds no names to the list.
TEST_F(RMQuestTaskCompletionTest, ShouldRunTheInitialisationScriptsOnceInTaskNameOrder)
{
    LoadQuests({WriteObjective("init.xml", "<o><name>init</name><scriptinit>echo o</scriptinit>"
                                           "<task><name>zeta</name><scriptinit>echo z</scriptinit></task>"
                                           "<task><name>alpha</name><scriptinit>echo a</scriptinit></task></o>")});
    Objective(L"init").Init();
    Objective(L"init").Init();
    EXPECT_TRUE(Objective(L"init").IsInitialised());
    EXPECT_EQ(ScriptNames(), (std::vector<std::wstring>{L"init@init", L"init.alpha@init", L"init.zeta@init"}));
}

TEST_F(RMQuestFixture, ShouldExpandTheLastMatchInAMultiMatchScript)
{
    LoadQuests({WriteObjective("mm.xml", "<o><name>mm</name><task><name>t</name><testmultimatch><name>m</name>"
                                         "<targettag>Raider</targettag></testmultimatch></task></o>")});
    const auto& match = SubTask<RMQuestSubTaskCountedMultiMatch>(L"mm.t.m");
    // Nothing has matched yet, so both coordinates are 0. The first placeholder stands in the
    // message twice, to show that replacing does not end at its first occurrence.
    EXPECT_EQ(match.FormatMessage(L"move %LASTMATCHX% %LASTMATCHY% %LASTMATCHX%"), L"move 0 0 0");
    EXPECT_EQ(match.GetTargetTags(), std::vector<std::wstring>{L"Raider"});
}
} // namespace
