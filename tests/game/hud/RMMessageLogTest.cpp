// Tests of the message log: the pace of its lines, the frozen game, the primed document and its cap, continued messages, verbose parts and sounds.
#include "game/hud/RMMessageLog.h"

#include "game/app/RMSettings.h"
#include "game/hud/RMHudTextFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// Drives the message log through the scene: messages go into the scene's queue, game time moves on
// by frames, and the tests read back the page's document, the queue, the played sounds or a save.
// The log's timer is static, so it outlives a test, and both constructor and destructor set it to
// 0; otherwise a line could enter early because of time left by an earlier test. Times are in
// milliseconds here, while the timer counts seconds.
class RMMessageLogTest : public RMHudTextFixture
{
protected:
    RMMessageLogTest()
    {
        RMMessageLog::SetTimer(0.0f);
        auto* log = new VX5EntityGUIWindow(App());
        m_scene->AddChild(log, "Log", 0.5f);
        // The page must bear the name "MessageLog": tests that rename it see the scene leave its
        // messages queued.
        m_page = &AddPage(*log, "MessageLog");
    }
    ~RMMessageLogTest() override { RMMessageLog::SetTimer(0.0f); }
    // Time has to move before the update, so that a message queued just before the call can enter
    // in this very frame once the timer has passed 0.75 s. Frame(800.0f) is the usual step: from a
    // timer at 0 it lets exactly one line in.
    void Frame(float milliseconds)
    {
        Game().GetGameTime().Advance(milliseconds);
        m_scene->UpdateLogMessages();
    }
    void Queue(const wchar_t* text, uint32_t sound = RMMessageLog::NoSound) { m_scene->AddLogMessage(Line(text), sound, false); }
    // The texts of the log's paragraphs, oldest first.
    std::vector<std::wstring> Paragraphs() const
    {
        std::vector<std::wstring> lines;
        const VX5XMLTree& document = m_page->GetDocument();
        if (document.GetChildren().empty())
            return lines;
        for (VX5XMLElement* paragraph : document.GetChildren().front()->AsTree()->GetChildren())
            lines.push_back(Texts(*paragraph->AsTree()));
        return lines;
    }
    // The lines below the ten blank ones a new log starts with.
    size_t Lines() const
    {
        const size_t paragraphs = Paragraphs().size();
        return paragraphs > RMMessageLog::PrimingLines ? paragraphs - RMMessageLog::PrimingLines : 0;
    }
    // The texts of the log a save writes now; empty without the "messages" element.
    std::wstring SavedLog() const
    {
        VX5XMLTree scenario(L"scenario");
        Game().SaveMessages(scenario);
        const VX5XMLTree* messages = scenario.FindChild(L"messages", false);
        return messages != nullptr ? Texts(*messages) : std::wstring();
    }
    // Needs a line in the log already: unlike Paragraphs() it takes the container and its last
    // child without checking for an empty document.
    const VX5XMLTree& LastParagraph() const
    {
        return *m_page->GetDocument().GetChildren().front()->AsTree()->GetChildren().back()->AsTree();
    }

    VX5EntityGUIPageLayout* m_page = nullptr;
};

// One frame of the pacing table: messages queued before it, its length and the lines after it.
struct PaceFrame
{
    uint32_t queued;
    float milliseconds;
    // The total in the log after the frame, not the number that entered during it.
    size_t lines;
};
struct PaceCase
{
    const char* label;
    std::vector<PaceFrame> frames;
};
class RMMessageLogPaceTest : public RMMessageLogTest, public testing::WithParamInterface<PaceCase>
{
};

