// Tests of the application's frame on the headless platform: the think pass, the draw pass in every device
// state, the render lock, the profiler sections, thumbnails and the file version.
#include "vx5/VX5App.h"

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformFileVersion.h"
#include "platform/PlatformImage.h"
#include "support/HeadlessApplication.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
using Level = PlatformHeadlessGraphicsDevice::CooperativeLevel;

// The device calls of a frame that draws and presents.
const Texts DrawnFrame = {"TestCooperativeLevel",
                          "SetRenderTarget 0 back buffer",
                          "SetDepthStencilSurface depth buffer",
                          "Clear flags 7 colour FF000000 depth 1 stencil 0",
                          "BeginScene",
                          "EndScene",
                          "QueryGetData flush",
                          "QueryIssue",
                          "Present"};

// A root window without a screen to show the tree on.
class ScreenlessRoot : public VX5RootWindow
{
public:
    using VX5RootWindow::VX5RootWindow;
    // With no screen resource, Draw has nothing to clear or present, though the tree can still be
    // drawn.
    VX5ScreenResource* GetScreenResource() override { return nullptr; }
};

// A window whose drawing fails.
class ThrowingWindow : public VX5EntityGUIWindow
{
public:
    using VX5EntityGUIWindow::VX5EntityGUIWindow;
    // Throws from inside the draw pass, after the scene has begun and while the render lock is
    // held.
    bool Draw() override { VX5_THROW(VX5Exception, L"Drawing failed."); }
};

// Collects the debugger output while it lives.
class DebugCapture
{
public:
    // The sink captures this, so the object must stay where it is. m_text is declared before
    // m_previous and therefore exists by the time the sink is installed.
    DebugCapture() : m_previous(PlatformSetDebugSink([this](const std::string& text) { m_text += text; })) {}
    // Puts the earlier sink back before the members are destroyed, so no output can reach a dead
    // string.
    ~DebugCapture() { PlatformSetDebugSink(std::move(m_previous)); }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    PlatformDebugSink m_previous;
};

// Fixture with a headless application and one recording window named "child". The window writes
// into events what is called on it, and whether the render lock was held, while the device keeps
// its own call log; tests compare both lists in order.
class VX5AppFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        app.GetRootWindow()->AddChild(std::make_unique<RecordingWindow>(&app, events, "child"), "child",
                                      0.0f);
        // Drops the device calls made during Init, so that a test sees only those of its own
        // frames.
        app.Device().GetCallLog().Clear();
    }

    // Gives the application a recording game.
    void AddGame(VX5EntityGUIScene* mainScene = nullptr)
    {
        app.SetGame(new RecordingGame(&app, events, mainScene));
        // Forgets whatever setting the game has recorded, so expectations start with the first
        // pass.
        events.events.clear();
    }
    Texts DeviceCalls() { return app.Device().GetCallLog().GetTexts(); }

    // Declared before app and so destroyed after it: the windows and the game write into it for as
    // long as the application lives.
    FrameEvents events;
    HeadlessApplication app;
};
} // namespace

TEST_F(VX5AppFrame, ShouldDrawTheTreeBetweenClearAndPresentUnderTheRenderLock)
{
    AddGame();
    app.Draw(16.0f);
    EXPECT_EQ(DrawnFrame, DeviceCalls());
    // Textures are prepared in a pass of their own before any drawing. Both passes run under the
    // lock, while the game's post-draw comes after it is released.
    EXPECT_EQ((Texts{"textures child locked", "draw child locked", "post-draw"}), events.events);
    EXPECT_EQ(1u, app.GetCursorManager().GetDrawCount());
    EXPECT_EQ(1u, app.Device().GetPresentCount());
    EXPECT_FALSE(VX5RenderObjectsLocked);
    PlatformHeadlessSurface* back = app.Device().AsHeadless(app.Device().GetBackBuffer());
    // The last texel of the 64 x 48 back buffer holds the opaque black of the clear, so the clear
    // covered the whole surface.
    EXPECT_EQ(0xFF000000u, back->GetTexel(63, 47));
}

