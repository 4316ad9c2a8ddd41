// Tests of the quest log: which objectives it lists, the page of the selection, scrolling, the highlight, the clicks and the remembered selection.
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMQuestWindow.h"
#include "game/quests/RMQuestTestSupport.h"

#include "support/TestPaths.h"
#include "vx5/GUI/VX5EntityGUISprite.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Runs the quest log against small objective files written by the tests, loaded into the quests,
// marked as discovered and then opened through the dialog manager. The window has two pages: the
// tests read the list through its links and the description through the ids of its template's
// elements. The selection and the scroll offset belong to the window's class and outlive a window,
// so each test starts and ends by resetting them. Clicks are made by handing the window a link
// built by hand, which leaves the mouse out of it.
constexpr int32_t Quest = RMDialogManager::QuestSlot;

// Templates that say which one was chosen ("which") and hold every placeholder, except the task
// pages without "subtasks" or rewards where a case needs one missing.
constexpr const char* QuestStrings =
    "%%LANGUAGE=en\n"
    "%%NAME=QuestObjective\n%%STRING=<p id='which'>objective</p><p id='objectivetitle'/><p id='objectivebody'/>"
    "<p id='critical'/><p id='criticalbody'/><p id='status'/><b id='completed'/><b id='total'/>\n"
    "%%NAME=QuestTaskComplete\n%%STRING=<p id='which'>complete</p><p id='tasktitle'/><p id='taskbodycomplete'/>"
    "<p id='rewardscomplete'/><p id='critical'/><p id='criticalbodycomplete'/>\n"
    "%%NAME=QuestTaskIncomplete\n%%STRING=<p id='which'>incomplete</p><p id='tasktitle'/>"
    "<p id='taskbodyincomplete'/><p id='subtasks'/><p id='rewardsincomplete'/><p id='critical'/>"
    "<p id='criticalbodyincomplete'/>\n"
    "%%NAME=QuestTaskUndiscovered\n%%STRING=<p id='which'>undiscovered</p><p id='tasktitle'/>\n"
    "%%NAME=QW::Title\n%%STRING=<b>The goal</b>\n"
    "%%NAME=QW::Text\n%%STRING=<i>What to do</i>\n"
    "%%NAME=QW::Task\n%%STRING=The task\n"
    "%%NAME=QW::Done\n%%STRING=<i>Well done</i>\n"
    "%%NAME=Objectives::CriticalTitle\n%%STRING=<b>Critical</b>\n"
    "%%NAME=Objectives::CriticalBody\n%%STRING=<i>body</i>\n"
    "%%NAME=Objectives::CriticalComplete\n%%STRING=<i>complete body</i>\n"
    "%%NAME=Objectives::CriticalGroup\n%%STRING=<i>group</i>\n"
    "%%NAME=Objectives::StatusDiscovered\n%%STRING=<i>known</i>\n"
    "%%NAME=Objectives::StatusUndiscovered\n%%STRING=<i>rumoured</i>\n";

// An objective at the position (x, y) with the given tasks' mark-up.
std::string ObjectiveFile(const std::string& name, float x, float y, const std::string& tasks)
{
    // Title and description are names in the string table, not text. The tasks' mark-up goes in as
    // it is, so an empty string gives an objective without tasks.
    return "<objective><name>" + name + "</name><title>QW::Title</title><description>QW::Text</description>"
           "<pos><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y></pos>" + tasks + "</objective>";
}

// A task with two simple subtasks and a reward; critical on request.
std::string TaskOf(const std::string& name, bool critical = false)
{
    // The order of the subtasks counts: the tests take the first one as the front of the task's
    // list. Both have to be accomplished before the task is complete, so finishing one leaves it
    // open.
    return "<task><name>" + name + "</name><title>QW::Task</title><description>QW::Text</description>"
           "<completemessage>QW::Done</completemessage>" + (critical ? "<critical>true</critical>" : "") +
           "<testsimple><name>first</name></testsimple><testsimple><name>second</name></testsimple>"
           "<testreward><label>gold</label></testreward></task>";
}

