// Tests of the loading scene: its set-up, the states it goes through under a fake clock, the Init walk,
// one step a frame, the progress bar, the spinner, the tips, the hand-over and the load-time statistics.
#include "game/frontend/RMEntityLoadingScene.h"

#include "game/RMLoadingTestSupport.h"
#include "game/frontend/RMEntityLoadingSceneTestSupport.h"
#include "game/frontend/RMEntityLoadingSceneType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMSoundDesigner.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformDebugOutput.h"
#include "support/GUITestApplication.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using State = RMEntityLoadingScene::LoadingState;
// What the items did, in order, by the item's letter.
using Journal = std::vector<std::string>;

// An item that answers false to Init a number of times, is done after a number of steps (each
// writing its share of progress), and shows status texts.
class ScriptedItem : public LoadItem
{
public:
    // The false answers come before the steps here, the other way round from the fixture's Item
    // helper.
    ScriptedItem(Journal& journal, char name, uint32_t falseInits, uint32_t steps)
        : LoadItem(nullptr), m_journal(journal), m_name(name), m_falseInits(falseInits), m_steps(steps)
    {
    }

    bool Init() override
    {
        // Written before the answer is known, so refused calls count too: an item with 120 false
        // answers leaves 121 entries when it is ready at last.
        m_journal.push_back(std::string(1, m_name) + "i");
        if (m_falseInits == 0)
            return true;
        --m_falseInits;
        return false;
    }
    int32_t Step(float* progress) override
    {
        m_journal.push_back(std::string(1, m_name) + "s");
        // Counted before the share is worked out, so the last step writes a full 1. With four
        // steps the values are 0.25, 0.5, 0.75 and 1.
        ++m_done;
        *progress = static_cast<float>(m_done) / static_cast<float>(m_steps);
        return 1;
    }
    bool IsDone() override { return m_done >= m_steps; }
    std::wstring GetTitle() const override { return std::wstring(1, static_cast<wchar_t>(m_name)); }
    std::wstring GetStatus() const override { return L"Working"; }
    // The number is the count of steps, not a real percentage: after one step of two it reads "1%"
    // while the progress is 0.5.
    std::wstring GetProgressText() const override { return std::to_wstring(m_done) + L"%"; }

private:
    // Belongs to the fixture, so the entries can still be read after the scene has dropped its
    // items or left the tree.
    Journal& m_journal;
    char m_name;
    uint32_t m_falseInits;
    uint32_t m_steps;
    uint32_t m_done = 0;
};

// Its step throws before any progress is written, and it never counts as done, so the queue cannot
// get past it.
class FailingItem : public LoadItem
{
public:
    FailingItem() : LoadItem(nullptr) {}
    int32_t Step(float*) override { VX5_THROW(VX5Exception, L"The step broke."); }
    bool IsDone() override { return false; }
};

