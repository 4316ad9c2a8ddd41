// Tests of the display: the device it adopts, the frame query, the device-reset protocol and queued mode
// changes.
#include "vx5/VX5Display.h"

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformGraphicsSystem.h"
#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformWindowFactory.h"
#include "support/BMPReader.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "support/ThrownMessage.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
using Level = PlatformHeadlessGraphicsDevice::CooperativeLevel;

class VX5DisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // When this fails, GoogleTest skips the test body, so the display pointer taken next is
        // not used without an application.
        ASSERT_EQ(1u, app.Init());
        display = app.GetDisplay();
        // Starting the application makes device calls of its own. Clearing the log leaves just the
        // calls of the test to compare.
        app.Device().GetCallLog().Clear();
    }
    Texts Calls() { return app.Device().GetCallLog().GetTexts(); }

    HeadlessApplication app;
    // Belongs to the application above and is null until SetUp has run.
    VX5Display* display = nullptr;
};
} // namespace

TEST_F(VX5DisplayTest, ShouldHoldTheWindowTheDeviceAndTheirMode)
{
    EXPECT_EQ(&app, display->GetApplication());
    ASSERT_NE(nullptr, display->GetWindow());
    EXPECT_TRUE(display->GetWindow()->IsHeadless());
    // The 64 by 48 mode of the headless application. The reset tests expect the same size in their
    // call texts.
    EXPECT_EQ(64u, display->GetPresentParams().backBufferWidth);
    EXPECT_EQ(48u, display->GetPresentParams().backBufferHeight);
    EXPECT_NE(nullptr, display->GetPrimaryScreen());
    EXPECT_FALSE(display->HasPendingModeChange());
}

TEST_F(VX5DisplayTest, ShouldWaitForTheFrameMarkerBeforeIssuingTheNext)
{
    // A marker that is issued from now on answers "not finished" to its first two polls.
    app.Device().SetQueryPendingPolls(2);
    // The first wait finds its marker finished with one poll and issues the next. The second wait
    // polls that one three times, twice in vain and once with success, before it issues again.
    // This makes one poll and an issue, then three polls and an issue.
    EXPECT_EQ(PlatformResultOk, display->WaitForFrameQuery());
    EXPECT_EQ(PlatformResultOk, display->WaitForFrameQuery());
    EXPECT_EQ((Texts{"QueryGetData flush", "QueryIssue", "QueryGetData flush", "QueryGetData flush",
                     "QueryGetData flush", "QueryIssue"}),
              Calls());
}

TEST_F(VX5DisplayTest, ShouldAnswerTheFailureOfTheQueryWithoutIssuing)
{
    // Polling until the marker is finished would not end on a lost device, so an error has to
    // leave the loop at once. The log shows one poll and no new marker.
    app.Device().SetCooperativeLevel(Level::Lost);
    EXPECT_EQ(PlatformResultDeviceLost, display->WaitForFrameQuery());
    EXPECT_EQ((Texts{"QueryGetData flush"}), Calls());
}

TEST(VX5DisplayWithoutQuery, ShouldNotWait)
{
    // Create was not called, so there is no window, device or query. Each call below has to return
    // without them, and applying a mode change when none is queued counts as success.
    VX5App app;
    VX5Display display(&app);
    EXPECT_EQ(PlatformResultOk, display.WaitForFrameQuery());
    display.ResetDevice();
    EXPECT_TRUE(display.ApplyPendingModeChange(0.0f));
    EXPECT_EQ(nullptr, display.GetDevice());
    EXPECT_EQ(nullptr, display.GetPrimaryScreen());
}

TEST_F(VX5DisplayTest, ShouldResetTheDeviceAfterEveryResourceLetItsDeviceObjectGo)
{
    // The holder keeps the resource itself alive through the reset, so its state can be looked at
    // afterwards.
    VX5ResourceHolder<VX5RenderTextureResource> texture = app.GetResourceManager()->CreateRenderTexture(
        8, 8, PlatformFormat::A8R8G8B8, PlatformFormat::D24S8, 1, "");
    app.Device().SetCooperativeLevel(Level::NotReset);
    // Cleared a second time, because making the texture called the device too.
    app.Device().GetCallLog().Clear();
    display->ResetDevice();
    // The frame query does not outlast a reset, so a new one is made right after it.
    EXPECT_EQ((Texts{"Reset 64x48", "CreateEventQuery"}), Calls());
    EXPECT_EQ(Level::Ok, app.Device().GetCooperativeLevel());
    // The texture has lost its device object and does not get it back during the reset. The
    // primary screen does, because the next frame is drawn to it.
    EXPECT_FALSE(texture->IsCached());
    EXPECT_TRUE(display->GetPrimaryScreen()->IsCached());
    // The screen has to take up the depth surface of the reset device and not keep the old one.
    EXPECT_EQ(app.Device().GetAutoDepthStencilSurface(),
              display->GetPrimaryScreen()->GetDepthStencilSurface());
}