namespace
{
// One answer of the device and what a draw must then do: the exact device calls, the number of
// resets and whether it throws.
struct DeviceStateCase
{
    const char* name;
    Level level;
    Texts calls;
    uint32_t resets;
    bool throws;
};

// A lost device is only asked and left alone. One that can be reset is reset within the same draw,
// yet that frame stays undrawn. An error is the one state that throws.
const DeviceStateCase DeviceStateCases[] = {
    {"Lost", Level::Lost, {"TestCooperativeLevel"}, 0, false},
    {"NotReset", Level::NotReset, {"TestCooperativeLevel", "Reset 64x48", "CreateEventQuery"}, 1, false},
    {"Error", Level::Error, {"TestCooperativeLevel"}, 0, true},
};

class VX5AppDeviceState : public VX5AppFrame, public testing::WithParamInterface<DeviceStateCase>
{
};
} // namespace

TEST_P(VX5AppDeviceState, ShouldDrawNothingWhenTheDeviceCannotDraw)
{
    const DeviceStateCase& c = GetParam();
    AddGame();
    app.Device().SetCooperativeLevel(c.level);
    if (c.throws)
    {
        try
        {
            app.Draw(16.0f);
            // ADD_FAILURE lets the test go on, where FAIL would return, so the checks after the
            // branch still run.
            ADD_FAILURE() << "no exception";
        }
        catch (const VX5Exception& e)
        {
            EXPECT_EQ(L"An error occurred while attempting to draw to the screen.", e.GetMessage());
        }
    }
    else
        EXPECT_NO_THROW(app.Draw(16.0f));
    EXPECT_EQ(c.calls, DeviceCalls());
    EXPECT_EQ(c.resets, app.GetDeviceResetCount());
    // Not even the texture pass runs, so the device must be tested before anything in the tree is
    // touched.
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(0u, app.GetCursorManager().GetDrawCount());
    EXPECT_EQ(0u, app.Device().GetPresentCount());
    EXPECT_FALSE(VX5RenderObjectsLocked);
}

INSTANTIATE_TEST_SUITE_P(States, VX5AppDeviceState, testing::ValuesIn(DeviceStateCases),
                         [](const testing::TestParamInfo<DeviceStateCase>& info) { return info.param.name; });

TEST_F(VX5AppFrame, ShouldThinkButNotDrawWhileTheDeviceIsLost)
{
    AddGame();
    app.Device().SetCooperativeLevel(Level::Lost);
    app.Think(16.0f);
    app.Draw(16.0f);
    // Thinking does not depend on the device, so game time goes on while nothing can be shown.
    EXPECT_EQ(1u, app.GetFrameCounter());
    EXPECT_EQ((Texts{"game think", "think child"}), events.events);
}

TEST_F(VX5AppFrame, ShouldDrawAgainInTheFrameAfterTheReset)
{
    app.Device().SetCooperativeLevel(Level::NotReset);
    app.Draw(16.0f);
    EXPECT_EQ(Level::Ok, app.Device().GetCooperativeLevel());
    // The first draw spends its frame on the reset. Clearing the log here leaves only the calls of
    // the second, which must be a normal frame.
    app.Device().GetCallLog().Clear();
    app.Draw(16.0f);
    EXPECT_EQ(DrawnFrame, DeviceCalls());
    EXPECT_EQ(1u, app.GetDeviceResetCount());
}

TEST_F(VX5AppFrame, ShouldRetryAFailedResetWhenTheDeviceReportsNotResetAgain)
{
    DebugCapture debug;
    // A reset fails while someone still holds the back buffer, so this reference provokes the
    // failure.
    std::shared_ptr<PlatformGraphicsSurface> held = app.Device().GetBackBuffer();
    app.Device().SetCooperativeLevel(Level::NotReset);
    app.Draw(16.0f);
    // A failed reset goes to the debugger output and is not thrown; the device stays in its state,
    // so the next draw tries again.
    EXPECT_EQ("Invalid call!\n", debug.Text());
    EXPECT_EQ(Level::NotReset, app.Device().GetCooperativeLevel());

    held = nullptr;
    app.Draw(16.0f);
    EXPECT_EQ(Level::Ok, app.Device().GetCooperativeLevel());
    // Counts attempts, not successes: one failed and one that worked. Only the third draw
    // presents.
    EXPECT_EQ(2u, app.GetDeviceResetCount());
    app.Draw(16.0f);
    EXPECT_EQ(1u, app.Device().GetPresentCount());
}