// A scene of the test layout under the root window of a headless screen, driven by a fake clock
// that each frame advances by the frame's time; the game's scene type is defined, and a sound
// designer exists. Debugger output is collected.
class RMEntityLoadingSceneTest : public RMLoadingFixture
{
protected:
    RMEntityLoadingSceneTest()
    {
        PrepareLoadingScene();
        DefineEntityTypes(*App(), LoadingSceneLayout());
        DefineType("RMGameScene", "RMGameScene");
        App()->SetSoundDesigner(new RMSoundDesigner(App()));
        // The sink holds this fixture's address, so the destructor has to put the previous one
        // back before the fixture goes away.
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_debug += text; });
    }
    ~RMEntityLoadingSceneTest() override { PlatformSetDebugSink(m_previousSink); }

    // Makes the scene with these items between its two closing steps and adds it under the root.
    void Start(std::vector<std::unique_ptr<LoadItem>> items)
    {
        m_scene = RMMakeLoadingScene(*App(), m_clock);
        ASSERT_NE(nullptr, m_scene);
        // Ownership moves to the scene, and tests follow the items afterwards through the journal
        // or the scene's queue.
        for (auto& item : items)
            m_scene->AddItem(std::move(item));
        ASSERT_EQ(1u, Root().AddChild(m_scene, std::string(), 0.0f));
    }
    // One frame of that many milliseconds; false once the scene has left the tree.
    bool Frame(float milliseconds)
    {
        // The clock moves before the scene thinks, so within a frame the clock and the frame time
        // agree. The clock takes whole milliseconds, so a fraction in the argument would be lost
        // there.
        m_clock.Advance(static_cast<uint32_t>(milliseconds));
        Root().Think(milliseconds);
        // The scene can leave the tree during Think, so its state is not asked through the old
        // pointer. The game's own pointer tells whether it is still there, and m_scene is cleared
        // to match.
        if (Game().GetLoadingScene() == nullptr)
            m_scene = nullptr;
        return m_scene != nullptr;
    }
    // Frames until the state is reached; false when the scene left the tree first.
    bool RunTo(State state, float milliseconds = 16.0f)
    {
        // The limit makes a scene that hangs in one state a failed test instead of an endless run.
        for (int frame = 0; frame < 10000; ++frame)
        {
            // Tested before a frame is spent, so the call returns as soon as the state is entered
            // and the caller's next frame is the first one to start in it.
            if (m_scene != nullptr && m_scene->GetState() == state)
                return true;
            if (!Frame(milliseconds))
                return false;
        }
        return false;
    }
    size_t Count(const std::string& entry) const
    {
        return static_cast<size_t>(std::count(m_journal.begin(), m_journal.end(), entry));
    }
    VX5RootWindow& Root() const { return *App()->GetRootWindow(); }
    VX5EntityGUIWindow& Control(const char* name) const { return *m_scene->FindChild(name, VX5FourCC("UNKN"), false); }
    // The cast is to a reference, so a control of another class throws std::bad_cast rather than
    // giving null.
    VX5EntityGUIPageLayout& Page(const char* name) const { return dynamic_cast<VX5EntityGUIPageLayout&>(Control(name)); }
    RMSoundDesigner& Designer() const { return *App()->GetSoundDesigner(); }
    std::unique_ptr<LoadItem> Item(char name, uint32_t steps, uint32_t falseInits = 0)
    {
        // Swaps the two numbers for the constructor: Item('b', 1, 120) is one step and 120 false
        // answers.
        return std::make_unique<ScriptedItem>(m_journal, name, falseInits, steps);
    }
    static std::vector<std::unique_ptr<LoadItem>> Items(std::unique_ptr<LoadItem> item)
    {
        // Built by push_back because an initialiser list would have to copy its elements, and a
        // unique_ptr cannot be copied.
        std::vector<std::unique_ptr<LoadItem>> items;
        items.push_back(std::move(item));
        return items;
    }

    ScopedLanguageTables m_tables;
    PlatformFakeClock m_clock;
    Journal m_journal;
    RMEntityLoadingScene* m_scene = nullptr;
    std::string m_debug;
    PlatformDebugSink m_previousSink;
};

TEST_F(RMEntityLoadingSceneTest, ShouldSetUpItsQueueItsHiddenControlsAndTheBusyCursor)
{
    Start(Items(Item('a', 1)));
    // The one item given plus the two closing steps: the one without a title in front and the
    // "done" step at the end.
    ASSERT_EQ(3u, m_scene->GetQueue().size());
    EXPECT_EQ(L"", m_scene->GetQueue().front()->GetTitle());
    EXPECT_EQ(L"Strings::LoadingDone", m_scene->GetQueue().back()->GetTitle());
    EXPECT_EQ(L"", m_scene->GetQueue().back()->GetDetail());
    for (const char* name : {"AmbervaleLogo", "Background", "Title", "LoadingShield", "Status"})
        EXPECT_EQ(0.0f, Control(name).GetAlpha()) << name;
    EXPECT_EQ(1.0f, Control("ImportantStatus").GetAlpha());
    EXPECT_EQ(RMEntityLoadingScene::BusyCursor, App()->GetCursorManager().GetCurrentId());
    EXPECT_EQ(State::Begin, m_scene->GetState());
}

