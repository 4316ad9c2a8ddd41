// Tests of the caption manager: which source shows over a running clock, the error pulse, queued durations, the tutorial caption's suffix and repeats, and the set-up's missing element.
#include "game/hud/RMCaptionManager.h"

#include "game/hud/RMHudTextFixture.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RMCaptionManagerTest : public RMHudTextFixture
{
protected:
    RMCaptionManagerTest()
    {
        Text("TarvicLost", "Tarvic has fallen");
        Text("TutorialCancel", "Press Escape");
        Text("Lesson", "Select a brigade");
        Text("Other", "Move it");
    }
    RMCaptionManager& Captions() const { return m_scene->GetCaptionManager(); }
    VX5EntityGUIPageLayout& InitWithElement()
    {
        VX5EntityGUIPageLayout& page = AddPage(*m_scene, "Caption");
        Captions().Init();
        return page;
    }
    static VX5XMLTree Markup(const wchar_t* text) { return VX5XMLTree(L"b", new VX5XMLCData(text)); }
};

// What happens before a frame, then the frame at that running time.
enum class Act
{
    None,
    Error,
    QueueNews,
    QueueShort,
    ShowLesson,
    ClearLesson,
    Defeat,
};
struct Frame
{
    double now;
    Act act;
    // The text on the element after the frame, and its fade.
    const wchar_t* shows;
    float fade;
};
struct PrecedenceCase
{
    const char* label;
    std::vector<Frame> frames;
};

class RMCaptionPrecedenceTest : public RMCaptionManagerTest, public testing::WithParamInterface<PrecedenceCase>
{
protected:
    void Apply(Act act)
    {
        switch (act)
        {
        case Act::Error: Captions().ShowErrorCaption(Markup(L"refused")); break;
        case Act::QueueNews: Captions().QueueCaption(Markup(L"news"), 5.0); break;
        case Act::QueueShort: Captions().QueueCaption(Markup(L"short"), 1.0); break;
        case Act::ShowLesson: Captions().ShowCaption(String("Lesson"), false); break;
        case Act::ClearLesson: Captions().ClearCaption(); break;
        case Act::Defeat: m_defeated = true; break;
        case Act::None: break;
        }
    }
    bool m_defeated = false;
};