// The sample game's strings and layouts on a headless screen, the test's templates over the
// sample's, and the quest log's selection forgotten before and after.
class RMQuestWindowTest : public RMQuestFixtureOn<RMDialogFixture>
{
protected:
    RMQuestWindowTest()
    {
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        strings.LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
        // Must follow the sample's file: names such as QuestObjective are in use there, and the
        // entry loaded last is the one the window gets.
        strings.LoadLanguageContent("questwindow.str", QuestStrings, "en");
        // The selection is static, so one left by an earlier test would otherwise decide what a
        // plain Open shows.
        RMQuestWindow::ResetSelection();
    }
    // Runs before the base fixtures are torn down, so the selection is dropped first and does not
    // point at objectives that are gone.
    ~RMQuestWindowTest() override { RMQuestWindow::ResetSelection(); }

    // Objectives in this order: "a" complete (it has no task), "b" and "c" with one task each,
    // "nowhere" at (0, 0), "hidden" not discovered; every one but "hidden" discovered.
    void LoadListFixtures()
    {
        // Each objective that must stay out of the list has one reason for it: "nowhere" is
        // discovered and has an open task but no place, while "hidden" has a place and a task but
        // is not discovered.
        LoadQuests({WriteObjective("a.xml", ObjectiveFile("a", 5, 5, "")),
                    WriteObjective("b.xml", ObjectiveFile("b", 5, 6, TaskOf("bt"))),
                    WriteObjective("c.xml", ObjectiveFile("c", 6, 5, TaskOf("ct", true))),
                    WriteObjective("nowhere.xml", ObjectiveFile("nowhere", 0, 0, TaskOf("nt"))),
                    WriteObjective("hidden.xml", ObjectiveFile("hidden", 7, 7, TaskOf("ht")))});
        for (const wchar_t* name : {L"a", L"b", L"c", L"nowhere"})
            DiscoverAll(name);
    }
    // Many discovered objectives "o0", "o1", ..., so that the list is longer than its page.
    void LoadLongList(int32_t count)
    {
        std::vector<std::wstring> files;
        // The x position starts at 1 and not at 0, and y is 1, so no objective lands on (0, 0),
        // which would keep it out of the list.
        for (int32_t i = 0; i < count; ++i)
            files.push_back(WriteObjective("o" + std::to_string(i) + ".xml",
                                           ObjectiveFile("o" + std::to_string(i), 1.0f + i, 1, TaskOf("t"))));
        // Loaded in one call once the files are written, and discovered after that, since
        // discovering looks the objectives up by name.
        LoadQuests(files);
        for (int32_t i = 0; i < count; ++i)
            DiscoverAll(L"o" + std::to_wstring(i));
    }

