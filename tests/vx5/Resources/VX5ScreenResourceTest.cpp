// Tests of the screens: the primary one's surfaces, as render target, and what its present answers for every device
// result; further screens with their own swap chains for other windows.
#include "vx5/Resources/VX5ScreenResource.h"

#include "support/HeadlessApplication.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"
#include "vx5/Resources/VX5RenderTextureResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Gives each test an initialised headless application and its primary screen, with the calls made
// during Init already removed from the log.
class VX5ScreenResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        // Borrowed from the display, so it may be used only while app lives.
        screen = app.GetDisplay()->GetPrimaryScreen();
        ASSERT_NE(nullptr, screen);
        app.Device().GetCallLog().Clear();
    }

    HeadlessApplication app;
    VX5ScreenResource* screen = nullptr;
};
} // namespace

TEST_F(VX5ScreenResourceTest, ShouldBeSetUpFromTheDisplaysMode)
{
    EXPECT_TRUE(screen->IsPrimary());
    EXPECT_TRUE(screen->IsWindowed());
    EXPECT_TRUE(screen->IsCached());
    EXPECT_EQ(VX5Resource::TypeScreen, screen->GetType());
    // Id 0 belongs to the primary screen; the first resource made by the manager gets 1.
    EXPECT_EQ(0u, screen->GetId());
    EXPECT_EQ(64u, screen->GetWidth());
    EXPECT_EQ(48u, screen->GetHeight());
    EXPECT_EQ(PlatformFormat::A8R8G8B8, screen->GetBackBufferFormat());
    EXPECT_EQ(PlatformFormat::D24S8, screen->GetDepthStencilFormat());
    // The primary screen has no depth surface of its own making: it refers to the one the device
    // made with its back buffer.
    EXPECT_EQ(app.Device().GetAutoDepthStencilSurface(), screen->GetDepthStencilSurface());
}

TEST_F(VX5ScreenResourceTest, ShouldSetTheBackBufferAndItsDepthSurfaceAsTargets)
{
    // Taken away first, so that finding it set below proves that SetAsRenderTarget did it.
    app.Device().SetDepthStencilSurface(nullptr);
    EXPECT_EQ(1u, screen->SetAsRenderTarget());
    EXPECT_EQ(app.Device().GetBackBuffer(), app.Device().GetRenderTarget(0));
    EXPECT_EQ(app.Device().GetAutoDepthStencilSurface(), app.Device().GetDepthStencilSurface());
    // Scenes do not nest: a second begin is refused while one is open, and so is a second end when
    // none is.
    EXPECT_TRUE(screen->BeginScene());
    EXPECT_FALSE(screen->BeginScene());
    EXPECT_TRUE(screen->EndScene());
    EXPECT_FALSE(screen->EndScene());
}

TEST_F(VX5ScreenResourceTest, ShouldNotBeTheTargetWithoutItsSurfacesOrWhenTheDeviceRefuses)
{
    app.Device().ForceResult(PlatformGraphicsCall::SetRenderTarget, PlatformResultInvalidCall);
    EXPECT_EQ(0u, screen->SetAsRenderTarget());
    // Without this the next 0 could come from the refused call and would say nothing about the
    // missing surfaces.
    app.Device().ClearForcedResult(PlatformGraphicsCall::SetRenderTarget);
    screen->ReleaseSurfaces();
    EXPECT_FALSE(screen->IsCached());
    EXPECT_EQ(0u, screen->SetAsRenderTarget());
    // Takes the surfaces from the device again, after which the screen can be the target as
    // before.
    screen->ReacquireSurfaces(app.Device());
    EXPECT_EQ(1u, screen->SetAsRenderTarget());
    // Flushing lets only the depth surface go.
    screen->Flush();
    EXPECT_TRUE(screen->IsCached());
    EXPECT_EQ(nullptr, screen->GetDepthStencilSurface());
}