TEST_F(RMEntityLoadingSceneTest, ShouldAnswerNothingOfItsKindButLoadAndTheBase)
{
    const VX5EntityBaseType* type = m_application->GetEntityManager()->FindType(
        {.className = "RMLoadingScene", .typeName = "RMLoadingScene"}, VX5EntityManager::AnyClass);
    ASSERT_NE(nullptr, type);
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("LOAD")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("UNKN")));
    // Code that searches for a scene, window or dialog by one of these ids does not find the
    // loading scene's type.
    for (uint32_t other : {VX5FourCC("SCNE"), VX5FourCC("WIND"), VX5FourCC("DLOG"), VX5FourCC("GPLO")})
        EXPECT_FALSE(type->IsKindOf(other)) << other;
}

// The states a start goes through, each once, for queues that take different times.
struct StateCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* name;
    // Steps of the one item between the closing steps, and the milliseconds of each frame.
    uint32_t steps;
    float frameTime;
    std::vector<State> states;
    // The music modes the sound designer was given, in order.
    std::vector<int32_t> musicModes;
    // Stands for two things that go together: the backdrop was visible at some time, and "Status"
    // held the tip at the end.
    bool tipShown;
};

class RMEntityLoadingSceneStatesTest : public RMEntityLoadingSceneTest, public testing::WithParamInterface<StateCase>
{
};

TEST_P(RMEntityLoadingSceneStatesTest, ShouldVisitTheStatesInOrder)
{
    const StateCase& test = GetParam();
    m_folder.Write("resources/data/loadingtips.xnt",
                   "<?xml version=\"1.0\"?>\n<loadingtips>\n<tip>Strings::TipOne</tip>\n</loadingtips>\n"
                   "<!-- padding so that the reader takes the file -->\n");
    // The tip file holds only the name Strings::TipOne. This gives the name its text, which the
    // scene has to look up before showing it.
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageContent("tips.str", "%%LANGUAGE=en\n%%NAME=Strings::TipOne\n%%STRING=Keep your spears sharp.\n", "en");
    // The folder's file must be written by now, as the tips are read here and the scene takes them
    // from the game.
    Game().GetTips().Load();
    Start(Items(Item('a', test.steps)));
    // The first entry is taken before any frame has run, so Begin is in the list even though the
    // first frame may leave it.
    std::vector<State> states = {m_scene->GetState()};
    bool backgroundShown = false;
    std::wstring status;
    while (Frame(test.frameTime))
    {
        // Only changes are noted, so a state that lasts many frames appears once, while a return
        // to an earlier state would appear again and fail the comparison.
        if (m_scene->GetState() != states.back())
            states.push_back(m_scene->GetState());
        // Remembers that the backdrop was seen at all, because it may have faded again by the last
        // frame.
        backgroundShown = backgroundShown || Control("Background").GetAlpha() > 0.0f;
        // Copied in each frame, since the control cannot be reached any more once the scene has
        // left and the loop has ended.
        status = Page("Status").GetText();
    }
    EXPECT_EQ(test.states, states);
    EXPECT_EQ(test.musicModes, Designer().GetMusicModes());
    EXPECT_EQ(test.tipShown, backgroundShown);
    EXPECT_EQ(test.tipShown, status == L"<p align=\"center\">Keep your spears sharp.</p>") << VX5ToNarrow(status);
    EXPECT_TRUE(Designer().IsBackgroundCaching());
    EXPECT_NE(nullptr, Game().GetGameScene());
}

