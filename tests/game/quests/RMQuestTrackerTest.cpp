// Tests of the quest tracker: its tree of tracked tasks, its hand-over to the HUD panel and the scroll offset it keeps.
#include "game/quests/RMQuestTracker.h"

#include "game/quests/RMQuestMarkupTestSupport.h"
#include "support/GUIFontTestApplication.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/types/VX5Vector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Builds one whole TaskData element, so a case can join several with + to make the records of a
// campaign with more than one tracked task.
std::string Tracked(const char* task)
{
    return std::string("<TaskData><name>") + task + "</name><tracked>true</tracked><discovered>true</discovered></TaskData>";
}

struct TrackerCase
{
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* label;
    // Handed to LoadCampaign as it stands; an empty string adds no task record, so no task starts
    // as tracked.
    std::string records;
    // Goals whose records are complete.
    std::vector<const wchar_t*> finished;
    const char* golden;
};

class RMQuestTrackerTreeTest : public RMQuestMarkupFixture, public testing::WithParamInterface<TrackerCase>
{
};

TEST_P(RMQuestTrackerTreeTest, ShouldListTheTrackedOpenTasksWithTheirGoalsAndEndWithTheLinkToTheQuestWindow)
{
    const TrackerCase& c = GetParam();
    LoadCampaign(c.records);
    // The goals are finished after the load and before BuildTree, which must find the finished
    // state already in the objectives it is given.
    for (const wchar_t* goal : c.finished)
        Finish(goal);
    EXPECT_TRUE(MatchesGolden(c.golden, *RMQuestTracker::BuildTree(Quests().GetObjectives())));
}

// The last two cases differ in one goal of keep.walls: with only the stones finished the task is
// still listed, with the mortar finished too it is gone, though its record still says tracked. The
// road.bridge task is there so that the list does not become empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestTrackerTreeTest,
    testing::Values(TrackerCase{"nothing_tracked", "", {}, "tracker-empty.xml"},
                    TrackerCase{"open_tasks_one_without_goals", Tracked("keep.gate") + Tracked("keep.well"), {},
                                "tracker-open.xml"},
                    TrackerCase{"critical_task_with_a_finished_goal", Tracked("keep.walls"), {L"keep.walls.stones"},
                                "tracker-critical.xml"},
                    // Complete but not yet marked so: it leaves before its completion untracks it.
                    TrackerCase{"complete_task_drops_out", Tracked("keep.walls") + Tracked("road.bridge"),
                                {L"keep.walls.stones", L"keep.walls.mortar"}, "tracker-complete-drops-out.xml"}),
    [](const testing::TestParamInfo<TrackerCase>& info) { return std::string(info.param.label); });

// The quest fixture's own table holds none of the texts of the tracker.
TEST_F(RMQuestFixture, ShouldFallBackToTheEnglishLinkTextWhenTheTableLacksIt)
{
    LoadQuests({WriteObjective("bare.xml", "<o><name>bare</name><task><name>t</name></task></o>")});
    // The tree is kept in a variable because the link found below points into it.
    const std::unique_ptr<VX5XMLTree> tree = RMQuestTracker::BuildTree(Quests().GetObjectives());
    const VX5XMLTree* link = tree->FindChild(L"a", true);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(XMLMarkup(*link), "<a questlog=''>Click here for more objectives.</a>");
}

TEST_F(RMQuestMarkupFixture, ShouldDoNothingWithoutTheSceneOrTheTrackerPanel)
{
    LoadCampaign(Tracked("keep.gate"));
    // Three stages of a missing panel: no scene at all, a scene without the panel, then a scene
    // whose added window bears another name.
    EXPECT_NO_THROW(RMQuestTracker::Update(nullptr, Quests().GetObjectives()));
    EXPECT_NO_THROW(RMQuestTracker::Update(&m_scene, Quests().GetObjectives()));
    m_scene.AddChild(new VX5EntityGUIWindow(App()), "Items", 0.0f);
    EXPECT_NO_THROW(RMQuestTracker::Update(&m_scene, Quests().GetObjectives()));
}