namespace
{
// One way for a reset to fail, with the line that is expected on the debug output for it.
struct FailedResetCase
{
    const char* name;
    PlatformResult result;
    const char* line;
};

const FailedResetCase FailedResetCases[] = {
    {"DeviceLost", PlatformResultDeviceLost, "Lost!\n"},
    {"DriverInternalError", PlatformResultDriverInternalError, "Error!\n"},
    {"InvalidCall", PlatformResultInvalidCall, "Invalid call!\n"},
    {"OutOfVideoMemory", PlatformResultOutOfVideoMemory, "Out of video memory!\n"},
    {"OutOfMemory", PlatformResultOutOfMemory, "Out of system memory!\n"},
};

class VX5DisplayFailedReset : public VX5DisplayTest, public testing::WithParamInterface<FailedResetCase>
{
};
} // namespace

TEST_P(VX5DisplayFailedReset, ShouldSayWhyAndStayWithoutSurfacesAndQuery)
{
    std::string debug;
    // The sink is shared by the whole process, so the previous one is kept to be put back. The
    // lambda refers to a local string and must not stay installed after this test.
    PlatformDebugSink previous = PlatformSetDebugSink([&debug](const std::string& text) { debug += text; });
    app.Device().ForceResult(PlatformGraphicsCall::Reset, GetParam().result);
    display->ResetDevice();
    // Put back before the checks, so nothing written from here on lands in the captured text.
    PlatformSetDebugSink(std::move(previous));
    EXPECT_EQ(GetParam().line, debug);
    // No query is made after a failed reset.
    EXPECT_EQ((Texts{"Reset 64x48"}), Calls());
    EXPECT_FALSE(display->GetPrimaryScreen()->IsCached());
    // Without a query there is nothing to wait for, so the wait answers Ok and the frame loop does
    // not stall.
    EXPECT_EQ(PlatformResultOk, display->WaitForFrameQuery());
}

INSTANTIATE_TEST_SUITE_P(Results, VX5DisplayFailedReset, testing::ValuesIn(FailedResetCases),
                         [](const testing::TestParamInfo<FailedResetCase>& info) { return info.param.name; });

TEST_F(VX5DisplayTest, ShouldApplyOnlyTheLastQueuedModeChangeThroughTheDeviceResetHook)
{
    // This request is replaced by the next one before it is applied. A reset to 800 by 600 would
    // show up in the call log.
    display->RequestModeChange(800, 600, 0, 0, true);
    display->RequestModeChange(40, 30, 10, 10, false);
    EXPECT_TRUE(display->HasPendingModeChange());
    EXPECT_TRUE(display->ApplyPendingModeChange(16.0f));
    EXPECT_FALSE(display->HasPendingModeChange());
    // The display leaves the reset to the application's hook, and the count shows that it ran once
    // for the two requests.
    EXPECT_EQ(1u, app.GetDeviceResetCount());
    EXPECT_EQ((Texts{"Reset 40x30", "CreateEventQuery"}), Calls());
    EXPECT_EQ(40u, display->GetPrimaryScreen()->GetWidth());
    EXPECT_EQ(30u, app.Device().GetBackBuffer()->GetHeight());
    // Applying again with an empty queue succeeds and resets nothing.
    EXPECT_TRUE(display->ApplyPendingModeChange(16.0f));
    EXPECT_EQ(1u, app.GetDeviceResetCount());
}

