// Tests of the play-area boundary commands and the fog fade: the polygon and message they leave, the scene's redraws, and the blend over real time.
#include "RMScriptCommandTestSupport.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptCommandFadeFog.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMGame.h"

#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include "support/ScopedLanguageTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A running game with its game scene and a game table holding the boundary messages "Edge" and
// "Shore".
class RMScriptBoundaryTest : public RMScriptCommandFixture
{
protected:
    // The body can fill the game table because m_tables is a member and so already exists when the
    // body runs.
    RMScriptBoundaryTest() : m_scene(std::make_unique<RMEntityGameScene>(App()))
    {
        for (const char* name : {"Edge", "Shore"})
        {
            // Each message's text is the same word as its key: the pointers passed run from the
            // name's first character to its terminating null.
            std::string key = name;
            VX5Language::FindTable(VX5LanguageGameTable)
                .AddString(key, name, name + std::char_traits<char>::length(name), true);
        }
    }

    // Looks the key up at the time of the call, so expectations compare with the table's own index
    // and don't rely on the order in which the keys were added.
    uint32_t MessageIndex(const char* name) const
    {
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
    }
    // No boundary counts as 0 points, so a test can ask before one is set or after it is cleared.
    uint32_t PointCount() const
    {
        const VX5StaticPoly* boundary = Game().GetLoadedBoundary();
        return boundary != nullptr ? boundary->GetCount() : 0;
    }

    // Declared before m_scene, so the tables are made before the scene and outlive it.
    ScopedLanguageTables m_tables;
    std::unique_ptr<RMEntityGameScene> m_scene;
};

TEST_F(RMScriptBoundaryTest, ShouldSetThePolygonInLineOrderWithItsMessageAndRedrawIt)
{
    // The message stands between the first and second point to show that it neither ends nor
    // shifts the list: point 1 is still (10, 0) and point 3 is (0, 10).
    EXPECT_EQ(Run(L"setboundary -pt 0 0 -message Edge -pt 10 0 -pt 10 10 -pt 0 10"), VX5ScriptCommand::Done);
    ASSERT_EQ(PointCount(), 4u);
    const VX5StaticPoly& boundary = *Game().GetLoadedBoundary();
    EXPECT_EQ(boundary.GetPoint(1)->x, 10.0f);
    EXPECT_EQ(boundary.GetPoint(1)->y, 0.0f);
    EXPECT_EQ(boundary.GetPoint(3)->y, 10.0f);
    EXPECT_EQ(Game().GetBoundaryMessage(), MessageIndex("Edge"));
    // One rebuild for the whole command, not one for each of its four points.
    EXPECT_EQ(m_scene->GetBoundaryRebuildCount(), 1u);
}

TEST_F(RMScriptBoundaryTest, ShouldChangeOnlyTheMessageWithoutPoints)
{
    Run(L"setboundary -pt 0 0 -pt 10 0 -pt 10 10 -message Edge");
    EXPECT_EQ(Run(L"setboundary -message Shore"), VX5ScriptCommand::Done);
    EXPECT_EQ(PointCount(), 3u);
    EXPECT_EQ(Game().GetBoundaryMessage(), MessageIndex("Shore"));
    // The one rebuild is from the first command; changing the message alone adds none.
    EXPECT_EQ(m_scene->GetBoundaryRebuildCount(), 1u);
}

TEST_F(RMScriptBoundaryTest, ShouldRefuseFewerThanThreePointsBeforeTouchingTheBoundary)
{
    Run(L"setboundary -pt 0 0 -pt 10 0 -pt 10 10 -message Edge");
    try
    {
        // Both the points and the message differ from those already set, so either one getting
        // through before the throw would show in the checks below.
        Run(L"setboundary -pt 1 1 -pt 2 2 -message Shore");
        FAIL() << "ran";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), "Boundary needs at least 3 pts defined.");
    }
    EXPECT_EQ(PointCount(), 3u);
    EXPECT_EQ(Game().GetBoundaryMessage(), MessageIndex("Edge"));
}