TEST_F(VX5AppFrame, ShouldDrawTheTreeButNotClearOrPresentWithoutAScreen)
{
    auto root = std::make_unique<ScreenlessRoot>(&app);
    root->AddChild(std::make_unique<RecordingWindow>(&app, events, "child"), "child", 0.0f);
    // Replaces the root from SetUp along with its child, which is why the events below name
    // "child" once per pass.
    app.SetRootWindow(std::move(root));
    AddGame();
    app.Draw(16.0f);
    EXPECT_EQ((Texts{"TestCooperativeLevel"}), DeviceCalls());
    EXPECT_EQ((Texts{"textures child locked", "draw child locked"}), events.events);
    EXPECT_EQ(1u, app.GetCursorManager().GetDrawCount());
    EXPECT_EQ(0u, app.Device().GetPresentCount());
    EXPECT_FALSE(VX5RenderObjectsLocked);
}

TEST_F(VX5AppFrame, ShouldEndTheDrawWhenTheScreenCannotBeTheRenderTarget)
{
    AddGame();
    // Makes the call fail after the texture pass has run. The draw must stop there, with no clear,
    // no scene and no cursor, and still release the lock.
    app.Device().ForceResult(PlatformGraphicsCall::SetRenderTarget, PlatformResultInvalidCall);
    app.Draw(16.0f);
    EXPECT_EQ((Texts{"TestCooperativeLevel", "SetRenderTarget 0 back buffer"}), DeviceCalls());
    EXPECT_EQ((Texts{"textures child locked"}), events.events);
    EXPECT_EQ(0u, app.GetCursorManager().GetDrawCount());
    EXPECT_EQ(0u, app.Device().GetPresentCount());
    EXPECT_FALSE(VX5RenderObjectsLocked);
}

TEST_F(VX5AppFrame, ShouldEndTheDrawWhenTheScreenHasLostItsSurfaces)
{
    app.GetDisplay()->GetPrimaryScreen()->ReleaseSurfaces();
    app.Draw(16.0f);
    // With its surfaces gone the screen fails before the device is asked to switch targets, so the
    // log is one call shorter than when SetRenderTarget fails.
    EXPECT_EQ((Texts{"TestCooperativeLevel"}), DeviceCalls());
    EXPECT_EQ((Texts{"textures child locked"}), events.events);
    EXPECT_FALSE(VX5RenderObjectsLocked);
}

TEST_F(VX5AppFrame, ShouldRunEveryPassWithoutAGame)
{
    app.Think(16.0f);
    app.Draw(16.0f);
    EXPECT_EQ((Texts{"think child", "textures child locked", "draw child locked"}), events.events);
    EXPECT_EQ(1u, app.GetInputManager().GetUpdateCount());
    EXPECT_EQ(1u, app.GetCursorManager().GetUpdateCount());
    EXPECT_EQ(1u, app.Device().GetPresentCount());
}

TEST_F(VX5AppFrame, ShouldPassOnWhatTheTreeThrowsWithTheRenderLockClear)
{
    app.GetRootWindow()->AddChild(std::make_unique<ThrowingWindow>(&app), "bad", 0.0f);
    EXPECT_THROW(app.Draw(16.0f), VX5Exception);
    EXPECT_FALSE(VX5RenderObjectsLocked);
    // The exception leaves between BeginScene and EndScene, so the device is still in its scene
    // although the render lock has been released.
    EXPECT_TRUE(app.Device().IsInScene());
    EXPECT_EQ(0u, app.Device().GetPresentCount());
}

