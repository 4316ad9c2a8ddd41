// Tests of the quest window's objective entries: the objective line, and the three groups of task lines of an expanded objective.
#include "game/quests/RMQuestObjectiveList.h"

#include "game/quests/RMQuestMarkupTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Tasks in the file's order b, c, a, d, e: "a" open, discovered and tracked; "b" open and
// undiscovered; "c" complete (no goals) and discovered; "d" complete and undiscovered; "e" open,
// discovered, untracked and critical.
constexpr const char* Fort =
    "<o><name>fort</name><title>Objectives::Keep</title>"
    "<task><name>b</name><title>Objectives::KeepGate</title><testsimple><name>s</name></testsimple></task>"
    "<task><name>c</name><title>Objectives::KeepWell</title></task>"
    "<task><name>a</name><title>Objectives::KeepWalls</title><testsimple><name>s</name></testsimple></task>"
    "<task><name>d</name><title>Objectives::Road</title></task>"
    "<task><name>e</name><title>Objectives::RoadBridge</title><critical>true</critical>"
    "<testsimple><name>s</name></testsimple></task></o>";
constexpr const char* FortRecords =
    "<TaskData><name>fort.a</name><tracked>true</tracked><discovered>true</discovered></TaskData>"
    "<TaskData><name>fort.b</name></TaskData>"
    "<TaskData><name>fort.c</name><discovered>true</discovered></TaskData>"
    "<TaskData><name>fort.d</name></TaskData>"
    "<TaskData><name>fort.e</name><discovered>true</discovered></TaskData>";
constexpr const char* Plain =
    "<o><name>plain</name><title>Objectives::Keep</title><task><name>t</name><title>Objectives::KeepGate</title>"
    "</task></o>";

struct EntryCase
{
    const char* label;
    const char* objective;
    const wchar_t* name;
    bool expanded;
    const char* golden;
};

class RMQuestObjectiveListTest : public RMQuestMarkupFixture, public testing::WithParamInterface<EntryCase>
{
};

TEST_P(RMQuestObjectiveListTest, ShouldBuildTheObjectivesEntry)
{
    const EntryCase& c = GetParam();
    LoadQuests({WriteObjective("entry.xml", c.objective)}, FortRecords);
    Objective(c.name).SetExpanded(c.expanded);
    VX5XMLTree list;
    Quests().BuildLogTree(Objective(c.name), list);
    EXPECT_TRUE(MatchesGolden(c.golden, list));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestObjectiveListTest,
    testing::Values(EntryCase{"collapsed_critical", Fort, L"fort", false, "logtree-collapsed.xml"},
                    EntryCase{"expanded_in_three_groups", Fort, L"fort", true, "logtree-expanded.xml"},
                    EntryCase{"complete_struck_out", Plain, L"plain", false, "logtree-complete.xml"}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

TEST_F(RMQuestMarkupFixture, ShouldAppendEachObjectivesEntryAfterTheOnesBefore)
{
    LoadCampaign();
    VX5XMLTree list;
    RMQuestObjectiveList::AppendEntry(Objective(L"keep"), list);
    RMQuestObjectiveList::AppendEntry(Objective(L"road"), list);
    ASSERT_EQ(list.GetChildren().size(), 2u);
    EXPECT_NE(list.FindChildByAttribute(L"keep", true), nullptr);
    EXPECT_NE(list.FindChildByAttribute(L"road", true), nullptr);
    EXPECT_FALSE(Objective(L"keep").IsExpanded()) << "objectives start collapsed";
}
} // namespace