    RMQuestWindow& Open(RMQuestObjective* objective = nullptr, RMQuestTask* task = nullptr)
    {
        // The last argument allows the window to be created. With 0 the call refreshes a window
        // that is open and does nothing otherwise. Null for both selections keeps the remembered
        // one.
        Dialogs().OpenQuestWindow(objective, task, 1);
        auto* window = dynamic_cast<RMQuestWindow*>(Window(Quest));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Looked up on each call and valid only while the quest log is open.
    VX5EntityGUIPageLayout& List() const { return *Window(Quest)->FindPageLayout("QuestList", false); }
    VX5EntityGUIPageLayout& Description() const { return *Window(Quest)->FindPageLayout("QuestDesc", false); }

    // The objectives' names in the order of their lines (their expand links).
    std::vector<std::wstring> ListedObjectives() const
    {
        std::vector<std::wstring> names;
        // An objective's line has an expand link and a title link, both naming the objective.
        // Taking just the expand links counts each line once.
        CollectExpandLinks(List().GetDocument(), names);
        return names;
    }
    static void CollectExpandLinks(const VX5XMLTree& tree, std::vector<std::wstring>& names)
    {
        // Goes depth first, so the names come out in document order, which is the order of the
        // lines. Children that are text have no tree and are skipped.
        for (const VX5XMLElement* child : tree.GetChildren())
            if (const VX5XMLTree* element = child->AsTree())
            {
                if (element->GetAttribute(L"expand") != nullptr)
                    names.push_back(*element->GetAttribute(L"obj")->GetText());
                CollectExpandLinks(*element, names);
            }
    }
    // The description page as mark-up.
    std::string DescriptionMarkup() const
    {
        std::stringbuf text;
        for (const VX5XMLElement* child : Description().GetDocument().GetChildren())
            child->WriteContent(text);
        return text.str();
    }
    // The text of the template's element of that id, "(none)" without one.
    std::string Placeholder(const wchar_t* id) const
    {
        const VX5XMLTree* element = Description().GetDocument().FindChildByAttribute(id, true);
        // Keeps two results apart: "(none)" means the chosen template has no such element, while
        // an empty string means the element is there and was left unfilled.
        if (element == nullptr)
            return "(none)";
        std::stringbuf text;
        for (const VX5XMLElement* child : element->GetChildren())
            child->WriteContent(text);
        return text.str();
    }
    // A click on a link of the list with these attributes.
    void Click(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes)
    {
        // Built on the stack and gone when this method returns, so the window has to finish with
        // the link inside the callback. The callback also gets the page the link belongs to, here
        // the list.
        VX5XMLTree link;
        link.SetName(L"a");
        for (const auto& [name, value] : attributes)
            link.SetAttribute(name, new VX5XMLCData(value));
        dynamic_cast<RMQuestWindow&>(*Window(Quest)).AnchorCallback({&List(), &link});
    }
    // Uses the window's own search for the sprite, so the tests look at the same one the window
    // moves.
    VX5EntityGUISprite& Highlight() const { return *dynamic_cast<RMQuestWindow&>(*Window(Quest)).FindHighlightSprite(); }
    // In the page texture's whole units, the same as the line rectangles taken from that texture,
    // so the two can be compared directly.
    int32_t ScrollY() const { return List().GetPageTexture().GetScrollPosition().y; }
};

// ---- The list

TEST_F(RMQuestWindowTest, ShouldListTheUnfinishedObjectivesFirstAndNeverOneWithoutAPlace)
{
    LoadListFixtures();
    Open();
    // "a" is loaded first but is complete, having no task, and so moves behind "b" and "c", which
    // keep the order they were loaded in.
    EXPECT_EQ(ListedObjectives(), (std::vector<std::wstring>{L"b", L"c", L"a"}));
    EXPECT_TRUE(Description().GetDocument().GetChildren().empty()) << "nothing selected yet";
    EXPECT_FALSE(Highlight().IsVisible());
    EXPECT_EQ(Window(Quest)->GetTitle(), L"Campaign journal") << "the sample's title";
}

// ---- The page of the selection

struct TemplateCase
{
    const char* name;
    const wchar_t* objective;
    // When this is null, the two task flags below are not looked at.
    const wchar_t* task; // none: the objective alone
    // Brought about by accomplishing the subtasks, not by setting a flag on the task.
    bool taskComplete;
    bool taskDiscovered;
    bool objectiveDiscovered;
    // The text of the element "which" in the expected template.
    const char* chosen;
};

class RMQuestWindowTemplateTest : public RMQuestWindowTest, public testing::WithParamInterface<TemplateCase>
{
};

TEST_P(RMQuestWindowTemplateTest, ShouldChooseTheTemplateOfTheSelection)
{
    const TemplateCase& c = GetParam();
    LoadListFixtures();
    RMQuestObjective& objective = Objective(c.objective);
    // Overwrites the flag after the fixture has discovered everything, which lets a case take a
    // discovery back.
    objective.GetRecord()->discovered = c.objectiveDiscovered;
    RMQuestTask* task = nullptr;
    if (c.task != nullptr)
    {
        task = &Task(c.task);
        task->GetRecord()->discovered = c.taskDiscovered;
        // Both subtasks are needed; one alone would leave the task open.
        if (c.taskComplete)
            for (const auto& subtask : task->GetSubTasks())
                dynamic_cast<RMQuestTestKinds::Simple&>(*subtask).Accomplish(true);
        // Checks the set-up in both directions before the window is judged, so a task in the wrong
        // state is not mistaken for a wrong template.
        ASSERT_EQ(task->IsComplete(), c.taskComplete);
    }
    Open(&objective, task);
    EXPECT_EQ(Placeholder(L"which"), c.chosen);
    // Just the objective's template has this element, so a filled title there and "(none)"
    // elsewhere confirm the choice a second time.
    EXPECT_EQ(Placeholder(L"objectivetitle"), std::string(c.chosen) == "objective" ? "<b>The goal</b>" : "(none)");
}

// Completeness is decided first: the complete task gets its page although neither it nor its
// objective is discovered. An open task needs both discovered for the full page, and either one
// lacking gives the undiscovered page. An objective alone has one template in both states.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestWindowTemplateTest,
    testing::Values(TemplateCase{"ObjectiveAlone", L"b", nullptr, false, true, true, "objective"},
                    TemplateCase{"UndiscoveredObjectiveAlone", L"b", nullptr, false, true, false, "objective"},
                    TemplateCase{"CompleteTask", L"b", L"b.bt", true, false, false, "complete"},
                    TemplateCase{"OpenKnownTask", L"b", L"b.bt", false, true, true, "incomplete"},
                    TemplateCase{"OpenTaskNotKnown", L"b", L"b.bt", false, false, true, "undiscovered"},
                    TemplateCase{"OpenTaskOfAnObjectiveNotKnown", L"b", L"b.bt", false, true, false, "undiscovered"}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

TEST_F(RMQuestWindowTest, ShouldFillTheObjectivesPlaceholdersAndCountsOnlyWhenKnown)
{
    LoadListFixtures();
    Open(&Objective(L"c"));
    EXPECT_EQ(Placeholder(L"objectivebody"), "<i>What to do</i>");
    EXPECT_EQ(Placeholder(L"critical"), "<b>Critical</b>") << "c has a critical task";
    // An objective gets the group text because one of its tasks is critical; the task's own page
    // uses a different text.
    EXPECT_EQ(Placeholder(L"criticalbody"), "<i>group</i>");
    EXPECT_EQ(Placeholder(L"status"), "<i>known</i>");
    // c has the single task ct, still open, so the counts are 0 of 1.
    EXPECT_EQ(Placeholder(L"completed"), "0");
    EXPECT_EQ(Placeholder(L"total"), "1");

    // The window is already open, so the following call with 0 refreshes it in place and has to
    // read the changed flag.
    Objective(L"b").GetRecord()->discovered = false;
    Dialogs().OpenQuestWindow(&Objective(L"b"), nullptr, 0);
    EXPECT_EQ(Placeholder(L"critical"), "") << "b is not critical";
    EXPECT_EQ(Placeholder(L"status"), "<i>rumoured</i>");
    // Empty, not 0: the elements are in the template, but the counts stay blank while the
    // objective is not known.
    EXPECT_EQ(Placeholder(L"completed"), "");
    EXPECT_EQ(Placeholder(L"total"), "");
}

TEST_F(RMQuestWindowTest, ShouldOpenAtTheObjectiveOfTheMarkerUnderTheReleasedPointer)
{
    LoadListFixtures();
    // Stands in for the pointer resting on a task's marker. It must be set before the mouse action
    // ends, because the release acts on the marker hovered at that moment.
    m_scene->HoverQuestMarker(&Task(L"c.ct"));
    m_scene->EndMouseAction(false);
    // Takes the hover back, so the scene does not keep pointing at the task after the release.
    m_scene->HoverQuestMarker(nullptr);
    ASSERT_TRUE(Dialogs().IsQuestWindowOpen());
    EXPECT_EQ(&Objective(L"c"), RMQuestWindow::GetSelectedObjective());
    EXPECT_EQ(nullptr, RMQuestWindow::GetSelectedTask()) << "at the objective, not the task";
}

TEST_F(RMQuestWindowTest, ShouldListTheSubtasksStrikingTheFinishedOnes)
{
    LoadListFixtures();
    RMQuestTask& task = Task(L"c.ct");
    auto& first = dynamic_cast<RMQuestTestKinds::Simple&>(*task.GetSubTasks().front());
    // Finishes one of the two subtasks. The task stays open, which the check below confirms, and
    // so the page is the incomplete one, the template with a list of subtasks.
    first.Accomplish(true);
    ASSERT_TRUE(first.IsFinished());
    ASSERT_FALSE(task.IsComplete());
    Open(&Objective(L"c"), &task);
    const VX5XMLTree* list = Description().GetDocument().FindChildByAttribute(L"subtasks", true)->FindChild(L"ul", false);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetChildren().size(), 2u);
    // Steps from the beginning to the item, so it does not need the children to allow access by
    // index.
    const auto item = [list](size_t i) { return (*std::next(list->GetChildren().begin(), i))->AsTree(); };
    EXPECT_NE(item(0)->FindChild(L"s", false), nullptr) << "finished";
    EXPECT_EQ(item(1)->FindChild(L"s", false), nullptr) << "not finished";
    EXPECT_EQ(Placeholder(L"tasktitle"), "The task") << "the title as plain text";
    EXPECT_EQ(Placeholder(L"taskbodyincomplete"), "<i>What to do</i>");
    // The task's own critical text, where the objective's page has the group text.
    EXPECT_EQ(Placeholder(L"criticalbodyincomplete"), "<i>body</i>");
    const VX5XMLTree* rewards = Description().GetDocument().FindChildByAttribute(L"rewardsincomplete", true);
    ASSERT_NE(rewards->FindChild(L"ul", false), nullptr);
    // The task was written with a single reward, so the list has one item.
    EXPECT_EQ(rewards->FindChild(L"ul", false)->GetChildren().size(), 1u);
}

TEST_F(RMQuestWindowTest, ShouldSkipThePlaceholdersATemplateLacks)
{
    LoadListFixtures();
    RMQuestTask& task = Task(L"b.bt");
    // Leads to the shortest template, which has a title but no element for subtasks, rewards or
    // critical texts.
    task.GetRecord()->discovered = false;
    Open(&Objective(L"b"), &task);
    EXPECT_EQ(Placeholder(L"which"), "undiscovered");
    // Searches for the tag's start without its closing bracket, so a list with attributes would be
    // found too.
    EXPECT_EQ(DescriptionMarkup().find("<ul"), std::string::npos) << "no subtasks and no rewards";
}

TEST_F(RMQuestWindowTest, ShouldRaiseTheTablesErrorForAMissingTemplateAndStayOpen)
{
    LoadListFixtures();
    Open();
    // Empties the whole table after the window is open, so the error comes from looking up the
    // template and not from setting the window up. The next quest log test fills the table again
    // in its constructor.
    VX5Language::FindTable(VX5LanguageGameTable) = VX5Language();
    EXPECT_THROW(Dialogs().OpenQuestWindow(&Objective(L"b"), nullptr, 1), VX5LanguageException);
    EXPECT_TRUE(Dialogs().IsDialogOpen(Quest));
}

// ---- Scrolling and the highlight

TEST_F(RMQuestWindowTest, ShouldScrollTheSelectedLineIntoViewFromBelowAndAbove)
{
    LoadLongList(40);
    RMQuestWindow& window = Open();
    // Height of the part of the list that can be seen at once.
    const int32_t visible = List().GetPageTexture().GetSize().y;
    const auto lineOf = [this](const wchar_t* name)
    {
        const VX5XMLTree* element = nullptr;
        VX5IntRect line;
        // Asks the texture afresh on each call, so the rectangle belongs to the list as it stands
        // after the latest selection.
        EXPECT_TRUE(List().GetPageTexture().FindElementRect(name, element, line)) << VX5ToNarrow(name);
        return line;
    };
    // Frames pass between the selections; each remembers the list's offset.
    window.Show(&Objective(L"o39"), nullptr);
    window.Think(0.0f);
    const VX5IntRect last = lineOf(L"o39");
    ASSERT_GT(last.bottom, visible) << "the list must be longer than its page";
    // Scrolls no further than needed. With a page 300 high and a line ending at 800, for example,
    // the offset is 500.
    EXPECT_EQ(ScrollY(), last.bottom - visible) << "its bottom at the bottom";

    window.Show(&Objective(L"o1"), nullptr);
    window.Think(0.0f);
    // The line is now above the view, so its top is what gets aligned; aligning its bottom would
    // scroll further than needed.
    EXPECT_EQ(ScrollY(), lineOf(L"o1").top) << "its top at the top";
    EXPECT_GE(ScrollY(), 0);

    // A line that is in view keeps the offset.
    const int32_t before = ScrollY();
    // The line of o2 follows the one at the top of the page, so it can be seen already and the
    // list must not jump.
    window.Show(&Objective(L"o2"), nullptr);
    EXPECT_EQ(ScrollY(), before);
}

TEST_F(RMQuestWindowTest, ShouldReturnToTheTopWhenTheSelectedLineIsNotListed)
{
    LoadLongList(40);
    RMQuestWindow& window = Open();
    window.Show(&Objective(L"o39"), nullptr);
    // The list has to be scrolled down first, or the zero at the end would prove nothing.
    ASSERT_GT(ScrollY(), 0);
    // Takes the objective out of the list while it is the selected one, so the next Show has no
    // line to scroll to or to highlight.
    Objective(L"o39").GetRecord()->discovered = false;
    window.Show(nullptr, nullptr);
    EXPECT_EQ(ScrollY(), 0);
    EXPECT_FALSE(Highlight().IsVisible());
}

TEST_F(RMQuestWindowTest, ShouldLayTheHighlightOverTheSelectedLine)
{
    LoadListFixtures();
    Open(&Objective(L"c"));
    // Taken from the layout, not from its texture: a rectangle of floats in the same measure as
    // the positions of the window's controls.
    const VX5FloatRect line = List().FindElementRect(L"c");
    // An empty rectangle would make the comparison of heights below meaningless.
    ASSERT_GT(line.bottom - line.top, 0.0f);
    const VX5EntityGUISprite& highlight = Highlight();
    EXPECT_TRUE(highlight.IsVisible());
    EXPECT_FLOAT_EQ(highlight.GetPosition().x, List().GetPosition().x);
    // The sprite starts 0.002 below the line's top and still has the line's full height.
    EXPECT_FLOAT_EQ(highlight.GetPosition().y, line.top + 0.002f);
    const VX5EntityGUIWindow* bar = List().GetVerticalBar();
    // The highlight leaves room for the scroll bar. A bar that does not exist or is hidden takes
    // no width, and the sprite is then as wide as the list.
    const float barWidth = bar != nullptr && bar->IsVisible() ? bar->GetSize().x : 0.0f;
    EXPECT_FLOAT_EQ(highlight.GetSize().x, List().GetSize().x - barWidth);
    EXPECT_FLOAT_EQ(highlight.GetSize().y, line.bottom - line.top);
}

// ---- Clicks

TEST_F(RMQuestWindowTest, ShouldFlipTheExpandedFlagAndClearTheTaskOnAnObjectivesLinks)
{
    LoadListFixtures();
    Open(&Objective(L"b"), &Task(L"b.bt"));
    // Opening at a task has expanded its objective, so the first click on the expand link folds it
    // up.
    ASSERT_TRUE(Objective(L"b").IsExpanded());
    // The attribute's value is empty, since its presence is what marks the expand link. The link
    // names no task, and that is why the selected task is cleared.
    Click({{L"obj", L"b"}, {L"expand", L""}});
    EXPECT_FALSE(Objective(L"b").IsExpanded());
    EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), &Objective(L"b"));
    EXPECT_EQ(RMQuestWindow::GetSelectedTask(), nullptr);
    EXPECT_EQ(Placeholder(L"which"), "objective");

    Click({{L"obj", L"c"}});
    EXPECT_FALSE(Objective(L"c").IsExpanded()) << "the title alone does not expand";
    EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), &Objective(L"c"));
}