TEST_F(VX5DisplayTest, ShouldTakeTheDesktopsResolutionForAModeWithoutSize)
{
    // Sizes of 0 are filled in before the reset, so the device is asked for 1920 by 1080 and not
    // for 0 by 0.
    display->RequestModeChange(0, 0, 0, 0, false);
    display->ApplyPendingModeChange(16.0f);
    EXPECT_EQ((Texts{"Reset 1920x1080", "CreateEventQuery"}), Calls());
}

namespace
{
// A mode to ask for and the back buffer expected for it. One missing dimension is enough to take
// the desktop's size for both: 0 by 480 gives the whole desktop, and the 480 is not used.
struct CreateCase
{
    int32_t width;
    int32_t height;
    bool fullScreen;
    uint32_t backBufferWidth;
    uint32_t backBufferHeight;
};

// A size of 0 stands for the desktop's resolution.
const CreateCase CreateCases[] = {
    {800, 600, false, 800, 600},
    {320, 200, true, 320, 200},
    {0, 0, true, PlatformHeadlessWindow::DesktopWidth, PlatformHeadlessWindow::DesktopHeight},
    {0, 480, false, PlatformHeadlessWindow::DesktopWidth, PlatformHeadlessWindow::DesktopHeight},
};

class VX5DisplayCreate : public testing::TestWithParam<CreateCase>
{
};
} // namespace

TEST_P(VX5DisplayCreate, ShouldMakeTheWindowAndTheDeviceOfTheMode)
{
    const CreateCase& c = GetParam();
    VX5App app;
    app.GetIdentity().windowTitle = L"Quendral: Tarvic of Korthen";
    VX5Display display(&app);
    display.Create(std::make_unique<PlatformHeadlessWindow>(), c.width, c.height, 16, 24, c.fullScreen);
    ASSERT_NE(nullptr, display.GetWindow());
    ASSERT_NE(nullptr, display.GetDevice());
    // The title is kept as wide text in the application and arrives at the window as UTF-8.
    EXPECT_EQ("Quendral: Tarvic of Korthen", display.GetWindow()->GetTitle());
    EXPECT_EQ(c.backBufferWidth, display.GetPresentParams().backBufferWidth);
    EXPECT_EQ(c.backBufferHeight, display.GetPresentParams().backBufferHeight);
    // The device parameter has the opposite sense of the request: windowed is true where
    // fullScreen is false.
    EXPECT_EQ(!c.fullScreen, display.GetPresentParams().windowed);
    int32_t width = 0;
    int32_t height = 0;
    // The client area is compared, because it has to match the back buffer. The outer rectangle
    // may include a frame.
    display.GetWindow()->GetClientSize(width, height);
    EXPECT_EQ(c.backBufferWidth, static_cast<uint32_t>(width));
    // The cast holds because this test handed in the headless window itself.
    EXPECT_EQ(c.fullScreen, static_cast<PlatformHeadlessWindow*>(display.GetWindow())->IsFullScreen());
    EXPECT_NE(nullptr, display.GetPrimaryScreen());
}

INSTANTIATE_TEST_SUITE_P(Modes, VX5DisplayCreate, testing::ValuesIn(CreateCases));

// Message boxes that keep what they were asked to show and answer Ok.
class RecordedBoxes : public PlatformMessageBox
{
public:
    // Answers at once, so a test that leads to an error box is not held up waiting for a click.
    PlatformMessageBoxAnswer Show(const PlatformMessageBoxRequest& request) override
    {
        shown.push_back(request);
        return PlatformMessageBoxAnswer::Ok;
    }
    std::vector<PlatformMessageBoxRequest> shown;
};

// A graphics system that finds no adapter, as the machine's does where no driver can draw.
class NoAdapters : public PlatformGraphicsSystem
{
public:
    // With a count of 0 there is no valid adapter index, which is why the other methods refuse
    // whatever index they are given and leave their output arguments alone.
    uint32_t GetAdapterCount() const override { return 0; }
    PlatformResult GetAdapterIdentifier(uint32_t, PlatformAdapterIdentifier&) const override
    {
        return PlatformResultInvalidCall;
    }
    uint32_t GetAdapterModeCount(uint32_t, PlatformFormat) const override { return 0; }
    PlatformResult EnumAdapterModes(uint32_t, PlatformFormat, uint32_t, PlatformAdapterMode&) const override
    {
        return PlatformResultInvalidCall;
    }
    PlatformResult GetAdapterDisplayMode(uint32_t, PlatformAdapterMode&) const override
    {
        return PlatformResultInvalidCall;
    }
    PlatformResult GetDeviceCaps(uint32_t, int32_t, PlatformGraphicsCaps&) const override
    {
        return PlatformResultInvalidCall;
    }
};

