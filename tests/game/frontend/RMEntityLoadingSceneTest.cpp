// Tests of the loading scene's queue protocol: the Init walk and its retries, one step a frame with
// Step before IsDone, the progress reset, the scene created at the end and a step that fails.
#include "game/frontend/RMEntityLoadingScene.h"

#include "game/RMGameTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/units/RMPathFinder.h"
#include "platform/PlatformDebugOutput.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempFolder.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// What the items did, in order, by the item's letter.
using Journal = std::vector<std::string>;

// An item that answers false to Init a number of times, is done after a number of steps, and
// reports a progress of its own.
class ScriptedItem : public LoadItem
{
public:
    ScriptedItem(Journal& journal, char name, uint32_t falseInits, uint32_t steps, bool doneBeforeStep = false)
        : LoadItem(nullptr), m_journal(journal), m_name(name), m_falseInits(falseInits), m_steps(steps),
          m_doneBeforeStep(doneBeforeStep)
    {
    }

    bool Init() override
    {
        m_journal.push_back(std::string(1, m_name) + "i");
        if (m_falseInits == 0)
            return true;
        --m_falseInits;
        return false;
    }
    int32_t Step(float* progress) override
    {
        m_journal.push_back(std::string(1, m_name) + "s");
        ++m_done;
        *progress = static_cast<float>(m_done) / static_cast<float>(m_steps);
        return 1;
    }
    bool IsDone() override { return m_doneBeforeStep || m_done >= m_steps; }
    std::wstring GetTitle() const override { return std::wstring(1, static_cast<wchar_t>(m_name)); }

private:
    Journal& m_journal;
    char m_name;
    uint32_t m_falseInits;
    uint32_t m_steps;
    bool m_doneBeforeStep;
    uint32_t m_done = 0;
};

class FailingItem : public LoadItem
{
public:
    FailingItem() : LoadItem(nullptr) {}
    int32_t Step(float*) override { VX5_THROW(VX5Exception, L"The step broke."); }
    bool IsDone() override { return false; }
};

class RMEntityLoadingSceneTest : public RMGameFixture
{
protected:
    RMEntityLoadingSceneTest() : m_scene(App())
    {
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_log += text; });
    }
    ~RMEntityLoadingSceneTest() override
    {
        m_scene.ReleaseNextScene();
        PlatformSetDebugSink(m_previousSink);
    }

    size_t Count(const std::string& entry) const
    {
        return static_cast<size_t>(std::count(m_journal.begin(), m_journal.end(), entry));
    }

    // The log file goes to a folder of the test's own.
    TempFolder m_folder;
    ScopedCurrentFolder m_currentFolder{m_folder.Path()};
    Journal m_journal;
    RMEntityLoadingScene m_scene;
    std::string m_log;
    PlatformDebugSink m_previousSink;
};

TEST_F(RMEntityLoadingSceneTest, ShouldInitEveryItemFirstThenStepOneItemAFrame)
{
    m_scene.AddItem(std::make_unique<ScriptedItem>(m_journal, 'a', 0, 2));
    m_scene.AddItem(std::make_unique<ScriptedItem>(m_journal, 'b', 0, 1));
    m_scene.Advance();
    EXPECT_EQ((Journal{"ai", "bi"}), m_journal);
    m_scene.Advance();
    EXPECT_EQ(0.5f, m_scene.GetProgress());
    m_scene.Advance();
    EXPECT_EQ(0.0f, m_scene.GetProgress()) << "a done item sets the progress back";
    EXPECT_EQ(1u, m_scene.GetQueue().size());
    EXPECT_TRUE(m_scene.IsRunning());
    m_scene.Advance();
    EXPECT_EQ((Journal{"ai", "bi", "as", "as", "bs"}), m_journal);
    EXPECT_FALSE(m_scene.IsRunning());
    EXPECT_NE(std::string::npos, m_log.find("Loading: a (50%)"));
    EXPECT_NE(std::string::npos, m_log.find("Loading: b (100%)"));
}