// In the first case the timer goes 0.5, 0.8 (a line enters), 0.5, 0.8 (the second), 0.75 (none),
// 0.766 (the third). The timer starts again from 0 at each entry: if the spare 0.05 s were carried
// over, the third line would come one frame too soon.
TEST_P(RMMessageLogPaceTest, ShouldLetALineInOnlyAfterMoreThanThreeQuartersOfASecond)
{
    uint32_t number = 0;
    for (const PaceFrame& frame : GetParam().frames)
    {
        for (uint32_t k = 0; k < frame.queued; ++k)
            Queue((L"message " + std::to_wstring(++number)).c_str());
        Frame(frame.milliseconds);
        EXPECT_EQ(Lines(), frame.lines) << "after " << frame.milliseconds << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RMMessageLogPaceTest,
                         testing::Values(
                             // Three in one frame come one by one; exactly 0.75 s is not enough.
                             PaceCase{"ThreeInOneFrame",
                                      {{3, 500.0f, 0}, {0, 300.0f, 1}, {0, 500.0f, 1}, {0, 300.0f, 2}, {0, 750.0f, 2},
                                       {0, 16.0f, 3}, {0, 1000.0f, 3}}},
                             // After ten quiet seconds the timer stands at 2.0: the next message
                             // enters at once, the one after it 0.75 s later.
                             PaceCase{"QuietSpellCapped",
                                      {{0, 10000.0f, 0}, {2, 16.0f, 1}, {0, 700.0f, 1}, {0, 60.0f, 2}}}),
                         [](const testing::TestParamInfo<PaceCase>& info) { return info.param.label; });

TEST_F(RMMessageLogTest, ShouldKeepMessagesQueuedAndTheTimerStillWhileTheGameIsFrozen)
{
    Queue(L"held");
    Game().GetGameTime().SetSystemPaused(true);
    Frame(5000.0f);
    Frame(5000.0f);
    EXPECT_EQ(m_scene->GetLogMessages().size(), 1u);
    EXPECT_EQ(RMMessageLog::GetTimer(), 0.0f);
    Game().GetGameTime().SetSystemPaused(false);
    // Had the ten frozen seconds counted, the line would enter in this frame. The timer is at 0.5
    // here and passes 0.75 only with the next 300 ms.
    Frame(500.0f);
    EXPECT_EQ(Lines(), 0u);
    Frame(300.0f);
    EXPECT_EQ(Lines(), 1u);
}

TEST_F(RMMessageLogTest, ShouldPrimeANewLogWithTenBlankLinesAndAddParagraphsBelowThem)
{
    Queue(L"first");
    Frame(800.0f);
    const std::vector<std::wstring> lines = Paragraphs();
    ASSERT_EQ(lines.size(), 11u);
    const VX5XMLTree& container = *m_page->GetDocument().GetChildren().front()->AsTree();
    // The container has an empty name; only the paragraphs in it are "p" elements.
    EXPECT_EQ(container.GetName(), L"");
    for (size_t k = 0; k < 10; ++k)
    {
        const VX5XMLTree& blank = *(*std::next(container.GetChildren().begin(), static_cast<std::ptrdiff_t>(k)))->AsTree();
        EXPECT_EQ(blank.GetName(), L"p");
        EXPECT_TRUE(blank.GetAttributes().empty());
        EXPECT_EQ(lines[k], L" ");
    }
    const VX5XMLTree& line = LastParagraph();
    EXPECT_EQ(line.GetName(), L"p");
    EXPECT_EQ(Attribute(line, L"margin-bottom"), L"0.1");
    EXPECT_EQ(Attribute(line, L"align"), L"left");
    ASSERT_EQ(line.GetChildren().size(), 1u);
    EXPECT_EQ(line.GetChildren().front()->AsTree()->GetName(), L"line");
    EXPECT_EQ(lines.back(), L"first");
    EXPECT_TRUE(m_scene->GetLogMessages().empty());
}

// Ten blank lines and thirty messages make 40 paragraphs, 14 over the cap. The oldest go first:
// the ten blank ones, then messages 1 to 4, which leaves message 5 at the front.
TEST_F(RMMessageLogTest, ShouldKeepTheLastTwentySixLinesAfterThirtyMessages)
{
    for (int k = 1; k <= 30; ++k)
    {
        Queue((L"message " + std::to_wstring(k)).c_str());
        Frame(800.0f);
    }
    const std::vector<std::wstring> lines = Paragraphs();
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines.front(), L"message 5");
    EXPECT_EQ(lines.back(), L"message 30");
}

TEST_F(RMMessageLogTest, ShouldAppendAContinuedMessageInsideTheLastLinesContinueElement)
{
    auto opening = std::make_unique<VX5XMLTree>(L"line", new VX5XMLCData(L"Korthen grows"),
                                                new VX5XMLTree(L"span"));
    // The marked span sits inside another span, so the place to continue is found only by a search
    // that goes deeper than the line's own children.
    VX5XMLTree* point = new VX5XMLTree(L"span");
    point->SetAttribute(L"id", new VX5XMLCData(L"continue"));
    opening->GetChildren().back()->AsTree()->AddChild(point);
    m_scene->AddLogMessage(std::move(opening), RMMessageLog::NoSound, false);
    Frame(800.0f);
    // From another sender, into the same line.
    m_scene->AddLogMessage(Line(L" and prospers"), RMMessageLog::NoSound, true);
    // A continued message waits its turn like any other, so it needs a frame of its own, yet it
    // adds no paragraph.
    Frame(800.0f);
    EXPECT_EQ(Lines(), 1u);
    EXPECT_EQ(Paragraphs().back(), L"Korthen grows and prospers");
    const VX5XMLTree* found = LastParagraph().FindChildByAttribute(L"continue", true);
    ASSERT_NE(found, nullptr);
    // The marked span was empty, so its one child is what the second message brought.
    EXPECT_EQ(found->GetChildren().size(), 1u);
}

TEST_F(RMMessageLogTest, ShouldShowAContinuedMessageWithoutAPlaceAsALineOfItsOwnAndGoOn)
{
    // A new log holds only the blank lines, which have no "continue" element.
    m_scene->AddLogMessage(Line(L"orphan"), RMMessageLog::NoSound, true);
    Queue(L"next");
    Frame(800.0f);
    // The second frame shows that the message without a place does not block the queue: "next"
    // still follows it.
    Frame(800.0f);
    const std::vector<std::wstring> lines = Paragraphs();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[10], L"orphan");
    EXPECT_EQ(lines[11], L"next");
    EXPECT_TRUE(m_scene->GetLogMessages().empty());
}