TEST_F(RMQuestWindowTest, ShouldFlipTrackingOnATasksBoxAndKeepTheTaskSelected)
{
    LoadListFixtures();
    Open();
    RMQuestTask& task = Task(L"b.bt");
    // Noted first, so the test holds whichever way a new task's tracking is set.
    const bool tracked = task.GetRecord()->tracked;
    // The link gives the task's name within its objective, "bt", where the fixture's lookup uses
    // the full "b.bt".
    Click({{L"obj", L"b"}, {L"task", L"bt"}, {L"tracker", L""}});
    EXPECT_NE(task.GetRecord()->tracked, tracked);
    EXPECT_EQ(RMQuestWindow::GetSelectedTask(), &task);
    Click({{L"obj", L"b"}, {L"task", L"bt"}});
    // The flag still differs from its first value. A second flip would have brought it back to
    // that.
    EXPECT_NE(task.GetRecord()->tracked, tracked) << "the title does not track";
    EXPECT_EQ(Placeholder(L"which"), "incomplete");
}

TEST_F(RMQuestWindowTest, ShouldIgnoreALinkToAnObjectiveOrTaskItDoesNotKnow)
{
    LoadListFixtures();
    Open(&Objective(L"b"));
    // A lookup that inserts on a miss would let the index grow with each unknown name; the size is
    // compared at the end to rule that out.
    const size_t known = Quests().GetObjectiveIndex().size();
    // Four links: an unknown objective, an unknown objective with a task name that exists under
    // another, a known objective with an unknown task, and a link without attributes. The third
    // shows that the tracker attribute does no harm when the task is not found.
    for (const auto& link : std::vector<std::vector<std::pair<const wchar_t*, const wchar_t*>>>{
             {{L"obj", L"nobody"}}, {{L"obj", L"nobody"}, {L"task", L"bt"}}, {{L"obj", L"b"}, {L"task", L"nothing"}, {L"tracker", L""}}, {}})
    {
        VX5XMLTree anchor;
        anchor.SetName(L"a");
        for (const auto& [name, value] : link)
            anchor.SetAttribute(name, new VX5XMLCData(value));
        dynamic_cast<RMQuestWindow&>(*Window(Quest)).AnchorCallback({&List(), &anchor});
        // Checked after each link and not once at the end, so a link that changes the selection is
        // not covered up by the next.
        EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), &Objective(L"b"));
        EXPECT_EQ(RMQuestWindow::GetSelectedTask(), nullptr);
    }
    EXPECT_EQ(Quests().GetObjectiveIndex().size(), known) << "nothing added to the map";
}