TEST_F(RMQuestMarkupFixture, ShouldGiveTheScenesPanelTheTrackedTasks)
{
    VX5EntityGUIPageLayout& panel = AddTrackerPanel();
    LoadCampaign();
    RMQuestTracker::Update(&m_scene, Quests().GetObjectives());
    EXPECT_TRUE(MatchesGolden("tracker-empty.xml", panel.GetDocument()));
    // The flag is written straight into the record, which bypasses SetTracked and its rebuild, so
    // the second Update is what brings the two tasks into the panel.
    Task(L"keep.gate").GetRecord()->tracked = true;
    Task(L"keep.well").GetRecord()->tracked = true;
    RMQuestTracker::Update(&m_scene, Quests().GetObjectives());
    EXPECT_TRUE(MatchesGolden("tracker-open.xml", panel.GetDocument()));
}

// Tracking a task, as the quest window and the scripts do, rebuilds the panel at once.
TEST_F(RMQuestMarkupFixture, ShouldRebuildTheTrackerWhenATaskIsTracked)
{
    VX5EntityGUIPageLayout& panel = AddTrackerPanel();
    LoadCampaign();
    // Fills the panel once for the empty state. From here on no update is asked for, so each later
    // change of the document comes from SetTracked alone.
    Quests().UpdateTracker();
    EXPECT_TRUE(MatchesGolden("tracker-empty.xml", panel.GetDocument()));
    // The tasks are tracked in the opposite order to the test above, yet the same golden file must
    // match: the order of the list does not depend on the order of tracking.
    Task(L"keep.well").SetTracked(true);
    Task(L"keep.gate").SetTracked(true);
    EXPECT_TRUE(MatchesGolden("tracker-open.xml", panel.GetDocument()));
    Task(L"keep.gate").SetTracked(false);
    Task(L"keep.well").SetTracked(false);
    EXPECT_TRUE(MatchesGolden("tracker-empty.xml", panel.GetDocument()));
}

// A page of real text: lines of the tracker's form, so the offsets can be measured.
class RMQuestTrackerScrollTest : public testing::Test
{
protected:
    RMQuestTrackerScrollTest()
    {
        app.Define(EntityXML("guipage", "tracker", SansFont + "<emsize>0.025</emsize>"));
        page = dynamic_cast<VX5EntityGUIPageLayout*>(app.Add("guipage", "tracker"));
        page->SetPosition(0.0f, 0.0f);
        page->SetSize(0.4f, 0.3f);
    }
    // Gives count paragraphs, "task 0" to "task count-1". The callers pass the tree as a temporary
    // that is gone after the Show statement, while the page is still measured and scrolled
    // afterwards.
    static std::unique_ptr<VX5XMLTree> Lines(int count)
    {
        auto tree = std::make_unique<VX5XMLTree>();
        for (int line = 0; line < count; ++line)
        {
            auto* paragraph = new VX5XMLTree(L"p");
            paragraph->AddChild(new VX5XMLCData(L"task " + std::to_wstring(line)));
            tree->AddChild(paragraph);
        }
        return tree;
    }
    // Read from the page's texture rather than from the page, so it is the offset really in force
    // after any limiting.
    int32_t Offset() const { return page->GetPageTexture().GetScrollPosition().y; }
    // The largest vertical offset of the page's text.
    int32_t Largest() const
    {
        // Text of 500 over a texture of 200 could scroll by 300; text of 100 would give -100,
        // which the max turns into 0, as text that fits does not scroll.
        return std::max(0, page->GetContentSize().y - page->GetPageTexture().GetSize().y);
    }

    // The order of these members matters: the application is built from the font folder, so the
    // folder must be made first and destroyed last.
    FontTestFolder fonts;
    GUIFontTestApplication app{fonts, 1600, 800};
    VX5EntityGUIPageLayout* page = nullptr;
};