struct VerboseCase
{
    const char* label;
    bool verbose;
    const wchar_t* visible;
};
class RMMessageLogVerboseTest : public RMMessageLogTest, public testing::WithParamInterface<VerboseCase>
{
};

// The parts are marked as the message is added, so the setting comes first and no frame is needed.
// The message stays queued, which keeps the two raw pointers into its tree valid for the checks.
// An empty expected text stands for a "visible" attribute that was not set.
TEST_P(RMMessageLogVerboseTest, ShouldHideEveryVerbosePartOnlyWhileVerboseMessagesIsOff)
{
    App()->GetSettings().verboseMessages = GetParam().verbose;
    auto message = std::make_unique<VX5XMLTree>(L"line", new VX5XMLCData(L"Lost"));
    // One verbose part at the top, one nested deeper inside another element.
    auto* first = new VX5XMLTree(L"span", new VX5XMLCData(L" near the river"));
    first->SetAttribute(L"id", new VX5XMLCData(L"verbose"));
    auto* second = new VX5XMLTree(L"span", new VX5XMLCData(L" (3 units)"));
    second->SetAttribute(L"id", new VX5XMLCData(L"verbose"));
    message->AddChild(first);
    message->AddChild(new VX5XMLTree(L"b", second));
    m_scene->AddLogMessage(std::move(message), RMMessageLog::NoSound, false);
    EXPECT_EQ(Attribute(*first, L"visible"), GetParam().visible);
    EXPECT_EQ(Attribute(*second, L"visible"), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMMessageLogVerboseTest,
                         testing::Values(VerboseCase{"Off", false, L"false"}, VerboseCase{"On", true, L""}),
                         [](const testing::TestParamInfo<VerboseCase>& info) { return info.param.label; });

TEST_F(RMMessageLogTest, ShouldPlayALinesSoundWhenItEntersTheLogAndNoneForSeventeen)
{
    Queue(L"silent", RMMessageLog::NoSound);
    Queue(L"bad news", 5);
    EXPECT_TRUE(PlayedGUISounds().empty()) << "nothing plays while queued";
    Frame(800.0f);
    EXPECT_TRUE(PlayedGUISounds().empty());
    // The second line enters only now, 0.8 s after the silent one, and brings its sound with it.
    Frame(800.0f);
    EXPECT_EQ(PlayedGUISounds(), std::vector<uint32_t>{5});
}

TEST_F(RMMessageLogTest, ShouldLeaveTheQueueAloneInASceneWithoutTheLog)
{
    m_page->SetName("Elsewhere");
    Queue(L"waiting");
    // Two frames give 1.6 s, more than enough for a line to enter if there were a page to take it.
    Frame(800.0f);
    Frame(800.0f);
    EXPECT_EQ(m_scene->GetLogMessages().size(), 1u);
}
TEST_F(RMMessageLogTest, ShouldSaveTheLinesTheLogShows)
{
    Queue(L"kept for later");
    Frame(800.0f);
    VX5XMLTree scenario(L"scenario");
    Game().SaveMessages(scenario);
    const VX5XMLTree* messages = scenario.FindChild(L"messages", false);
    ASSERT_NE(messages, nullptr);
    // Searched for, not compared whole, since the saved text holds the blank lines as well.
    EXPECT_NE(Texts(*messages).find(L"kept for later"), std::wstring::npos);
}

// A saved game read while the scene stands: its log replaces the one on the page, and a save
// made then writes what the page shows.
TEST_F(RMMessageLogTest, ShouldShowTheLogOfASavedGameReadWhileTheSceneShowsAnother)
{
    Queue(L"before the save");
    Frame(800.0f);
    VX5XMLTree scenario(L"scenario");
    Game().SaveMessages(scenario);
    // Comes after the save, so this line is on the page but not in the scenario; loading must take
    // it away again.
    Queue(L"after the save");
    Frame(800.0f);
    ASSERT_EQ(Lines(), 2u);

    Game().LoadMessages(scenario);
    EXPECT_EQ(Lines(), 1u);
    EXPECT_EQ(Paragraphs().back(), L"before the save");
    Queue(L"in the loaded game");
    Frame(800.0f);
    EXPECT_EQ(Paragraphs().back(), L"in the loaded game");
    const std::wstring saved = SavedLog();
    EXPECT_NE(saved.find(L"in the loaded game"), std::wstring::npos);
    EXPECT_EQ(saved.find(L"after the save"), std::wstring::npos);
}

// A scene without the log page leaves the loaded log with the game, so a save keeps it.
TEST_F(RMMessageLogTest, ShouldKeepALoadedLogWithTheGameWhileTheSceneHasNoPageForIt)
{
    Queue(L"the only line");
    Frame(800.0f);
    VX5XMLTree scenario(L"scenario");
    Game().SaveMessages(scenario);
    // Renamed after the save, which needs the page's line, and before the load, which would
    // otherwise find the page and show the log there.
    m_page->SetName("Elsewhere");
    Game().LoadMessages(scenario);
    ASSERT_NE(Game().GetSavedMessages(), nullptr);
    EXPECT_NE(SavedLog().find(L"the only line"), std::wstring::npos);
}
} // namespace