TEST(VX5DisplayDefaultDevice, ShouldMakeAOneByOneFullScreenDeviceOnTheWindowItWasGiven)
{
    VX5Display display(nullptr);
    // A window has to be set first: without one the call raises and makes no device.
    EXPECT_EQ(L"Could not create display device.", ThrownMessage([&] { display.CreateDefaultDevice(); }));
    auto window = std::make_unique<PlatformHeadlessWindow>();
    PlatformWindowParams params;
    params.width = 64;
    // The window is 64 by 48 while the device made on it is 1 by 1, so the default device does not
    // take its size from the window.
    params.height = 48;
    ASSERT_TRUE(window->Create(params));
    // Remembered before the move, which leaves the local pointer empty.
    const PlatformWindow* given = window.get();
    EXPECT_TRUE(display.SetWindow(std::move(window)));
    EXPECT_EQ(given, display.GetWindow());
    EXPECT_EQ(nullptr, display.GetDevice());
    EXPECT_TRUE(display.CreateDefaultDevice());
    ASSERT_NE(nullptr, display.GetDevice());
    EXPECT_NE(nullptr, display.GetPrimaryScreen());
    EXPECT_FALSE(display.GetPresentParams().windowed);
    EXPECT_EQ(1u, display.GetPresentParams().backBufferWidth);
    EXPECT_EQ(1u, display.GetPresentParams().backBufferHeight);
    EXPECT_EQ(PlatformFormat::A8R8G8B8, display.GetPresentParams().backBufferFormat);
    EXPECT_EQ(PlatformFormat::D24S8, display.GetPresentParams().depthStencilFormat);
    // An existing device is refused with a message of its own and is not replaced silently.
    EXPECT_EQ(L"D3D Device already created!", ThrownMessage([&] { display.CreateDefaultDevice(); }));
    // Release lets the screen, the device and the window go.
    EXPECT_TRUE(display.Release());
    EXPECT_EQ(nullptr, display.GetDevice());
    EXPECT_EQ(nullptr, display.GetPrimaryScreen());
    EXPECT_EQ(nullptr, display.GetWindow());
}

TEST(VX5DisplayStart, ShouldReportAGraphicsSystemThatCannotStartAndMayTryAgain)
{
    VX5Display display(nullptr);
    RecordedBoxes boxes;
    // A graphics system without adapters is reported with a box and the answer 0, not with an
    // exception.
    EXPECT_EQ(0u, display.Init(std::make_unique<NoAdapters>(), boxes));
    ASSERT_EQ(1u, boxes.shown.size());
    EXPECT_EQ("Error", boxes.shown[0].title);
    EXPECT_EQ(
        "Unable to create DirectX object. Make sure you have the latest version of DirectX installed on your "
        "machine.",
        boxes.shown[0].text);
    EXPECT_EQ(PlatformMessageBoxButtons::Ok, boxes.shown[0].buttons);
    EXPECT_EQ(nullptr, display.GetGraphicsSystem());
    // The failed start left no graphics system behind, so a second try with a working one is
    // accepted.
    EXPECT_EQ(1u, display.Init(PlatformCreateGraphicsSystem(PlatformBackendChoice::Headless), boxes));
    EXPECT_NE(nullptr, display.GetGraphicsSystem());
    // The count is still the one box of the first try, so the successful start showed nothing.
    EXPECT_EQ(1u, boxes.shown.size());
}

TEST(VX5DisplayStart, ShouldStartOnceAndRefuseAWindowThatCannotBeMade)
{
    VX5Display display(nullptr);
    RecordedBoxes boxes;
    EXPECT_EQ(1u, display.Init(PlatformCreateGraphicsSystem(PlatformBackendChoice::Headless), boxes));
    // Starting twice raises, unlike a graphics system that can't start, which shows a box.
    EXPECT_THROW(display.Init(), VX5Exception);
    EXPECT_TRUE(boxes.shown.empty());
    try
    {
        // A null window is refused before any device is made, with the same exception type that
        // the other failures of Create use.
        display.Create(nullptr, 640, 480, 0, 0, false);
        FAIL();
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Could not create display window.", error.what());
    }
    EXPECT_EQ(nullptr, display.GetDevice());
}