TEST_F(RMEntityLoadingSceneTest, ShouldAskAnItemAgainUpToFiftyTimesAFrameAndGoOnFromItNextFrame)
{
    m_scene.AddItem(std::make_unique<ScriptedItem>(m_journal, 'a', 0, 1));
    m_scene.AddItem(std::make_unique<ScriptedItem>(m_journal, 'b', 120, 1));
    m_scene.Advance();
    EXPECT_EQ(1u, Count("ai"));
    EXPECT_EQ(50u, Count("bi"));
    m_scene.Advance();
    EXPECT_EQ(1u, Count("ai")) << "the walk goes on from the item that answered false";
    EXPECT_EQ(100u, Count("bi"));
    m_scene.Advance();
    EXPECT_EQ(121u, Count("bi"));
    EXPECT_EQ(0u, Count("as")) << "no step before every item is ready";
    m_scene.Advance();
    EXPECT_EQ(1u, Count("as"));
}

// The texture step reports done before its first step: Step still comes first.
TEST_F(RMEntityLoadingSceneTest, ShouldStepAnItemBeforeAskingWhetherItIsDone)
{
    m_scene.AddItem(std::make_unique<ScriptedItem>(m_journal, 'a', 0, 5, true));
    m_scene.Advance();
    m_scene.Advance();
    EXPECT_EQ((Journal{"ai", "as"}), m_journal);
    EXPECT_TRUE(m_scene.GetQueue().empty());
}

TEST_F(RMEntityLoadingSceneTest, ShouldCreateTheGameSceneWhenTheQueueIsEmpty)
{
    m_scene.SetNextScene("RMGameScene", "RMGameScene");
    m_scene.AddItem(std::make_unique<ScriptedItem>(m_journal, 'a', 0, 1));
    m_scene.Advance();
    EXPECT_EQ(nullptr, Game().GetGameScene());
    m_scene.Advance();
    ASSERT_NE(nullptr, m_scene.GetNextScene());
    EXPECT_EQ(m_scene.GetNextScene(), Game().GetGameScene());
    EXPECT_NE(std::string::npos, m_log.find("Loading done: the game is loaded and RMGameScene takes over."));
    m_scene.Advance();
    EXPECT_EQ(m_scene.GetNextScene(), Game().GetGameScene()) << "made once";
    m_scene.ReleaseNextScene();
    EXPECT_EQ(nullptr, Game().GetGameScene());
}

TEST_F(RMEntityLoadingSceneTest, ShouldThinkTheGameSceneAndStepThePathFinderOnceAFrameAfterFinishing)
{
    Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
    // No region holds either point: the request is done and failed at its first step.
    RMPathRequest* request = Game().GetPathFinder()->CreatePath(VX5Vector(1, 1), VX5Vector(2, 2), false, 1.0f, true,
                                                                 true, true, RMPathRequest::LabelMobileObject);
    m_scene.SetNextScene("RMGameScene", "RMGameScene");
    m_scene.AddItem(std::make_unique<ScriptedItem>(m_journal, 'a', 0, 1));
    m_scene.Think(16.0f);
    m_scene.Think(16.0f);
    ASSERT_NE(nullptr, m_scene.GetNextScene());
    // The frame that finished loading did not think the new scene yet.
    EXPECT_EQ(RMPathRequest::StateCheck, request->GetState());
    m_scene.Think(16.0f);
    EXPECT_TRUE(request->HasFailed());
    EXPECT_EQ(16.0f, request->GetSearchTime());
    m_scene.Think(20.0f);
    m_scene.Think(20.0f);
    EXPECT_EQ(40.0f, request->GetDoneTime());
    request->Release();
    m_scene.Think(20.0f);
    EXPECT_TRUE(Game().GetPathFinder()->GetRequests().empty());
}

TEST_F(RMEntityLoadingSceneTest, ShouldReportAFailedStepAndPassItsErrorOn)
{
    m_scene.AddItem(std::make_unique<FailingItem>());
    m_scene.Advance();
    EXPECT_THROW(m_scene.Advance(), VX5Exception);
    EXPECT_NE(std::string::npos, m_log.find("Loading failed: "));
    EXPECT_NE(std::string::npos, m_log.find("The step broke."));
    EXPECT_EQ(nullptr, Game().GetGameScene());
}

TEST_F(RMEntityLoadingSceneTest, ShouldFinishAtOnceWithAnEmptyQueue)
{
    m_scene.Advance();
    m_scene.Advance();
    EXPECT_FALSE(m_scene.IsRunning());
}
} // namespace