// ---- The remembered selection

TEST_F(RMQuestWindowTest, ShouldKeepTheSelectionAcrossAReopenAndForgetItWithTheQuests)
{
    LoadListFixtures();
    Open(&Objective(L"c"), &Task(L"c.ct"));
    Dialogs().CloseDialog(Quest);
    // Closing takes effect with the next frame. Without it the old window would still be in its
    // slot, and the reopening would not be tested.
    NextFrame();
    ASSERT_EQ(Window(Quest), nullptr);
    // Opened with nothing to select, so what is shown comes from the remembered selection.
    Open();
    EXPECT_EQ(RMQuestWindow::GetSelectedTask(), &Task(L"c.ct"));
    EXPECT_EQ(Placeholder(L"which"), "incomplete") << "the page of the remembered task";
    EXPECT_TRUE(Highlight().IsVisible());

    Dialogs().CloseDialog(Quest);
    NextFrame();
    // The selection points into the quests, so clearing them has to reset it even with no window
    // open. Otherwise the next quest log would follow pointers to deleted objectives.
    Quests().Clear();
    EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), nullptr);
    EXPECT_EQ(RMQuestWindow::GetSelectedTask(), nullptr);
    EXPECT_EQ(RMQuestWindow::GetRememberedScroll().y, 0);
}