// Three steps at 16 ms end far below 3000 ms, so the logo stays to the end and only music mode 2
// is set. Forty steps at 100 ms need about 4000 ms, so the scene passes on to the backdrop and the
// tips, and mode 0 comes before mode 2.
INSTANTIATE_TEST_SUITE_P(
    Queues, RMEntityLoadingSceneStatesTest,
    testing::Values(StateCase{"EmptiedBeforeThreeSeconds", 3, 16.0f,
                              {State::Begin, State::ShowLogo, State::InitItems, State::LoadWithLogo, State::Finish,
                               State::HandOver},
                              {2},
                              false},
                    StateCase{"LongerThanThreeSeconds", 40, 100.0f,
                              {State::Begin, State::ShowLogo, State::InitItems, State::LoadWithLogo, State::HideLogo,
                               State::ShowBackdrop, State::LoadWithTips, State::Finish, State::HandOver},
                              {0, 2},
                              true}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityLoadingSceneTest, ShouldSpendOneFrameOnEachNullItem)
{
    // With no items given, the queue is just the two closing steps.
    Start({});
    ASSERT_TRUE(RunTo(State::LoadWithLogo));
    int frames = 0;
    while (m_scene->GetState() == State::LoadWithLogo)
    {
        ASSERT_TRUE(Frame(16.0f));
        ++frames;
    }
    // One frame for each of the two. Running both in the same frame would give 1 here.
    EXPECT_EQ(2, frames);
    EXPECT_EQ(2u, m_scene->GetDoneItems());
}

TEST_F(RMEntityLoadingSceneTest, ShouldInitEveryItemBeforeTheFirstStepAndStepOneAFrame)
{
    std::vector<std::unique_ptr<LoadItem>> items;
    items.push_back(Item('a', 2));
    items.push_back(Item('b', 1));
    Start(std::move(items));
    ASSERT_TRUE(RunTo(State::LoadWithLogo));
    // Both items have been asked and neither has stepped, although the scene is already in its
    // loading state.
    EXPECT_EQ((Journal{"ai", "bi"}), m_journal);
    EXPECT_NE(std::string::npos, m_debug.find("Init load item...\n"));
    EXPECT_NE(std::string::npos, m_debug.find("InitLoad: "));
    ASSERT_TRUE(Frame(16.0f)); // the empty step
    ASSERT_TRUE(Frame(16.0f));
    EXPECT_EQ(0.5f, m_scene->GetItemProgress());
    // The item's status and progress text are joined by a line break, and its title is not part of
    // this text.
    EXPECT_EQ(L"<p align='centre'>Working<br/>1%</p>", Page("ImportantStatus").GetText());
    ASSERT_TRUE(Frame(16.0f));
    EXPECT_EQ(0.0f, m_scene->GetItemProgress()) << "a done item sets the progress back";
    ASSERT_TRUE(Frame(16.0f));
    // The first frame went to the closing step in front, the next two to a and the fourth to b, so
    // five journal entries stand for four loading frames.
    EXPECT_EQ((Journal{"ai", "bi", "as", "as", "bs"}), m_journal);
}

TEST_F(RMEntityLoadingSceneTest, ShouldAskAnItemAgainUpToFiftyTimesAFrame)
{
    std::vector<std::unique_ptr<LoadItem>> items;
    items.push_back(Item('a', 1));
    // Answers false 120 times, which takes three frames: 50 calls, 50 more, then 20 false ones and
    // the true one, 121 in all.
    items.push_back(Item('b', 1, 120));
    Start(std::move(items));
    ASSERT_TRUE(RunTo(State::InitItems));
    ASSERT_TRUE(Frame(16.0f));
    EXPECT_EQ(1u, Count("ai"));
    // The fifty belong to each item and not to the frame: b gets its full number although a was
    // asked in the same frame.
    EXPECT_EQ(50u, Count("bi"));
    ASSERT_TRUE(Frame(16.0f));
    EXPECT_EQ(1u, Count("ai")) << "the walk goes on from the item that answered false";
    EXPECT_EQ(100u, Count("bi"));
    ASSERT_TRUE(Frame(16.0f));
    EXPECT_EQ(121u, Count("bi"));
    EXPECT_EQ(State::InitItems, m_scene->GetState()) << "the end of the queue is noticed on the next frame";
    EXPECT_EQ(0u, Count("as"));
}

TEST_F(RMEntityLoadingSceneTest, ShouldSkipAnItemThatIsNeverReadySoThatLoadingEnds)
{
    std::vector<std::unique_ptr<LoadItem>> items;
    // At fifty calls a frame, the hundred frames allowed use up only 5000 of these false answers,
    // so the item is certain to reach the limit.
    items.push_back(Item('a', 1, 1000000));
    items.push_back(Item('b', 1));
    Start(std::move(items));
    ASSERT_TRUE(RunTo(State::InitItems));
    // Stops one frame short of the limit, so that the checks below see the queue just before and
    // just after the item is dropped.
    for (uint32_t frame = 0; frame + 1 < RMEntityLoadingScene::MaxInitFrames; ++frame)
        ASSERT_TRUE(Frame(16.0f));
    // The two items and the two closing steps.
    EXPECT_EQ(4u, m_scene->GetQueue().size());
    ASSERT_TRUE(Frame(16.0f));
    EXPECT_EQ(3u, m_scene->GetQueue().size()) << "dropped after its hundredth frame";
    // The total drops together with the queue. Otherwise the overall progress would go on counting
    // an item that can never be done.
    EXPECT_EQ(3u, m_scene->GetTotalItems());
    // Ends only when the scene has left the tree, so it also shows that the dropped item no longer
    // holds up the loading.
    while (Frame(16.0f))
    {
    }
    EXPECT_EQ(1u, Count("bs"));
    EXPECT_EQ(0u, Count("as"));
}

TEST_F(RMEntityLoadingSceneTest, ShouldGrowTheBarWithTheOverallProgressFromNothing)
{
    Start(Items(Item('a', 4)));
    ASSERT_TRUE(Frame(16.0f));
    EXPECT_EQ(0.0f, m_scene->GetOverallProgress()) << "nothing counted on the first frame";
    // The width is set to nothing on the very first frame, so the layout's own width does not show
    // for a moment.
    EXPECT_EQ(0.0f, Control("ProgressBar").GetSize().x);
    ASSERT_TRUE(RunTo(State::LoadWithLogo));
    ASSERT_TRUE(Frame(16.0f)); // the empty step is done
    ASSERT_TRUE(Frame(16.0f)); // a quarter of a
    ASSERT_TRUE(Frame(16.0f)); // the bar shows the frame before
    // The bar's greatest width is the scene's width less 0.2. A scene 1.0 wide has a bar of at
    // most 0.8.
    const float fullWidth = m_scene->GetSize().x - 0.2f;
    // One of three items is done and the next is a quarter through: 1.25 / 3 is about 0.417. The
    // item itself has made a second step by now, but the figure is taken before the frame's step.
    EXPECT_FLOAT_EQ((1.0f + 0.25f) / 3.0f, m_scene->GetOverallProgress());
    EXPECT_FLOAT_EQ(fullWidth * (1.0f + 0.25f) / 3.0f, Control("ProgressBar").GetSize().x);
    EXPECT_FLOAT_EQ(0.05f, Control("ProgressBar").GetSize().y) << "its height stays";
}

TEST_F(RMEntityLoadingSceneTest, ShouldTurnTheSpinnerOnceASecondKeepingTheRemainder)
{
    // A thousand steps keep the queue from running out during the four long frames below.
    Start(Items(Item('a', 1000)));
    ASSERT_TRUE(RunTo(State::LoadWithLogo));
    const float step = RMEntityLoadingScene::ShieldStep;
    std::vector<float> angles;
    // The first 600 ms are too short for a turn, and the second 600 ms pass the second. The 2500
    // ms frame still turns it by only one step. The last 301 ms are too short by themselves, so
    // that turn needs the time left over from before.
    for (float frameTime : {600.0f, 600.0f, 2500.0f, 301.0f})
    {
        ASSERT_TRUE(Frame(frameTime));
        angles.push_back(Control("LoadingShield").GetRotation());
    }
    // The angles are compared exactly, so the expected values are added and reduced in the same
    // order as the scene does it. A single fmod of the whole sum could round differently.
    EXPECT_EQ((std::vector<float>{0.0f, step, std::fmod(step + step, RMEntityLoadingScene::FullTurn),
                                  std::fmod(std::fmod(step + step, RMEntityLoadingScene::FullTurn) + step,
                                            RMEntityLoadingScene::FullTurn)}),
              angles);
}

TEST_F(RMEntityLoadingSceneTest, ShouldHandOverToTheGameSceneInFrontUnderTheRoot)
{
    Start({});
    ASSERT_TRUE(RunTo(State::HandOver));
    // The scene fades out first, and the game scene must not exist while any of it can still be
    // seen.
    while (m_scene->GetAlpha() > 0.0f)
    {
        EXPECT_EQ(nullptr, Game().GetGameScene());
        ASSERT_TRUE(Frame(250.0f));
    }
    EXPECT_EQ(std::vector<int32_t>{}, Designer().GetMusicModes()) << "the queue ended before three seconds";
    // The frame after the fade has ended does the whole hand-over, so music, caching, cursor and
    // game scene are all checked after this one call.
    EXPECT_FALSE(Frame(16.0f)) << "the loading scene leaves the tree";
    EXPECT_EQ(std::vector<int32_t>{2}, Designer().GetMusicModes());
    EXPECT_TRUE(Designer().IsBackgroundCaching());
    RMEntityGameScene* game = Game().GetGameScene();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(&Root(), game->GetParent());
    EXPECT_EQ(100.0f, game->GetDepth());
    EXPECT_EQ(game, Root().GetFocusedChild());
    // Scenes are one unit high, so the width equals the screen's ratio of width to height: 4:3
    // gives about 1.33.
    EXPECT_FLOAT_EQ(Root().GetWidth() / Root().GetHeight(), game->GetSize().x);
    EXPECT_EQ(RMEntityLoadingScene::NormalCursor, App()->GetCursorManager().GetCurrentId());
    EXPECT_NE(std::string::npos, m_debug.find("TotalLoad: "));
    // Only the game scene is left, so the loading scene was taken out and not just hidden.
    EXPECT_EQ(1u, Root().GetChildCount());
}

TEST_F(RMEntityLoadingSceneTest, ShouldPassAFailedStepsErrorOn)
{
    std::vector<std::unique_ptr<LoadItem>> items;
    items.push_back(std::make_unique<FailingItem>());
    Start(std::move(items));
    ASSERT_TRUE(RunTo(State::LoadWithLogo));
    // This frame goes to the closing step in front of the queue, so the failing item has its turn
    // in the next one.
    ASSERT_TRUE(Frame(16.0f));
    // The error passes through the scene and the root window's Think up to the caller. Swallowing
    // it would leave the loading stuck on an item that is never done.
    EXPECT_THROW(Frame(16.0f), VX5Exception);
    EXPECT_EQ(nullptr, Game().GetGameScene());
}

// The statistics line: its fields in order and the seconds in the stream's default format.
struct SecondsCase
{
    uint32_t milliseconds;
    const char* text;
};

class RMLoadStatsFormatTest : public testing::TestWithParam<SecondsCase>
{
};

TEST_P(RMLoadStatsFormatTest, ShouldWriteTheFieldsInOrderWithSixSignificantDigits)
{
    // Divided as a double and only then narrowed to the float that the function takes.
    const float seconds = static_cast<float>(static_cast<double>(GetParam().milliseconds) / 1000.0);
    EXPECT_EQ(std::string("pc,2026-03-04,1.0.2.3,Release,false,TotalLoad,") + GetParam().text,
              RMEntityLoadingScene::FormatLoadStats("pc", "2026-03-04", "1.0.2.3", false, "TotalLoad", seconds));
}

// A stream writes six significant digits by default and drops trailing zeros: 1500 ms gives "1.5",
// 1234.567 s is rounded to "1234.57", and 123456.789 s loses its fraction and becomes "123457".
INSTANTIATE_TEST_SUITE_P(Seconds, RMLoadStatsFormatTest,
                         testing::Values(SecondsCase{0, "0"}, SecondsCase{1, "0.001"}, SecondsCase{1500, "1.5"},
                                         SecondsCase{1234567, "1234.57"}, SecondsCase{123456789, "123457"}));

TEST(RMLoadStatsFormat, ShouldSayTrueWhenADebuggerIsAttached)
{
    EXPECT_EQ("pc,d,v,Release,true,Meshes,2",
              RMEntityLoadingScene::FormatLoadStats("pc", "d", "v", true, "Meshes", 2.0f));
}

// The statistics file "../stats/<date>.csv" beside the program folder, with and without that folder.
class RMLoadStatsFileTest : public testing::TestWithParam<bool>
{
protected:
    RMLoadStatsFileTest()
    {
        // The parameter decides whether the folder exists before anything is written. The members
        // are ready by now, so the current folder is already "game" and "../stats" leads here.
        if (GetParam())
            fs::create_directories(m_folder.Path() / "stats");
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_debug += text; });
    }
    ~RMLoadStatsFileTest() override { PlatformSetDebugSink(m_previousSink); }

    // The program's folder "game" inside the test's folder.
    static fs::path ProgramFolder(const TempFolder& folder)
    {
        // The folder has to exist before it can become the current one. The function is static and
        // takes the folder as an argument because it runs while the fixture's members are still
        // being set up.
        fs::create_directories(folder.Path() / "game");
        return folder.Path() / "game";
    }

    TempFolder m_folder;
    // Declared after m_folder because it is built from it. Being destroyed first, it gives up the
    // current folder before the temporary folder goes.
    ScopedCurrentFolder m_current{ProgramFolder(m_folder)};
    std::string m_debug;
    PlatformDebugSink m_previousSink;
};