TEST_P(RMCaptionPrecedenceTest, ShouldShowTheSourceOfHighestPrecedenceOnEveryFrame)
{
    VX5EntityGUIPageLayout& element = InitWithElement();
    for (const Frame& frame : GetParam().frames)
    {
        Apply(frame.act);
        Captions().Think(frame.now, m_defeated);
        EXPECT_EQ(Texts(element.GetDocument()), frame.shows) << "at " << frame.now;
        EXPECT_FLOAT_EQ(element.GetAlpha(), frame.fade) << "at " << frame.now;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMCaptionPrecedenceTest,
    testing::Values(
        // The last campaign phase shows only the defeat text at full fade; the error does not
        // expire meanwhile, since its clock is not looked at.
        PrecedenceCase{"Defeat",
                       {{0.0, Act::QueueNews, L"news", 1.0f},
                        {1.0, Act::Error, L"refused", 1.0f},
                        {1.5, Act::Defeat, L"Tarvic has fallen", 1.0f},
                        {9.0, Act::ShowLesson, L"Tarvic has fallen", 1.0f}}},
        // An error interrupts the queued caption, pulses, goes after more than 2 s, and the
        // queued caption comes back with its full five seconds.
        PrecedenceCase{"ErrorDuringQueued",
                       {{0.0, Act::QueueNews, L"news", 1.0f},
                        {1.0, Act::Error, L"refused", 1.0f},
                        {1.25, Act::None, L"refused", 0.75f},
                        {1.5, Act::None, L"refused", 0.5f},
                        {2.75, Act::None, L"refused", 0.75f},
                        {3.0, Act::None, L"refused", 1.0f},
                        {3.25, Act::None, L"refused", 0.75f},
                        {3.5, Act::None, L"news", 1.0f},
                        {8.5, Act::None, L"news", 1.0f},
                        {8.75, Act::None, L"news", 1.0f},
                        {9.0, Act::None, L"", 0.0f}}},
        // A five-second caption shows through 5.0 s since it came on and is gone the frame after.
        PrecedenceCase{"QueuedDuration",
                       {{10.0, Act::QueueNews, L"news", 1.0f},
                        {15.0, Act::None, L"news", 1.0f},
                        {15.25, Act::None, L"news", 1.0f},
                        {15.5, Act::None, L"", 0.0f}}},
        // Queued captions take turns, each clock starting when it comes on screen.
        PrecedenceCase{"QueueInOrder",
                       {{0.0, Act::QueueShort, L"short", 1.0f},
                        {0.5, Act::QueueNews, L"short", 1.0f},
                        {1.25, Act::None, L"short", 1.0f},
                        {1.5, Act::None, L"news", 1.0f},
                        {6.5, Act::None, L"news", 1.0f},
                        {6.75, Act::None, L"news", 1.0f},
                        {7.0, Act::None, L"", 0.0f}}},
        // The tutorial caption waits below the queue and shows again once the tutorial cleared
        // it and asks for the same string.
        PrecedenceCase{"Persistent",
                       {{0.0, Act::ShowLesson, L"Select a brigade", 1.0f},
                        {0.5, Act::QueueShort, L"short", 1.0f},
                        {1.75, Act::None, L"short", 1.0f},
                        {2.0, Act::None, L"Select a brigade", 1.0f},
                        {2.5, Act::ClearLesson, L"", 0.0f},
                        {3.0, Act::ShowLesson, L"Select a brigade", 1.0f}}}),
    [](const testing::TestParamInfo<PrecedenceCase>& info) { return info.param.label; });

TEST_F(RMCaptionManagerTest, ShouldBuildATutorialCaptionOnceAndAgainWithTheCancelSuffix)
{
    Captions().ShowCaption(String("Lesson"), false);
    const uint32_t first = Captions().GetTutorialCaption().id;
    Captions().ShowCaption(String("Lesson"), false);
    EXPECT_EQ(Captions().GetTutorialCaption().id, first) << "a repeated request builds nothing";
    EXPECT_EQ(Texts(*Captions().GetTutorialCaption().text), L"Select a brigade");

    Captions().ShowCaption(String("Lesson"), true);
    const VX5XMLTree& joined = *Captions().GetTutorialCaption().text;
    EXPECT_EQ(Captions().GetTutorialCaption().id, first + 1);
    EXPECT_EQ(joined.GetName(), L"");
    ASSERT_EQ(joined.GetChildren().size(), 2u);
    EXPECT_EQ(Texts(*joined.GetChildren().front()->AsTree()), L"Select a brigade");
    EXPECT_EQ(Texts(*joined.GetChildren().back()->AsTree()), L"Press Escape");
    EXPECT_TRUE(Captions().IsTutorialMarked());
}

TEST_F(RMCaptionManagerTest, ShouldGiveEveryRecordTheNextIdAndItsOwnCopy)
{
    const VX5XMLTree text = Markup(L"one");
    Captions().ShowErrorCaption(text);
    Captions().QueueCaption(text, 3.0);
    Captions().ShowCaption(String("Other"), false);
    EXPECT_EQ(Captions().GetErrorCaption().id, 1u);
    EXPECT_EQ(Captions().GetQueuedCaptions().back().id, 2u);
    EXPECT_EQ(Captions().GetQueuedCaptions().back().duration, 3.0);
    EXPECT_EQ(Captions().GetQueuedCaptions().back().start, 0.0) << "started only when shown";
    EXPECT_EQ(Captions().GetTutorialCaption().id, 3u);
    EXPECT_NE(Captions().GetErrorCaption().text.get(), &text);
}

TEST_F(RMCaptionManagerTest, ShouldClearTheScreenOnlyOnceWhenNothingIsLeft)
{
    VX5EntityGUIPageLayout& element = InitWithElement();
    Captions().Think(0.0, false);
    EXPECT_EQ(Captions().GetShownId(), 0u);
    Captions().ShowErrorCaption(Markup(L"refused"));
    Captions().Think(1.0, false);
    EXPECT_EQ(Captions().GetShownId(), Captions().GetErrorCaption().id);
    Captions().Think(3.5, false);
    EXPECT_TRUE(Captions().GetErrorCaption().IsEmpty());
    Captions().Think(3.75, false);
    EXPECT_EQ(Captions().GetShownId(), 0u);
    EXPECT_EQ(Texts(element.GetDocument()), L"");
    EXPECT_EQ(element.GetAlpha(), 0.0f);
}

TEST_F(RMCaptionManagerTest, ShouldRefuseASceneWithoutItsCaptionElement)
{
    EXPECT_EQ(ThrownMessage([this] { Captions().Init(); }),
              L"Error initializing caption layout. Caption gui element not found in scene.");
    // A plain window of that name is no page layout.
    m_scene->AddChild(std::make_unique<VX5EntityGUIWindow>(App()), "Caption", 0.5f);
    EXPECT_EQ(ThrownMessage([this] { Captions().Init(); }),
              L"Error initializing caption layout. Caption gui element not found in scene.");
}

TEST_F(RMCaptionManagerTest, ShouldTakeTheRunningClockAndPhaseFromTheGame)
{
    InitWithElement();
    Captions().ShowErrorCaption(Markup(L"refused"));
    Game().GetGameTime().Advance(1000.0f);
    Captions().Think();
    EXPECT_EQ(Captions().GetErrorCaption().start, Game().GetGameTime().GetRealSeconds());
    Game().SetGamePhase(RMGame::GamePhase::TarvicLost);
    Captions().Think();
    EXPECT_EQ(Captions().GetShownId(), String("TarvicLost"));
}
} // namespace