namespace
{
struct PlacementCase
{
    const char* name;
    // Rectangles are given as left, top, right and bottom, so {100, 50, 740, 530} is 640 by 480.
    PlatformRect outer;
    PlatformRect placed;
};

// The screen is 1920 by 1080 at (0, 0).
const PlacementCase PlacementCases[] = {
    {"Inside", {100, 50, 740, 530}, {100, 50, 740, 530}},
    {"PastTheRight", {1800, 10, 2440, 490}, {1280, 10, 1920, 490}},
    {"PastTheBottom", {10, 900, 650, 1380}, {10, 600, 650, 1080}},
    {"LeftAndAbove", {-30, -20, 610, 460}, {0, 0, 640, 480}},
    {"LargerThanTheScreen", {-50, -50, 2450, 1150}, {0, 0, 2500, 1200}},
    {"LargerAndPastTheRight", {100, 100, 2600, 1300}, {0, 0, 2500, 1200}},
};

class VX5DisplayPlacement : public testing::TestWithParam<PlacementCase>
{
};
} // namespace

TEST_P(VX5DisplayPlacement, ShouldMoveTheWindowOntoTheScreenWithoutShrinkingIt)
{
    // A window past the right or bottom is moved back first, and then its left and top are brought
    // to at least 0. {1800, 10, 2440, 490} sticks out by 520 and moves to a left of 1280. {100,
    // 100, 2600, 1300} would move to a left of -580 and ends at 0, so the top left corner stays
    // reachable when the window is too large. Width and height are kept.
    EXPECT_EQ(GetParam().placed, VX5Display::PlaceOnScreen(GetParam().outer, PlatformRect{0, 0, 1920, 1080}));
}

INSTANTIATE_TEST_SUITE_P(Windows, VX5DisplayPlacement, testing::ValuesIn(PlacementCases),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(VX5DisplayWindow, ShouldPlaceAWindowedWindowOnTheScreenAndRestyleItForFullScreen)
{
    VX5App app;
    VX5Display display(&app);
    display.Create(std::make_unique<PlatformHeadlessWindow>(), 640, 480, 1800, -10, false);
    PlatformWindow* window = display.GetWindow();
    ASSERT_NE(nullptr, window);
    // The requested 1800 plus the width of 640 would end at 2440, so the left edge moves to 1280.
    // The top of -10 moves to 0.
    EXPECT_EQ((PlatformRect{1280, 0, 1920, 480}), window->GetWindowRect());
    PlatformGraphicsDevice* device = display.GetDevice();

    // The same window and device, in the pop-up style over the display, reset to the new size.
    display.RequestModeChange(800, 600, 0, 0, true);
    display.ApplyPendingModeChange(16.0f);
    // Going to full screen changes the style and size of the same window, so pointers to the
    // window and the device stay valid across the change.
    EXPECT_EQ(window, display.GetWindow());
    EXPECT_EQ(device, display.GetDevice());
    EXPECT_TRUE(static_cast<PlatformHeadlessWindow*>(window)->IsFullScreen());
    EXPECT_FALSE(display.GetPresentParams().windowed);
    EXPECT_EQ(800u, display.GetPresentParams().backBufferWidth);
    EXPECT_EQ(800u, display.GetPrimaryScreen()->GetWidth());
    EXPECT_FALSE(display.GetPrimaryScreen()->IsWindowed());
}

TEST(VX5DisplayWindow, ShouldReportTheDeviceFailureWithTheResolutionAndLetTheWindowGo)
{
    VX5Display display(nullptr);
    auto window = std::make_unique<PlatformHeadlessWindow>();
    // A full-screen mode larger than any back buffer the device can make.
    try
    {
        // The window can be made here and the device can't, so Create has to undo a step that
        // already succeeded. The message carries the reason and the size that was asked for.
        display.Create(std::move(window), 20000, 100, 0, 0, true);
        FAIL();
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Unable to create DirectX device. Make sure you have the latest version of DirectX installed on "
                     "your machine.\nInvalid call\nResolution: 20000, 100",
                     error.what());
    }
    // Nothing half made stays behind: window, device and screen are all null again.
    EXPECT_EQ(nullptr, display.GetWindow());
    EXPECT_EQ(nullptr, display.GetDevice());
    EXPECT_EQ(nullptr, display.GetPrimaryScreen());
}