TEST_F(RMQuestTrackerScrollTest, ShouldKeepTheOffsetWhenTheTextGrowsAndDropItToTheLargestWhenItShrinks)
{
    ASSERT_NE(page, nullptr);
    RMQuestTracker::Show(*page, *Lines(40));
    // The offset of 60 set next must lie within the range, or it could be limited at once and the
    // rest of the test would start from another value.
    ASSERT_GT(Largest(), 60) << "the text overflows the page";
    page->SetScrollPosition(VX5Point(0, 60));
    ASSERT_EQ(Offset(), 60);

    RMQuestTracker::Show(*page, *Lines(60));
    EXPECT_EQ(Offset(), 60) << "grown: the view stays";

    RMQuestTracker::Show(*page, *Lines(8));
    const int32_t largest = Largest();
    // Makes sure that eight lines really force the offset down; with a largest offset of 60 or
    // more, keeping the old one would be right.
    ASSERT_LT(largest, 60);
    EXPECT_EQ(Offset(), largest) << "shrunk: as far down as the text goes";

    RMQuestTracker::Show(*page, *Lines(2));
    EXPECT_EQ(Offset(), 0) << "the whole text fits";
    EXPECT_FALSE(page->IsLayoutDirty()) << "laid out at once";
}
// The tracker's background over a page of two lines, which reach down only part of the page.
class RMQuestTrackerHoverTest : public RMQuestTrackerScrollTest
{
protected:
    RMQuestTrackerHoverTest()
    {
        // Laying out the two lines first gives TextHeight its value, which the cursor points are
        // worked out from. The background then starts hidden at alpha 0, so every fade is measured
        // from nothing.
        RMQuestTracker::Show(*page, *Lines(2));
        background.SetVisible(false);
        background.SetAlpha(0.0f);
    }
    // Frames of 50 ms with the cursor at the point (page units) for that long.
    void Hold(const VX5Vector& at, float seconds)
    {
        // The small allowance absorbs the rounding of the summed frame times: 0.25 s gives five
        // frames, and a sum that falls just short of the end does not add a sixth. Zero seconds
        // runs no frame at all.
        for (float held = 0.0f; held < seconds - 1e-4f; held += FrameSeconds)
            RMQuestTracker::UpdateHover(*page, background, page->LocalToScreen(at), FrameSeconds);
    }
    // The middle of the page's width of 0.4 and of the text's height, well away from the edges,
    // which do not count as inside.
    VX5Vector Inside() const { return VX5Vector(0.2f, TextHeight() / 2.0f); }
    VX5Vector Outside() const { return VX5Vector(0.2f, -0.1f); }
    float TextHeight() const { return page->GetTextSize().y; }

    static constexpr float FrameSeconds = 0.05f;
    // Belongs to no scene, so only UpdateHover moves and fades it. As a member of the derived
    // class it is destroyed before the application it was built with.
    VX5EntityGUIWindow background{&app};
};

struct HoverTimingCase
{
    const char* label;
    float inside;
    float outsideAfter;
    float alpha;
};

class RMQuestTrackerHoverTimingTest : public RMQuestTrackerHoverTest,
                                      public testing::WithParamInterface<HoverTimingCase>
{
};

TEST_P(RMQuestTrackerHoverTimingTest, ShouldBeFullyShownHalfASecondInsideAndHiddenASecondAfterLeaving)
{
    const HoverTimingCase& c = GetParam();
    ASSERT_GT(TextHeight(), 0.0f);
    Hold(Inside(), c.inside);
    Hold(Outside(), c.outsideAfter);
    EXPECT_NEAR(c.alpha, background.GetAlpha(), 1e-4f);
    // Visibility must follow the alpha: a background faded to 0 has to be hidden, not just
    // transparent.
    EXPECT_EQ(c.alpha > 0.0f, background.IsVisible());
}

