// Tests of the display: the device it adopts, the frame query, the device-reset protocol and queued mode
// changes.
#include "vx5/VX5Display.h"

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformHeadlessWindow.h"
#include "support/HeadlessApplication.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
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
        ASSERT_EQ(1u, app.Init());
        display = app.GetDisplay();
        app.Device().GetCallLog().Clear();
    }
    Texts Calls() { return app.Device().GetCallLog().GetTexts(); }

    HeadlessApplication app;
    VX5Display* display = nullptr;
};
} // namespace

TEST_F(VX5DisplayTest, ShouldHoldTheWindowTheDeviceAndTheirMode)
{
    EXPECT_EQ(&app, display->GetApplication());
    ASSERT_NE(nullptr, display->GetWindow());
    EXPECT_TRUE(display->GetWindow()->IsHeadless());
    EXPECT_EQ(64u, display->GetPresentParams().backBufferWidth);
    EXPECT_EQ(48u, display->GetPresentParams().backBufferHeight);
    EXPECT_NE(nullptr, display->GetPrimaryScreen());
    EXPECT_FALSE(display->HasPendingModeChange());
}

TEST_F(VX5DisplayTest, ShouldWaitForTheFrameMarkerBeforeIssuingTheNext)
{
    app.Device().SetQueryPendingPolls(2);
    EXPECT_EQ(PlatformResultOk, display->WaitForFrameQuery());
    EXPECT_EQ(PlatformResultOk, display->WaitForFrameQuery());
    EXPECT_EQ((Texts{"QueryGetData flush", "QueryIssue", "QueryGetData flush", "QueryGetData flush",
                     "QueryGetData flush", "QueryIssue"}),
              Calls());
}

TEST_F(VX5DisplayTest, ShouldAnswerTheFailureOfTheQueryWithoutIssuing)
{
    app.Device().SetCooperativeLevel(Level::Lost);
    EXPECT_EQ(PlatformResultDeviceLost, display->WaitForFrameQuery());
    EXPECT_EQ((Texts{"QueryGetData flush"}), Calls());
}

TEST(VX5DisplayWithoutQuery, ShouldNotWait)
{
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
    VX5ResourceHolder<VX5RenderTextureResource> texture = app.GetResourceManager()->CreateRenderTexture(
        8, 8, PlatformFormat::A8R8G8B8, PlatformFormat::D24S8, 1, "");
    app.Device().SetCooperativeLevel(Level::NotReset);
    app.Device().GetCallLog().Clear();
    display->ResetDevice();
    EXPECT_EQ((Texts{"Reset 64x48", "CreateEventQuery"}), Calls());
    EXPECT_EQ(Level::Ok, app.Device().GetCooperativeLevel());
    EXPECT_FALSE(texture->IsCached());
    EXPECT_TRUE(display->GetPrimaryScreen()->IsCached());
    EXPECT_EQ(app.Device().GetAutoDepthStencilSurface(),
              display->GetPrimaryScreen()->GetDepthStencilSurface());
}

namespace
{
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
    PlatformDebugSink previous = PlatformSetDebugSink([&debug](const std::string& text) { debug += text; });
    app.Device().ForceResult(PlatformGraphicsCall::Reset, GetParam().result);
    display->ResetDevice();
    PlatformSetDebugSink(std::move(previous));
    EXPECT_EQ(GetParam().line, debug);
    EXPECT_EQ((Texts{"Reset 64x48"}), Calls());
    EXPECT_FALSE(display->GetPrimaryScreen()->IsCached());
    EXPECT_EQ(PlatformResultOk, display->WaitForFrameQuery());
}

INSTANTIATE_TEST_SUITE_P(Results, VX5DisplayFailedReset, testing::ValuesIn(FailedResetCases),
                         [](const testing::TestParamInfo<FailedResetCase>& info) { return info.param.name; });

TEST_F(VX5DisplayTest, ShouldApplyOnlyTheLastQueuedModeChangeThroughTheDeviceResetHook)
{
    display->RequestModeChange(800, 600, 0, 0, true);
    display->RequestModeChange(40, 30, 10, 10, false);
    EXPECT_TRUE(display->HasPendingModeChange());
    EXPECT_TRUE(display->ApplyPendingModeChange(16.0f));
    EXPECT_FALSE(display->HasPendingModeChange());
    EXPECT_EQ(1u, app.GetDeviceResetCount());
    EXPECT_EQ((Texts{"Reset 40x30", "CreateEventQuery"}), Calls());
    EXPECT_EQ(40u, display->GetPrimaryScreen()->GetWidth());
    EXPECT_EQ(30u, app.Device().GetBackBuffer()->GetHeight());
    EXPECT_TRUE(display->ApplyPendingModeChange(16.0f));
    EXPECT_EQ(1u, app.GetDeviceResetCount());
}

TEST_F(VX5DisplayTest, ShouldTakeTheWindowsSizeForAWindowedModeWithoutSize)
{
    display->RequestModeChange(0, 0, 0, 0, false);
    display->ApplyPendingModeChange(16.0f);
    EXPECT_EQ((Texts{"Reset 64x48", "CreateEventQuery"}), Calls());
}