TEST_F(VX5DisplayTest, ShouldTellWhetherTheWindowIsActive)
{
    // The window exists after the start but has not been shown yet, which counts as not active. A
    // minimised window counts the same.
    EXPECT_FALSE(display->IsActive());
    display->GetWindow()->Show(PlatformShowCommand::ShowNormal);
    EXPECT_TRUE(display->IsActive());
    display->GetWindow()->Show(PlatformShowCommand::Minimise);
    EXPECT_FALSE(display->IsActive());
}

TEST_F(VX5DisplayTest, ShouldPresentTheWholeBackBuffer)
{
    EXPECT_TRUE(display->PresentDevice());
    // A lost device makes the answer false and raises nothing, so the caller has to look at the
    // result.
    app.Device().ForceResult(PlatformGraphicsCall::Present, PlatformResultDeviceLost);
    EXPECT_FALSE(display->PresentDevice());
}

TEST_F(VX5DisplayTest, ShouldNumberListenersAndForgetTheFirstOfAnId)
{
    VX5Display::Listener first;
    VX5Display::Listener second;
    // A null listener is refused with -1 and uses up no number: the first real one still gets 1.
    EXPECT_EQ(-1, display->AddListener(nullptr));
    EXPECT_EQ(1, display->AddListener(&first));
    EXPECT_EQ(2, display->AddListener(&second));
    // The number is also written into the listener itself, so it can be used later to remove it.
    EXPECT_EQ(2, second.listenerId);
    EXPECT_TRUE(display->RemoveListener(1));
    // The id was removed by the line before, so the second call finds nothing. The other listener
    // keeps its place.
    EXPECT_FALSE(display->RemoveListener(1));
    EXPECT_EQ(1u, display->GetListenerCount());
}

TEST_F(VX5DisplayTest, ShouldSaveWhatTheWindowShowsAsABMPInsideTheScreenshotFolder)
{
    TempFolder folder;
    display->SetScreenshotFolder(folder.Text());
    ASSERT_EQ(PlatformResultOk, app.Device().Clear(PlatformClearTarget, 0xFF102030u, 1.0f, 0));
    // One white pixel in the top left corner makes the picture uneven. A file saved upside down or
    // mirrored would show it elsewhere.
    ASSERT_EQ(PlatformResultOk,
              app.Device().Clear({PlatformRect{0, 0, 1, 1}}, PlatformClearTarget, 0xFFFFFFFFu, 1.0f, 0));
    // The screenshot shows what the window shows, so the frame has to be presented before it is
    // saved.
    ASSERT_EQ(PlatformResultOk, app.Device().Present());
    // The backslash separates folders here on each platform, and the folder "shots" does not exist
    // yet, so saving has to make it.
    ASSERT_TRUE(display->SaveScreenshot("shots\\first.bmp"));

    const std::string bytes = ReadWholeFile(folder.Path() / "shots" / "first.bmp");
    PlatformImage image;
    ASSERT_TRUE(ReadBMP(std::vector<uint8_t>(bytes.begin(), bytes.end()), image));
    PlatformImage front;
    ASSERT_EQ(PlatformResultOk, app.Device().GetFrontBufferData(front));
    ASSERT_EQ(front.GetWidth(), image.GetWidth());
    ASSERT_EQ(front.GetHeight(), image.GetHeight());
    for (uint32_t y = 0; y < image.GetHeight(); ++y)
        for (uint32_t x = 0; x < image.GetWidth(); ++x)
            ASSERT_EQ(front.GetPixel(x, y), image.GetPixel(x, y)) << x << "," << y;
    // White is in the corner where it was drawn, and the opposite corner, (63, 47) on a 64 by 48
    // picture, still has the clear colour.
    EXPECT_EQ((PlatformRGBA{0xFF, 0xFF, 0xFF, 0xFF}), image.GetPixel(0, 0));
    EXPECT_EQ((PlatformRGBA{0x10, 0x20, 0x30, 0xFF}), image.GetPixel(63, 47));
}