TEST_F(RMScriptBoundaryTest, ShouldKeepTheNewPolygonWhenTheMessageNameIsUnknown)
{
    // The points are applied before the message name is looked up, so the throw leaves the four
    // points in place.
    EXPECT_THROW(Run(L"setboundary -pt 0 0 -pt 10 0 -pt 10 10 -pt 0 10 -message Nowhere"), VX5LanguageException);
    EXPECT_EQ(PointCount(), 4u);
}

TEST_F(RMScriptBoundaryTest, ShouldClearThePolygonAndMessageAndRedrawTheBoundary)
{
    Run(L"setboundary -pt 0 0 -pt 10 0 -pt 10 10 -message Edge");
    EXPECT_EQ(Run(L"clearboundary"), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().GetLoadedBoundary(), nullptr);
    EXPECT_EQ(Game().GetBoundaryMessage(), 0u);
    // One rebuild for setting the boundary and one for clearing it.
    EXPECT_EQ(m_scene->GetBoundaryRebuildCount(), 2u);
    // The scene keeps its own count of boundary points, which must drop to 0 along with the game's
    // polygon.
    EXPECT_EQ(m_scene->GetBoundaryPointCount(), 0u);
}

TEST_F(RMScriptBoundaryTest, ShouldSetTheBoundaryWithoutAScene)
{
    m_scene.reset();
    EXPECT_EQ(Run(L"setboundary -pt 0 0 -pt 10 0 -pt 10 10 -message Edge"), VX5ScriptCommand::Done);
    EXPECT_EQ(PointCount(), 3u);
    EXPECT_EQ(Run(L"clearboundary"), VX5ScriptCommand::Done);
    EXPECT_EQ(PointCount(), 0u);
}

// ---- The fog fade: one frame of the game clock a run, the step from its real frame time.

class RMScriptFadeFogTest : public RMScriptCommandFixture
{
protected:
    // The fade's end on destruction is for the running game's scene: this game stands as that.
    RMScriptFadeFogTest() : m_scene(std::make_unique<RMEntityGameScene>(App())) { g_scriptCommandGame = &Game(); }
    // Runs before the members and the base fixture are destroyed, so the global never points at a
    // game that is gone. Commands local to a test are destroyed earlier and still find it set.
    ~RMScriptFadeFogTest() override { g_scriptCommandGame = nullptr; }