TEST_F(VX5AppFrame, ShouldPassOnWhatPresentThrows)
{
    // Present comes last, after the tree is drawn and the scene ended, so this covers a failure at
    // the very end of the frame.
    app.Device().ForceResult(PlatformGraphicsCall::Present, PlatformResultOutOfVideoMemory);
    try
    {
        app.Draw(16.0f);
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Device ran out of video memory while attempting to draw the screen: Present() failed.",
                  e.GetMessage());
    }
    EXPECT_FALSE(VX5RenderObjectsLocked);
}

TEST_F(VX5AppFrame, ShouldThinkInTheFramesOrder)
{
    // The game thinks after a queued mode change and before the input; the tree after both.
    class OrderGame : public RecordingGame
    {
    public:
        OrderGame(HeadlessApplication& application, FrameEvents& events)
            : RecordingGame(&application, events), m_app(application)
        {
        }
        bool Think(float frameTime) override
        {
            EXPECT_EQ(32u, m_app.GetDisplay()->GetPresentParams().backBufferWidth);
            // The frame counter is raised before the game thinks and the input is updated after
            // it, so the input lags by one: in frame 1 there are 0 updates, in frame 2 there is 1.
            EXPECT_EQ(m_app.GetFrameCounter() - 1, m_app.GetInputManager().GetUpdateCount());
            return RecordingGame::Think(frameTime);
        }

    private:
        HeadlessApplication& m_app;
    };
    app.SetGame(new OrderGame(app, events));
    // The request is only queued here. The reset to 32 x 16 has to happen inside Think, ahead of
    // the game, which checks the new width.
    app.GetDisplay()->RequestModeChange(32, 16, 0, 0, false);
    app.GetCursorManager().SetCursor(0);
    app.GetCursorManager().MoveBy(VX5Vector(-3.0f, 4.0f));
    app.Think(25.0f);

    EXPECT_EQ(1u, app.GetFrameCounter());
    EXPECT_EQ((Texts{"Reset 32x16", "CreateEventQuery"}), DeviceCalls());
    EXPECT_EQ((Texts{"game think", "think child"}), events.events);
    EXPECT_EQ(0.0f, app.GetCursorManager().GetPixelOverflow().x);
    EXPECT_EQ(0.0f, app.GetCursorManager().GetPixelOverflow().y);
    EXPECT_EQ(25.0f, app.GetInputManager().GetLastFrameTime());
    EXPECT_EQ(25.0f, app.GetCursorManager().GetLastFrameTime());
    EXPECT_FALSE(app.GetDisplay()->HasPendingModeChange());
    // A second pass runs the checks in OrderGame again, now with a counter of 2 and no mode change
    // pending.
    app.Think(25.0f);
    EXPECT_EQ(2u, app.GetFrameCounter());
}

TEST_F(VX5AppFrame, ShouldNestItsProfilerSectionsInTheFramesThinkAndDraw)
{
    VX5Profiler& profiler = VX5Profiler::Instance();
    profiler.SetEnabled(true);
    profiler.NextFrame();
    // The frame loop opens "think" and "draw" around the passes.
    profiler.BeginSection("think", __LINE__);
    app.Think(16.0f);
    profiler.EndSection();
    profiler.BeginSection("draw", __LINE__);
    app.Draw(16.0f);
    profiler.EndSection();
    // The profiler is one shared instance, so it is switched off again for the tests that follow.
    // NextFrame then closes the frame, and it is read as the root's last child.
    profiler.SetEnabled(false);
    profiler.NextFrame();

    const VX5ProfilerSection& frame = profiler.GetRoot().children.back();
    // Lists only the direct children, so a section opened at the wrong depth makes the comparison
    // fail.
    auto names = [](const VX5ProfilerSection& section)
    {
        Texts found;
        for (const VX5ProfilerSection& child : section.children)
            found.push_back(child.name);
        return found;
    };
    ASSERT_EQ((Texts{"think", "draw"}), names(frame));
    EXPECT_EQ((Texts{"cursorinputthink", "rootguithink"}), names(frame.children.front()));
    EXPECT_EQ((Texts{"root_draw_textures", "root_draw_window", "present"}), names(frame.children.back()));
}