TEST_F(RMQuestWindowTest, ShouldUpdateOnlyAnOpenQuestLogWithoutCreate)
{
    LoadListFixtures();
    Dialogs().OpenQuestWindow(&Objective(L"b"), nullptr, 0);
    EXPECT_EQ(Window(Quest), nullptr);
    // The call without a window must not remember its objective either, or a later opening would
    // start there.
    EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), nullptr);
    Open();
    Dialogs().OpenQuestWindow(&Objective(L"b"), nullptr, 0);
    EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), &Objective(L"b"));
}

// ---- A layout without the controls the window needs

struct MissingControlCase
{
    const char* name;
    // The controls the layout gets. The part before the colon is the control's name, the rest its
    // class and type as the layout's ent element expects them.
    std::vector<std::string> elements; // "name:class, type"
    const char* message;
};

class RMQuestWindowLayoutTest : public RMQuestWindowTest, public testing::WithParamInterface<MissingControlCase>
{
};

TEST_P(RMQuestWindowLayoutTest, ShouldFailItsSetUpWithoutAControlItNeeds)
{
    std::string layout = "<?xml version=\"1.0\"?>\n<entity><class>RMQuestWindow</class><type>barequestlog</type>";
    for (const std::string& element : GetParam().elements)
    {
        // For "QuestDesc:guipage, dialogtext" this cuts out the name QuestDesc and the entity
        // "guipage, dialogtext". The layout wants them the other way round, entity first.
        const size_t colon = element.find(':');
        layout += "<guielement><ent type=\"stringlist\">" + element.substr(colon + 1) + "</ent><name>" +
                  element.substr(0, colon) + "</name><pos type=\"stringlist\">0, 0, 0.2, 0.3</pos></guielement>";
    }
    // The loading fixture's folder, whose files the game reads.
    RMLoadingFixture::m_folder.Write("resources/entities/gui/dialogs/bare quest log.xnt", layout + "</entity>\n");
    App()->GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\dialogs\\bare quest log.xnt"));
    // Changes the type before the dialog is opened, so the quest log is made from the bare layout
    // and not the sample's.
    Dialogs().GetDialogDef(Quest).spec.typeName = "barequestlog";
    try
    {
        Dialogs().OpenQuestWindow(nullptr, nullptr, 1);
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    // A window whose set-up failed must leave the slot empty.
    EXPECT_EQ(Window(Quest), nullptr);
}

// Each case has two of the three controls, so the error can be about the third alone. The two
// pages are reported by name, but the highlight as "sprite", and where it is present it is called
// Bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestWindowLayoutTest,
    testing::Values(MissingControlCase{"NoList",
                                       {"Bar:guisprite, questloghighlight", "QuestDesc:guipage, dialogtext"},
                                       "Dialog control not found: QuestList"},
                    MissingControlCase{"NoPage",
                                       {"Bar:guisprite, questloghighlight", "QuestList:guipage, dialogtext"},
                                       "Dialog control not found: QuestDesc"},
                    MissingControlCase{"NoSprite",
                                       {"QuestList:guipage, dialogtext", "QuestDesc:guipage, dialogtext"},
                                       "Dialog control not found: sprite"}),
    [](const testing::TestParamInfo<MissingControlCase>& info) { return std::string(info.param.name); });
} // namespace