    // Runs the command one frame of frameTime ms at a time until it is done; answers the frames.
    int FramesToFinish(VX5ScriptCommand& command, float frameTime, int limit = 1000)
    {
        // The run that ends the fade is counted too, and any result other than Blocked ends it.
        for (int frames = 1; frames <= limit; ++frames)
            if (Frame(command, frameTime) != VX5ScriptCommand::Blocked)
                return frames;
        // No case expects -1, so a fade that never ends fails the comparison instead of hanging
        // the test.
        return -1;
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
};

// One fade: the script line, the blend it starts from, the frame length in milliseconds, the runs
// needed up to and including the one that finishes, and the blend after half of them. For "fadefog
// 1 2" from 0 at 100 ms, 2000 / 100 gives 20 runs, and 10 of them reach 0.5.
struct FadeCase
{
    const wchar_t* line;
    float start;
    float frameTime;
    int frames;
    // Not read when frames is 1, as there is no midpoint to stop at.
    float halfway;
};

class RMScriptFadeFogCaseTest : public RMScriptFadeFogTest, public testing::WithParamInterface<FadeCase>
{
};

TEST_P(RMScriptFadeFogCaseTest, ShouldReachTheTargetAfterTheFadeTimeOfFrames)
{
    const FadeCase& fade = GetParam();
    m_scene->SetFogBlend(fade.start);
    std::unique_ptr<VX5ScriptCommand> command = Parse(fade.line);
    if (fade.frames > 1)
    {
        // With 4 frames of 250 ms from 1 down to 0, two runs go 0.75, 0.5, and the remaining 4 - 2
        // must finish the fade.
        for (int frame = 0; frame < fade.frames / 2; ++frame)
            ASSERT_EQ(Frame(*command, fade.frameTime), VX5ScriptCommand::Blocked);
        EXPECT_NEAR(m_scene->GetFogBlend(), fade.halfway, 1e-4f);
        EXPECT_EQ(FramesToFinish(*command, fade.frameTime), fade.frames - fade.frames / 2);
    }
    else
    {
        EXPECT_EQ(Frame(*command, fade.frameTime), VX5ScriptCommand::Done);
    }
    auto& fadeFog = static_cast<RMScriptCommandFadeFog&>(*command);
    // Compared exactly, unlike the midpoint: the last step must land on the target itself, without
    // rounding left over from the added steps.
    EXPECT_EQ(m_scene->GetFogBlend(), fadeFog.GetTargetBlend());
}

INSTANTIATE_TEST_SUITE_P(Fades, RMScriptFadeFogCaseTest,
                         testing::Values(
                             // Up over two seconds of 100 ms frames: a twentieth a frame.
                             FadeCase{L"fadefog 1 2", 0.0f, 100.0f, 20, 0.5f},
                             // Down over one second of 250 ms frames.
                             FadeCase{L"fadefog 0 1", 1.0f, 250.0f, 4, 0.5f},
                             // No fade time: at once.
                             FadeCase{L"fadefog 0.3 0", 1.0f, 100.0f, 1, 0.3f},
                             FadeCase{L"fadefog 0.3 -1", 0.0f, 100.0f, 1, 0.3f},
                             // Already there: done on the first run.
                             FadeCase{L"fadefog 0.5 3", 0.5f, 100.0f, 1, 0.5f}));

TEST_F(RMScriptFadeFogTest, ShouldGoOnFadingWhileTheGameIsPaused)
{
    m_scene->SetFogBlend(0.0f);
    Game().GetGameTime().SetPaused(true);
    std::unique_ptr<VX5ScriptCommand> command = Parse(L"fadefog 1 1");
    // 500 ms of a one second fade is half the way, although the game clock stands still.
    EXPECT_EQ(Frame(*command, 500.0f), VX5ScriptCommand::Blocked);
    EXPECT_NEAR(m_scene->GetFogBlend(), 0.5f, 1e-6f);
}

TEST_F(RMScriptFadeFogTest, ShouldLeaveTheTargetWhenDestroyedMidFadeOnlyAfterItRan)
{
    m_scene->SetFogBlend(0.0f);
    // Destroyed without a single run, so the blend must stay at 0.
    Parse(L"fadefog 1 10").reset();
    EXPECT_EQ(m_scene->GetFogBlend(), 0.0f);
    std::unique_ptr<VX5ScriptCommand> command = Parse(L"fadefog 1 10");
    // One run of 100 ms in ten seconds moves the blend only about 0.01, so the 1.0 below can only
    // come from the command's destruction.
    ASSERT_EQ(Frame(*command, 100.0f), VX5ScriptCommand::Blocked);
    command.reset();
    EXPECT_EQ(m_scene->GetFogBlend(), 1.0f);
}

TEST_F(RMScriptFadeFogTest, ShouldLeaveAGoneSceneAloneWhenDestroyed)
{
    m_scene->SetFogBlend(0.0f);
    std::unique_ptr<VX5ScriptCommand> command = Parse(L"fadefog 1 10");
    ASSERT_EQ(Frame(*command, 100.0f), VX5ScriptCommand::Blocked);
    // The scene goes first, while the command is still mid-fade and has a target left to apply.
    m_scene.reset();
    // Under the address sanitizer a write into the gone scene would stop the test here.
    command.reset();
    EXPECT_EQ(Game().GetGameScene(), nullptr);
}

TEST_F(RMScriptFadeFogTest, ShouldRaiseTheNoSceneTextWithoutAScene)
{
    // Stays in scope to the end of the test, so it covers both the throw and the comparison of its
    // text.
    ScopedNoSceneText noSceneText;
    m_scene.reset();
    try
    {
        Run(L"fadefog 1 2");
        FAIL() << "ran";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), "No scene.");
    }
}
} // namespace