TEST_F(VX5AppFrame, ShouldHideTheGUILayerOfScenesWhileTheGUIIsHidden)
{
    auto scene = std::make_unique<RecordingScene>(&app, events);
    scene->AddChild(std::make_unique<RecordingWindow>(&app, events, "button"), "button", 0.0f);
    app.GetRootWindow()->AddChild(std::move(scene), "scene", 0.0f);
    // Hiding the GUI leaves out the button's drawing but not its texture pass, so its textures are
    // ready once the GUI is shown again.
    app.SetGUIHidden(true);
    app.Draw(16.0f);
    // The scene's screen image is drawn either way.
    EXPECT_EQ((Texts{"textures child locked", "textures button locked", "draw child locked", "draw scene locked",
                     "draw screen"}),
              events.events);
    events.events.clear();
    app.SetGUIHidden(false);
    app.Draw(16.0f);
    EXPECT_EQ((Texts{"textures child locked", "textures button locked", "draw child locked",
                     "draw scene locked", "draw screen", "draw button locked"}),
              events.events);
}

namespace
{
class VX5AppThumbnail : public VX5AppFrame
{
protected:
    PlatformImage Decode(const std::vector<uint8_t>& png)
    {
        PlatformImage image;
        std::string error;
        // Reports a decoding error without ending the test; the caller then compares against
        // whatever image there is.
        EXPECT_TRUE(PlatformDecodePNG(png.data(), png.size(), PlatformPixelFormat::RGBA8, image, &error))
            << error;
        return image;
    }
};
} // namespace

TEST_F(VX5AppThumbnail, ShouldDrawTheMainSceneIntoA256By256PNG)
{
    RecordingScene scene(&app, events);
    AddGame(&scene);
    std::vector<uint8_t> png;
    app.CaptureThumbnail(png, 256, 256);
    ASSERT_FALSE(png.empty());
    const PlatformImage image = Decode(png);
    EXPECT_EQ(256u, image.GetWidth());
    EXPECT_EQ(256u, image.GetHeight());
    EXPECT_EQ((PlatformRGBA{0, 0, 0xFF, 0xFF}), image.GetPixel(0, 0));
    // The red square covers 8 to 23 in both directions: its first and last pixels are tested here,
    // and the blue just beyond at 24.
    EXPECT_EQ((PlatformRGBA{0xFF, 0, 0, 0xFF}), image.GetPixel(8, 8));
    EXPECT_EQ((PlatformRGBA{0xFF, 0, 0, 0xFF}), image.GetPixel(23, 23));
    EXPECT_EQ((PlatformRGBA{0, 0, 0xFF, 0xFF}), image.GetPixel(24, 24));
    // Unlike in a frame, the events carry no "locked": a thumbnail is drawn without the render
    // lock. The root's child has its textures prepared but is not drawn.
    EXPECT_EQ((Texts{"textures child", "draw screen"}), events.events);
    // The scene's own clears come after the one to 01000000. The viewport is set back to the
    // screen's 64 x 48 before the scene ends, and the pixels are read only after that. Nothing is
    // presented.
    EXPECT_EQ(
        (Texts{"CreateTexture 256x256 levels 1 usage 1 format 21",
               "CreateDepthStencilSurface 256x256 format 75", "SetRenderTarget 0 texture 1 level 0",
               "SetDepthStencilSurface depth surface 1", "Clear flags 7 colour FFFFFFFF depth 1 stencil 0",
               "SetViewport 0 0 256x256 z 0 1", "BeginScene", "Clear flags 7 colour 01000000 depth 1 stencil 0",
               "Clear flags 1 colour FF0000FF depth 1 stencil 0",
               "Clear flags 1 colour FFFF0000 depth 1 stencil 0 rects 1", "SetViewport 0 0 64x48 z 0 1",
               "EndScene",
               "ReadSurface texture 1 level 0"}),
        DeviceCalls());
}