namespace
{
// One result of the device's Present and what the screen must make of it: an answer or an
// exception.
struct PresentCase
{
    const char* name;
    PlatformResult result;
    // Compared only when error is null, since a call that throws has no answer.
    bool shown;
    const wchar_t* error; // null: no exception
};

// A device still drawing counts as shown. A lost or unavailable device answers false without an
// exception, so the caller can carry on; the other failures throw. The last row has no text of its
// own and prints the number as signed: 0x80004005 is 2147500037, and less 4294967296 that is
// -2147467259.
const PresentCase PresentCases[] = {
    {"Ok", PlatformResultOk, true, nullptr},
    {"WasStillDrawing", PlatformResultWasStillDrawing, true, nullptr},
    {"DeviceLost", PlatformResultDeviceLost, false, nullptr},
    {"NotAvailable", PlatformResultNotAvailable, false, nullptr},
    {"DriverInternalError", PlatformResultDriverInternalError, false,
     L"An internal driver error occurred while attempting to draw the screen: Present() failed."},
    {"InvalidCall", PlatformResultInvalidCall, false,
     L"An invalid call occurred while attempting to draw the screen: Present() failed."},
    {"OutOfVideoMemory", PlatformResultOutOfVideoMemory, false,
     L"Device ran out of video memory while attempting to draw the screen: Present() failed."},
    {"OutOfMemory", PlatformResultOutOfMemory, false,
     L"Device ran out of memory while attempting to draw the screen: Present() failed."},
    {"Other", static_cast<int32_t>(0x80004005u), false,
     L"An error occurred while attempting to draw the screen: Present() failed with error: -2147467259."},
};

class VX5ScreenResourcePresent : public VX5ScreenResourceTest, public testing::WithParamInterface<PresentCase>
{
};
} // namespace

TEST_P(VX5ScreenResourcePresent, ShouldAnswerOrThrowForEachResult)
{
    const PresentCase& c = GetParam();
    // Nothing is forced for the Ok case, so there the answer comes from the device's ordinary
    // Present.
    if (c.result != PlatformResultOk)
        app.Device().ForceResult(PlatformGraphicsCall::Present, c.result);
    if (c.error == nullptr)
    {
        EXPECT_EQ(c.shown, screen->Present());
        return;
    }
    try
    {
        screen->Present();
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        // Made into a wstring so that the characters are compared and not two pointers.
        EXPECT_EQ(std::wstring(c.error), e.GetMessage());
    }
}

INSTANTIATE_TEST_SUITE_P(Results, VX5ScreenResourcePresent, testing::ValuesIn(PresentCases),
                         [](const testing::TestParamInfo<PresentCase>& info) { return info.param.name; });

TEST_F(VX5ScreenResourceTest, ShouldRefuseToPresentWithoutASwapChain)
{
    // Takes the swap chain from the screen while the device itself stays usable.
    screen->ReleaseSurfaces();
    try
    {
        screen->Present();
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"An error occurred while attempting to draw the screen: No swap chain defined.", e.GetMessage());
    }
    // The exception comes before the device is asked, so no present was counted.
    EXPECT_EQ(0u, app.Device().GetPresentCount());
}

namespace
{
// The same point in pixels and in view coordinates. View x runs from -1 at the left to 1 at the
// right, and view y from 1 at the top to -1 at the bottom, against the direction of pixel y. For
// (200, 450): 200 / 800 * 2 - 1 = -0.5 and 1 - 450 / 600 * 2 = -0.5.
struct ViewCase
{
    int32_t pixelX;
    int32_t pixelY;
    float viewX;
    float viewY;
};

// On an 800 by 600 screen.
const ViewCase ViewCases[] = {
    {0, 600, -1.0f, -1.0f},
    {800, 0, 1.0f, 1.0f},
    {400, 300, 0.0f, 0.0f},
    {0, 0, -1.0f, 1.0f},
    {200, 450, -0.5f, -0.5f},
};

class VX5ScreenResourceView : public testing::TestWithParam<ViewCase>
{
protected:
    // The conversion needs only the size, so the screen is set up without application, device or
    // window.
    VX5ScreenResourceView() { screen.SetupPrimary(true, PlatformFormat::A8R8G8B8, PlatformFormat::D24S8, 800, 600); }

    VX5ScreenResource screen;
};
} // namespace

TEST_P(VX5ScreenResourceView, ShouldTurnPixelsIntoViewCoordinatesAndBack)
{
    // Start values outside the expected range, so an output that is never written fails the test.
    // The -9 below serves the same end.
    float viewX = 9.0f;
    float viewY = 9.0f;
    screen.PixelToView(GetParam().pixelX, GetParam().pixelY, viewX, viewY);
    EXPECT_FLOAT_EQ(GetParam().viewX, viewX);
    EXPECT_FLOAT_EQ(GetParam().viewY, viewY);
    int32_t pixelX = -9;
    int32_t pixelY = -9;
    // Starts from the table's view values and not from the results above, so an error in one
    // direction cannot be hidden by the same error in the other.
    screen.ViewToPixel(GetParam().viewX, GetParam().viewY, pixelX, pixelY);
    EXPECT_EQ(GetParam().pixelX, pixelX);
    EXPECT_EQ(GetParam().pixelY, pixelY);
}