TEST_P(RMLoadStatsFileTest, ShouldAppendALineOnlyWhereTheFolderIsAndAlwaysTellTheDebugger)
{
    // The times are a start and an end in milliseconds: 2500 - 1000 is 1500 ms, written as 1.5
    // seconds, and the next call's single millisecond becomes 0.001.
    RMEntityLoadingScene::WriteLoadStats("Textures", 1000, 2500);
    RMEntityLoadingScene::WriteLoadStats("Meshes", 2500, 2501);
    // Checked before the parameter is looked at, so the debugger gets both lines with or without
    // the folder.
    EXPECT_EQ("Textures: 1.5 seconds\nMeshes: 0.001 seconds\n", m_debug);
    if (!GetParam())
    {
        EXPECT_FALSE(fs::exists(m_folder.Path() / "stats")) << "nothing is created";
        return;
    }
    std::vector<fs::path> files;
    // The file is named by the day of the run, so it is found by listing the folder rather than by
    // a fixed name.
    for (const auto& entry : fs::directory_iterator(m_folder.Path() / "stats"))
        files.push_back(entry.path());
    // Both calls must go to the same file. The two lines expected below show that the second call
    // adds to it and does not replace it.
    ASSERT_EQ(1u, files.size());
    std::ifstream file(files[0]);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(file, line);)
    {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        // Splits at every comma, so a comma inside a value would raise the number of fields above
        // seven.
        for (std::string field; std::getline(stream, field, ',');)
            fields.push_back(field);
        lines.push_back(fields);
    }
    ASSERT_EQ(2u, lines.size());
    for (const auto& fields : lines)
    {
        // Ends the test before the fields are indexed, since a shorter line would be read past its
        // end.
        ASSERT_EQ(7u, fields.size());
        EXPECT_FALSE(fields[0].empty());
        EXPECT_EQ(files[0].stem().string(), fields[1]) << "the file is named by the date it holds";
        EXPECT_EQ("Release", fields[3]);
        EXPECT_EQ("false", fields[4]);
    }
    // The lines stand in the order of the calls, with the name in the sixth field and the seconds
    // in the seventh.
    EXPECT_EQ("Textures", lines[0][5]);
    EXPECT_EQ("1.5", lines[0][6]);
    EXPECT_EQ("Meshes", lines[1][5]);
    EXPECT_EQ("0.001", lines[1][6]);
}

INSTANTIATE_TEST_SUITE_P(Folder, RMLoadStatsFileTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "WithStatsFolder" : "WithoutStatsFolder"); });
} // namespace