TEST_F(VX5AppThumbnail, ShouldLeaveTheThumbnailAtItsClearColourWithoutAMainScene)
{
    // Covers both ways to have no main scene: no game at all, then a game without one. The pixels
    // keep the clear colour 01000000, black with an alpha of 1.
    for (const bool withGame : {false, true})
    {
        if (withGame)
            AddGame();
        std::vector<uint8_t> png;
        app.CaptureThumbnail(png, 256, 256);
        const PlatformImage image = Decode(png);
        EXPECT_EQ((PlatformRGBA{0, 0, 0, 1}), image.GetPixel(0, 0)) << withGame;
        EXPECT_EQ((PlatformRGBA{0, 0, 0, 1}), image.GetPixel(255, 255)) << withGame;
    }
}

TEST_F(VX5AppThumbnail, ShouldLetTheRenderTextureGoAfterwards)
{
    std::vector<uint8_t> png;
    app.CaptureThumbnail(png, 64, 32);
    EXPECT_EQ(32u, Decode(png).GetHeight());
    // The render texture stays with the resource manager after the capture and goes only when the
    // resources are flushed.
    ASSERT_EQ(1u, app.GetResourceManager()->GetResourceCount());
    app.GetResourceManager()->FlushResources();
    EXPECT_EQ(0u, app.GetResourceManager()->GetResourceCount());
    // Nothing of the thumbnail is left to block a reset.
    app.Device().SetCooperativeLevel(Level::NotReset);
    // A render texture still alive would make this reset fail, as the held back buffer does in the
    // retry test.
    app.Draw(16.0f);
    EXPECT_EQ(Level::Ok, app.Device().GetCooperativeLevel());
}

TEST_F(VX5AppThumbnail, ShouldLeaveTheOutputEmptyWhenTheRenderTextureCannotBeMade)
{
    // Filled beforehand, so the test shows that a failed capture empties the output rather than
    // leaving old bytes in it.
    std::vector<uint8_t> png = {1, 2, 3};
    app.Device().ForceResult(PlatformGraphicsCall::CreateTexture, PlatformResultOutOfVideoMemory);
    app.CaptureThumbnail(png, 256, 256);
    EXPECT_TRUE(png.empty());
    // The texture pass runs before the render texture is created, so it has happened even though
    // the capture fails.
    EXPECT_EQ((Texts{"textures child"}), events.events);
    EXPECT_EQ(0u, app.GetResourceManager()->GetResourceCount());

    png = {1, 2, 3};
    app.Device().ClearForcedResult(PlatformGraphicsCall::CreateTexture);
    // The forced failure has been lifted, so the width of 0 is the only reason left for an empty
    // result.
    app.CaptureThumbnail(png, 0, 256);
    EXPECT_TRUE(png.empty());
}

TEST(VX5AppThumbnailWithoutManagers, ShouldLeaveTheOutputEmpty)
{
    VX5App app;
    std::vector<uint8_t> png = {1};
    app.CaptureThumbnail(png, 256, 256);
    EXPECT_TRUE(png.empty());
}

TEST(VX5AppFileVersion, ShouldShowTheBuildsVersionOrUnknown)
{
    VX5App app;
    const std::string version = PlatformGetFileVersion();
    // The expected text follows the platform's answer, so the test holds for builds with and
    // without a version. Copying character by character into a wide string is enough for digits
    // and dots.
    EXPECT_EQ(version.empty() ? std::wstring(L"Unknown") : std::wstring(version.begin(), version.end()),
              app.GetFileVersion());
    EXPECT_EQ(L"Unknown", VX5App::FileVersionText(""));
    EXPECT_EQ(L"1.2.3.4", VX5App::FileVersionText("1.2.3.4"));
}

TEST(VX5AppWithoutDisplay, ShouldThinkAndDrawNothing)
{
    VX5App app;
    // Both passes are called before Init and must cope without a display or device.
    app.Draw(16.0f);
    app.Think(16.0f);
    EXPECT_EQ(1u, app.Init());
    app.Think(16.0f);
    app.Draw(16.0f);
    // The think before Init counts as a frame too, and the input was updated in both, so neither
    // depends on Init having run.
    EXPECT_EQ(2u, app.GetFrameCounter());
    EXPECT_EQ(2u, app.GetInputManager().GetUpdateCount());
    EXPECT_FALSE(VX5RenderObjectsLocked);
}