INSTANTIATE_TEST_SUITE_P(Points, VX5ScreenResourceView, testing::ValuesIn(ViewCases));

TEST(VX5ScreenResourceViewTruncation, ShouldTruncateViewPositionsTowardZero)
{
    VX5ScreenResource screen;
    // With an odd size the centre falls between whole pixels: (0 + 1) / 2 * 3 = 1.5, which becomes
    // 1.
    screen.SetupPrimary(true, PlatformFormat::A8R8G8B8, PlatformFormat::D24S8, 3, 3);
    int32_t x = 0;
    int32_t y = 0;
    screen.ViewToPixel(0.0f, 0.0f, x, y);
    EXPECT_EQ(1, x);
    EXPECT_EQ(1, y);
    // -0.75 and -1.35 pixels: toward zero, not down.
    screen.ViewToPixel(-1.5f, 1.9f, x, y);
    // Rounding down would give -1 and -2 here. Positions outside the view are converted like
    // others and not clamped to the screen.
    EXPECT_EQ(0, x);
    EXPECT_EQ(-1, y);
}

TEST_F(VX5ScreenResourceTest, ShouldResetTheDeviceToTheWindowsNewSizeKeepingItsDepthStencilFormat)
{
    // Changes the window alone; the screen and the back buffer keep their old size until Resize.
    ASSERT_TRUE(app.GetDisplay()->GetWindow()->Reconfigure(0, 0, 40, 20, false));
    screen->Resize();
    EXPECT_EQ(40u, screen->GetWidth());
    EXPECT_EQ(20u, screen->GetHeight());
    EXPECT_EQ(40u, app.Device().GetBackBuffer()->GetWidth());
    EXPECT_EQ(PlatformFormat::D24S8, app.Device().GetAutoDepthStencilSurface()->GetFormat());
    // The reset replaces the device's depth surface, so the screen must refer to the new one.
    EXPECT_EQ(app.Device().GetAutoDepthStencilSurface(), screen->GetDepthStencilSurface());
    // The frame's clear of target, depth and stencil still works.
    EXPECT_EQ(PlatformResultOk,
              app.Device().Clear(PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil, 0, 1.0f, 0));
}

TEST_F(VX5ScreenResourceTest, ShouldStayWithoutDepthSurfaceWhenResourcesBlockTheReset)
{
    // The holder keeps the texture in device memory for the whole test. Resize does not flush it,
    // so the device refuses the reset.
    VX5ResourceHolder<VX5RenderTextureResource> texture = app.GetResourceManager()->CreateRenderTexture(
        8, 8, PlatformFormat::A8R8G8B8, PlatformFormat::D24S8, 1, "");
    ASSERT_TRUE(app.GetDisplay()->GetWindow()->Reconfigure(0, 0, 40, 20, false));
    screen->Resize();
    // The depth surface was let go for the reset and not taken again, while the size stays at the
    // old 64 because no new back buffer was made.
    EXPECT_EQ(nullptr, screen->GetDepthStencilSurface());
    EXPECT_EQ(64u, screen->GetWidth());
}

namespace
{
// A further screen of the resource manager, for a second window.
class VX5FurtherScreenTest : public VX5ScreenResourceTest
{
protected:
    void SetUp() override
    {
        // Comes first because the resource manager used by the tests exists only after the
        // application's Init.
        VX5ScreenResourceTest::SetUp();
        // Smaller than the primary screen's 64 by 48, so a mix-up of the two screens shows in the
        // sizes.
        PlatformWindowParams params;
        params.width = 32;
        params.height = 24;
        ASSERT_TRUE(other.Create(params));
    }

    PlatformHeadlessWindow other;
};
} // namespace