// Fading in adds 0.1 a frame and fading out takes 0.05. Half a second inside is ten frames up to
// 1, and half a second outside is ten frames down to 0.5. A second inside would add up to 2, so
// that case shows the alpha stopping at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestTrackerHoverTimingTest,
    testing::Values(HoverTimingCase{"a_quarter_second_inside", 0.25f, 0.0f, 0.5f},
                    HoverTimingCase{"half_a_second_inside", 0.5f, 0.0f, 1.0f},
                    HoverTimingCase{"a_second_inside_stays_full", 1.0f, 0.0f, 1.0f},
                    HoverTimingCase{"half_a_second_after_leaving", 0.5f, 0.5f, 0.5f},
                    HoverTimingCase{"a_second_after_leaving", 0.5f, 1.0f, 0.0f},
                    HoverTimingCase{"never_inside", 0.0f, 0.2f, 0.0f}),
    [](const testing::TestParamInfo<HoverTimingCase>& info) { return std::string(info.param.label); });

struct HoverPlaceCase
{
    const char* label;
    // The cursor across the page's width and down the text's height, as fractions.
    float across;
    // Measured against the text and not the page, so 1.5 means half a text height below the last
    // line.
    float down;
    bool inside;
};

class RMQuestTrackerHoverPlaceTest : public RMQuestTrackerHoverTest, public testing::WithParamInterface<HoverPlaceCase>
{
};

// Only the laid-out part of the page counts, its edges left out; the background covers that part.
TEST_P(RMQuestTrackerHoverPlaceTest, ShouldFadeInOnlyStrictlyInsideTheTextOfThePage)
{
    const HoverPlaceCase& c = GetParam();
    ASSERT_LT(TextHeight(), page->GetSize().y) << "the text ends above the page's foot";
    // Holding for exactly one frame's time runs UpdateHover once, so the alpha shows whether that
    // single point counted.
    Hold(VX5Vector(c.across * page->GetSize().x, c.down * TextHeight()), FrameSeconds);
    // One frame inside gives 2 * 0.05 = 0.1.
    EXPECT_NEAR(c.inside ? 2.0f * FrameSeconds : 0.0f, background.GetAlpha(), 1e-5f);
    // The background reaches 0.0125 beyond the text on each side, hence 0.025 more in width and
    // height: a page 0.4 wide gets one of 0.425. This is checked for the outside points too, as it
    // is placed wherever the cursor is.
    EXPECT_NEAR(page->GetPosition().x - 0.0125f, background.GetPosition().x, 1e-5f);
    EXPECT_NEAR(page->GetPosition().y - 0.0125f, background.GetPosition().y, 1e-5f);
    EXPECT_NEAR(page->GetSize().x + 0.025f, background.GetSize().x, 1e-5f);
    EXPECT_NEAR(TextHeight() + 0.025f, background.GetSize().y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Places, RMQuestTrackerHoverPlaceTest,
                         testing::Values(HoverPlaceCase{"middle_of_the_text", 0.5f, 0.5f, true},
                                         HoverPlaceCase{"left_edge", 0.0f, 0.5f, false},
                                         // The right edge and the text's foot come back from the screen a
                                         // rounding away: the cases stand just either side of them.
                                         HoverPlaceCase{"just_inside_the_right_edge", 0.999f, 0.5f, true},
                                         HoverPlaceCase{"just_past_the_right_edge", 1.001f, 0.5f, false},
                                         HoverPlaceCase{"top_edge", 0.5f, 0.0f, false},
                                         HoverPlaceCase{"just_above_the_foot_of_the_text", 0.5f, 0.99f, true},
                                         HoverPlaceCase{"just_below_the_foot_of_the_text", 0.5f, 1.01f, false},
                                         HoverPlaceCase{"below_the_text_on_the_page", 0.5f, 1.5f, false}),
                         [](const testing::TestParamInfo<HoverPlaceCase>& info)
                         { return std::string(info.param.label); });
} // namespace