namespace
{
struct ConfineCase
{
    const char* path;
    const char* inside; // null: refused
};

// Both kinds of slash separate parts, and a part of "." is dropped, so "a\b/./shot.bmp" becomes
// "a/b/shot.bmp". Refused are the empty path, paths that start at a root or a drive, paths that
// climb above the folder, and paths such as "a/.." and "./" that leave no file name.
const ConfineCase ConfineCases[] = {
    {"shot.bmp", "shot.bmp"},
    {"a\\b/./shot.bmp", "a/b/shot.bmp"},
    {"", nullptr},
    {"/etc/passwd", nullptr},
    {"\\windows\\shot.bmp", nullptr},
    {"C:\\shot.bmp", nullptr},
    {"..\\shot.bmp", nullptr},
    {"a/../../shot.bmp", nullptr},
    {"a/..", nullptr},
    {"./", nullptr},
};

class VX5DisplayScreenshotPath : public testing::TestWithParam<ConfineCase>
{
};
} // namespace

TEST_P(VX5DisplayScreenshotPath, ShouldKeepScreenshotsInsideTheFolder)
{
    const std::optional<std::string> inside = VX5Display::ConfineToFolder(GetParam().path);
    // The refused text is read from the optional only when the assertion fails, which is when it
    // holds a value. In the other branch value_or gives a readable word in place of a missing
    // path.
    if (GetParam().inside == nullptr)
        EXPECT_FALSE(inside.has_value()) << *inside;
    else
        EXPECT_EQ(GetParam().inside, inside.value_or("(refused)"));
}

INSTANTIATE_TEST_SUITE_P(Paths, VX5DisplayScreenshotPath, testing::ValuesIn(ConfineCases));

TEST_F(VX5DisplayTest, ShouldRefuseAScreenshotOutsideTheFolderAndWriteNothing)
{
    TempFolder folder;
    // The screenshot folder lies one level below the temporary one, so a file that climbed out of
    // it would land where this test can look for it.
    display->SetScreenshotFolder((folder.Path() / "inner").string());
    EXPECT_FALSE(display->SaveScreenshot("../outside.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "outside.bmp"));
    // An absolute path is refused as a whole and is not shortened to its file name.
    EXPECT_FALSE(display->SaveScreenshot((folder.Path() / "absolute.bmp").string()));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "absolute.bmp"));
}

TEST(VX5DisplayStart, ShouldCreateTheDefaultDeviceInAOneByOneFullScreenModeOnTheWindowOnlyOnce)
{
    VX5Display display(nullptr);
    RecordedBoxes boxes;
    ASSERT_EQ(1u, display.Init(PlatformCreateGraphicsSystem(PlatformBackendChoice::Headless), boxes));
    // Having a graphics system does not replace the window: the call still raises until one is
    // set.
    EXPECT_EQ(L"Could not create display device.", ThrownMessage([&] { display.CreateDefaultDevice(); }));
    auto window = std::make_unique<PlatformHeadlessWindow>();
    ASSERT_TRUE(window->Create(PlatformWindowParams()));
    display.SetWindow(std::move(window));
    ASSERT_TRUE(display.CreateDefaultDevice());
    ASSERT_NE(nullptr, display.GetDevice());
    // Read from the device itself and not from the display. The reference is used only while the
    // device exists, which ends with Release below.
    const PlatformPresentParams& mode = display.GetDevice()->GetPresentParams();
    EXPECT_FALSE(mode.windowed);
    EXPECT_EQ(1u, mode.backBufferWidth);
    EXPECT_EQ(1u, mode.backBufferHeight);
    EXPECT_EQ(PlatformFormat::A8R8G8B8, mode.backBufferFormat);
    EXPECT_EQ(PlatformFormat::D24S8, mode.depthStencilFormat);
    ASSERT_NE(nullptr, display.GetPrimaryScreen());
    // The screen of the default device already has its surfaces and is ready to be drawn to.
    EXPECT_TRUE(display.GetPrimaryScreen()->IsCached());
    EXPECT_EQ(L"D3D Device already created!", ThrownMessage([&] { display.CreateDefaultDevice(); }));
    // Release lets the screen, the device and the window go.
    EXPECT_TRUE(display.Release());
    EXPECT_EQ(nullptr, display.GetDevice());
    EXPECT_EQ(nullptr, display.GetPrimaryScreen());
    EXPECT_EQ(nullptr, display.GetWindow());
}