TEST_F(VX5FurtherScreenTest, ShouldDrawIntoItsOwnChainAndDepthSurfaceAndShowThemThroughIt)
{
    VX5ScreenResource* extra = app.GetResourceManager()->CreateScreen(other, PlatformFormat::D24S8);
    ASSERT_NE(nullptr, extra);
    EXPECT_FALSE(extra->IsPrimary());
    EXPECT_TRUE(extra->IsWindowed());
    EXPECT_TRUE(extra->IsCached());
    EXPECT_EQ(VX5Resource::TypeScreen, extra->GetType());
    // A new screen starts with one use although the caller gets a plain pointer and holds none
    // itself.
    EXPECT_EQ(1, extra->GetReferenceCount());
    EXPECT_EQ(32u, extra->GetWidth());
    EXPECT_EQ(24u, extra->GetHeight());
    // Only the primary screen was given a back buffer format; a further one reports Unknown even
    // with its chain in place.
    EXPECT_EQ(PlatformFormat::Unknown, extra->GetBackBufferFormat());
    ASSERT_NE(nullptr, extra->GetDepthStencilSurface());
    EXPECT_EQ(32u, extra->GetDepthStencilSurface()->GetWidth());

    ASSERT_EQ(1u, extra->SetAsRenderTarget());
    // Asked of the device, not of the screen, to see what drawing would really go into.
    const std::shared_ptr<PlatformGraphicsSurface> target = app.Device().GetRenderTarget(0);
    EXPECT_NE(app.Device().GetBackBuffer(), target);
    EXPECT_EQ(24u, target->GetHeight());
    EXPECT_EQ(extra->GetDepthStencilSurface(), app.Device().GetDepthStencilSurface());
    ASSERT_EQ(PlatformResultOk, app.Device().Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF405060u, 1.0f, 0));
    const uint32_t primaryPresents = app.Device().GetPresentCount();
    EXPECT_TRUE(extra->Present());
    // The device counts only presents of its own back buffer, so an unchanged count shows that the
    // further screen went through its own chain.
    EXPECT_EQ(primaryPresents, app.Device().GetPresentCount());

    // Flushed as before a device reset: the chain and the depth surface go, and come back with the next target.
    extra->Flush();
    // Unlike the primary screen, which stays cached after Flush, this one loses its chain too.
    EXPECT_FALSE(extra->IsCached());
    EXPECT_EQ(nullptr, extra->GetDepthStencilSurface());
    EXPECT_THROW(extra->Present(), VX5Exception);
    ASSERT_EQ(1u, extra->SetAsRenderTarget());
    EXPECT_TRUE(extra->IsCached());

    // After the window's size changes, Resize makes the next chain at the new size.
    ASSERT_TRUE(other.Reconfigure(0, 0, 16, 8, false));
    // Only drops the old chain. The new size of 16 by 8 is taken up by the next SetAsRenderTarget.
    extra->Resize();
    EXPECT_FALSE(extra->IsCached());
    ASSERT_EQ(1u, extra->SetAsRenderTarget());
    EXPECT_EQ(16u, extra->GetWidth());
    EXPECT_EQ(8u, app.Device().GetRenderTarget(0)->GetHeight());

    // The primary screen is still the device's own.
    ASSERT_EQ(1u, screen->SetAsRenderTarget());
    EXPECT_EQ(app.Device().GetBackBuffer(), app.Device().GetRenderTarget(0));
}

TEST_F(VX5FurtherScreenTest, ShouldStayUncachedUntilTheDeviceMakesTheChainAndDepthSurface)
{
    VX5ScreenResource* plain = app.GetResourceManager()->CreateScreen(other, PlatformFormat::Unknown);
    ASSERT_EQ(1u, plain->SetAsRenderTarget());
    // Without a depth format the device's depth surface is set to none, so the primary screen's
    // one does not stay bound beside a target of another size.
    EXPECT_EQ(nullptr, app.Device().GetDepthStencilSurface());

    app.Device().ForceResult(PlatformGraphicsCall::CreateAdditionalSwapChain, PlatformResultOutOfVideoMemory);
    VX5ScreenResource* refused = app.GetResourceManager()->CreateScreen(other, PlatformFormat::D24S8);
    // A refused chain does not keep the screen from being made; it is returned uncached and tries
    // again each time it is to be the target.
    ASSERT_NE(nullptr, refused);
    EXPECT_FALSE(refused->IsCached());
    EXPECT_EQ(0u, refused->SetAsRenderTarget());
    app.Device().ClearForcedResult(PlatformGraphicsCall::CreateAdditionalSwapChain);

    app.Device().ForceResult(PlatformGraphicsCall::CreateDepthStencilSurface, PlatformResultOutOfVideoMemory);
    // The chain may now be made, but without the wanted depth surface the screen still counts as
    // uncached and is not set.
    EXPECT_EQ(0u, refused->SetAsRenderTarget());
    EXPECT_FALSE(refused->IsCached());
    app.Device().ClearForcedResult(PlatformGraphicsCall::CreateDepthStencilSurface);
    // With both refusals cleared the same screen recovers by itself, without being created again.
    EXPECT_EQ(1u, refused->SetAsRenderTarget());
    EXPECT_NE(nullptr, refused->GetDepthStencilSurface());
}
