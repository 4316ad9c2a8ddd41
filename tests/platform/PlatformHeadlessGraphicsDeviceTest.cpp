// Tests of the headless graphics device: creation, clears into memory, scenes, render targets, device states,
// resets, forced answers and queries.
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
using Level = PlatformHeadlessGraphicsDevice::CooperativeLevel;

// A width and height of 0 let a windowed device take the client size of its window. A depth format
// of Unknown asks for a device without a depth surface.
PlatformPresentParams Params(uint32_t width, uint32_t height, PlatformFormat depth = PlatformFormat::D24S8)
{
    PlatformPresentParams params;
    params.backBufferWidth = width;
    params.backBufferHeight = height;
    params.depthStencilFormat = depth;
    return params;
}

class PlatformHeadlessGraphicsDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        PlatformWindowParams windowParams;
        windowParams.width = 64;
        windowParams.height = 48;
        ASSERT_TRUE(window.Create(windowParams));
        // The window has to exist before the device can be made on it. The zero size makes the
        // back buffer 64 by 48, which the texel positions in the tests count on.
        ASSERT_EQ(PlatformResultOk, PlatformHeadlessGraphicsDevice::Create(window, Params(0, 0), device));
    }

    // Gives access to the memory behind a surface, so that a test can read single texels, depths
    // and stencils. It returns a reference and takes no share in the surface, so the device, a
    // texture or the test must keep the surface alive meanwhile.
    PlatformHeadlessSurface& Surface(const std::shared_ptr<PlatformGraphicsSurface>& surface)
    {
        PlatformHeadlessSurface* headless = device->AsHeadless(surface);
        EXPECT_NE(nullptr, headless);
        return *headless;
    }
    // Looked up anew on each call because a reset replaces the back buffer. A reference kept
    // across a successful Reset would point to a surface that is gone.
    PlatformHeadlessSurface& BackBuffer() { return Surface(device->GetBackBuffer()); }
    PlatformHeadlessSurface& Depth() { return Surface(device->GetAutoDepthStencilSurface()); }

    // Makes a texture with a single level that can be a render target. The creation goes into the
    // call log, so tests comparing the whole log must expect its record. The returned pointer
    // blocks a reset for as long as it is held.
    std::shared_ptr<PlatformGraphicsTexture> RenderTexture(uint32_t width = 16, uint32_t height = 16)
    {
        std::shared_ptr<PlatformGraphicsTexture> texture;
        EXPECT_EQ(PlatformResultOk, device->CreateTexture(width, height, 1, PlatformUsageRenderTarget,
                                                          PlatformFormat::A8R8G8B8, texture));
        return texture;
    }

    // Stands before the device, so it is destroyed after the device that was made on it.
    PlatformHeadlessWindow window;
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
};
} // namespace

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldTakeTheWindowsClientSizeForAWindowedModeWithoutSize)
{
    EXPECT_EQ(64u, device->GetPresentParams().backBufferWidth);
    EXPECT_EQ(48u, device->GetPresentParams().backBufferHeight);
    EXPECT_EQ(64u, device->GetBackBuffer()->GetWidth());
    EXPECT_EQ(48u, device->GetAutoDepthStencilSurface()->GetHeight());
    // Compares the pointers: the device starts with its own back buffer as target 0 and its
    // automatic depth surface bound, not with copies of them.
    EXPECT_EQ(device->GetBackBuffer(), device->GetRenderTarget(0));
    EXPECT_EQ(device->GetAutoDepthStencilSurface(), device->GetDepthStencilSurface());
    EXPECT_TRUE(device->IsHeadless());
}

namespace
{
// One mode to ask for and the answer expected. When windowExists is false, the window object is
// passed without Create having been called on it.
struct CreationCase
{
    const char* name;
    PlatformPresentParams params;
    bool windowExists;
    PlatformResult expected;
};

// Takes the parameters by value and returns the changed copy, so that the table below can build a
// mode in one expression.
PlatformPresentParams With(PlatformPresentParams params, bool windowed, PlatformFormat colour)
{
    params.windowed = windowed;
    params.backBufferFormat = colour;
    return params;
}

// The side limit is tested on both edges, at the largest side and one past it. A size of 0 by 0 is
// refused for full screen, where the window's client size does not stand in for it. Colour and
// depth formats are not interchangeable in either direction.
const CreationCase CreationCases[] = {
    {"WindowedWithSize", Params(32, 16), true, PlatformResultOk},
    {"NoDepthSurface", Params(32, 16, PlatformFormat::Unknown), true, PlatformResultOk},
    {"LargestSide", Params(PlatformHeadlessGraphicsDevice::MaxBackBufferSide, 1), true, PlatformResultOk},
    {"OnePastLargestSide", Params(PlatformHeadlessGraphicsDevice::MaxBackBufferSide + 1, 1), true,
     PlatformResultInvalidCall},
    {"FullScreenWithoutSize", With(Params(0, 0), false, PlatformFormat::A8R8G8B8), true,
     PlatformResultInvalidCall},
    {"FullScreenWithSize", With(Params(800, 600), false, PlatformFormat::X8R8G8B8), true, PlatformResultOk},
    {"DepthFormatAsBackBuffer", With(Params(8, 8), true, PlatformFormat::D16), true,
     PlatformResultInvalidCall},
    {"ColourFormatAsDepth", Params(8, 8, PlatformFormat::A8R8G8B8), true, PlatformResultInvalidCall},
    {"NoWindow", Params(8, 8), false, PlatformResultInvalidCall},
};

// Derives from TestWithParam and not from the fixture above, because the cases need a window and
// device of their own, some of them not valid.
class PlatformHeadlessGraphicsDeviceCreation : public testing::TestWithParam<CreationCase>
{
};
} // namespace

TEST_P(PlatformHeadlessGraphicsDeviceCreation, ShouldMakeADeviceOnlyForAValidModeOfAnExistingWindow)
{
    const CreationCase& c = GetParam();
    PlatformHeadlessWindow window;
    if (c.windowExists)
    {
        PlatformWindowParams windowParams;
        ASSERT_TRUE(window.Create(windowParams));
    }
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
    EXPECT_EQ(c.expected, PlatformHeadlessGraphicsDevice::Create(window, c.params, device));
    // A refused mode must leave the caller's pointer null, so a result other than success comes
    // with no device.
    EXPECT_EQ(c.expected == PlatformResultOk, device != nullptr);
    if (device)
    {
        EXPECT_EQ(c.params.depthStencilFormat != PlatformFormat::Unknown,
                  device->GetAutoDepthStencilSurface() != nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlatformHeadlessGraphicsDeviceCreation, testing::ValuesIn(CreationCases),
                         [](const testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldClearTargetDepthAndStencilIntoMemory)
{
    // Flags 7 join target, depth and stencil. The stencil value 0x1234 is cut to its low 8 bits in
    // the surface and reads back as 0x34, while the log keeps the full value, 4660.
    EXPECT_EQ(PlatformResultOk, device->Clear(7, 0xFF102030u, 1.0f, 0x1234));
    EXPECT_EQ(0xFF102030u, BackBuffer().GetTexel(0, 0));
    EXPECT_EQ(0xFF102030u, BackBuffer().GetTexel(63, 47));
    EXPECT_EQ(1.0f, Depth().GetDepth(63, 47));
    EXPECT_EQ(0x34, Depth().GetStencil(10, 10));
    EXPECT_EQ((Texts{"Clear flags 7 colour FF102030 depth 1 stencil 4660"}), device->GetCallLog().GetTexts());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldClearOnlyWhatTheFlagsAskFor)
{
    // Gives the three parts known values first. The clears that follow pass other values for the
    // parts they do not name, so a wrong write would show.
    device->Clear(7, 0x01000000u, 0.5f, 9);
    EXPECT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFFFFFFFFu, 1.0f, 0));
    EXPECT_EQ(0xFFFFFFFFu, BackBuffer().GetTexel(5, 5));
    EXPECT_EQ(0.5f, Depth().GetDepth(5, 5));
    EXPECT_EQ(9, Depth().GetStencil(5, 5));
    EXPECT_EQ(PlatformResultOk, device->Clear(PlatformClearStencil, 0, 1.0f, 3));
    EXPECT_EQ(0xFFFFFFFFu, BackBuffer().GetTexel(5, 5));
    EXPECT_EQ(0.5f, Depth().GetDepth(5, 5));
    EXPECT_EQ(3, Depth().GetStencil(5, 5));
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldClearOnlyTheRectanglesInsideTheSurface)
{
    device->Clear(PlatformClearTarget, 0xFF000000u, 1.0f, 0);
    // Left and top are inside a rectangle, right and bottom are not: the first covers x 2 to 3 and
    // y 3 to 4, so texels (4, 4) and (3, 5) keep the old colour. The second reaches past the 64 by
    // 48 surface and is cut to x 60 to 63 and y 40 to 47.
    const std::vector<PlatformRect> rects = {{2, 3, 4, 5}, {60, 40, 100, 100}};
    EXPECT_EQ(PlatformResultOk, device->Clear(rects, PlatformClearTarget, 0xFFFF0000u, 1.0f, 0));
    EXPECT_EQ(0xFFFF0000u, BackBuffer().GetTexel(2, 3));
    EXPECT_EQ(0xFFFF0000u, BackBuffer().GetTexel(3, 4));
    EXPECT_EQ(0xFF000000u, BackBuffer().GetTexel(4, 4));
    EXPECT_EQ(0xFF000000u, BackBuffer().GetTexel(3, 5));
    EXPECT_EQ(0xFFFF0000u, BackBuffer().GetTexel(63, 47));
    EXPECT_EQ(0xFF000000u, BackBuffer().GetTexel(59, 47));
    EXPECT_EQ("Clear flags 1 colour FFFF0000 depth 1 stencil 0 rects 2",
              device->GetCallLog().GetTexts().back());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldKeepAlphaOpaqueInAFormatWithoutAlpha)
{
    std::unique_ptr<PlatformHeadlessGraphicsDevice> opaque;
    ASSERT_EQ(PlatformResultOk, PlatformHeadlessGraphicsDevice::Create(
                                    window, With(Params(4, 4), true, PlatformFormat::X8R8G8B8), opaque));
    PlatformHeadlessSurface* back = opaque->AsHeadless(opaque->GetBackBuffer());
    ASSERT_NE(nullptr, back);
    // Even before a clear the alpha reads as FF, whereas a new back buffer with alpha reads as 0.
    // The later clear passes an alpha of 01, which is replaced by FF in the same way.
    EXPECT_EQ(0xFF000000u, back->GetTexel(0, 0));
    opaque->Clear(PlatformClearTarget, 0x01123456u, 1.0f, 0);
    EXPECT_EQ(0xFF123456u, back->GetTexel(3, 3));
}

namespace
{
// A clear that must be refused, with the depth format that decides whether its flags can be met.
struct InvalidClearCase
{
    const char* name;
    PlatformFormat depthFormat;
    uint32_t flags;
};

// StencilWithoutDepthSurface also asks for the target, which alone would be valid. One flag that
// cannot be met refuses the whole call. D16 has depth but no stencil, so a depth surface by itself
// is not enough for a stencil clear.
const InvalidClearCase InvalidClearCases[] = {
    {"NoFlags", PlatformFormat::D24S8, 0},
    {"UnknownFlag", PlatformFormat::D24S8, 8},
    {"DepthWithoutDepthSurface", PlatformFormat::Unknown, PlatformClearZBuffer},
    {"StencilWithoutDepthSurface", PlatformFormat::Unknown, PlatformClearTarget | PlatformClearStencil},
    {"StencilOnDepthOnlySurface", PlatformFormat::D16, PlatformClearStencil},
};

class PlatformHeadlessGraphicsDeviceInvalidClear : public testing::TestWithParam<InvalidClearCase>
{
};
} // namespace

TEST_P(PlatformHeadlessGraphicsDeviceInvalidClear, ShouldRefuseAndLeaveTheMemoryAsItWas)
{
    PlatformHeadlessWindow window;
    ASSERT_TRUE(window.Create(PlatformWindowParams()));
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
    ASSERT_EQ(PlatformResultOk,
              PlatformHeadlessGraphicsDevice::Create(window, Params(4, 4, GetParam().depthFormat), device));
    EXPECT_EQ(PlatformResultInvalidCall, device->Clear(GetParam().flags, 0xFFFFFFFFu, 1.0f, 1));
    // The back buffer keeps its initial 0, so the check of the flags comes before the first write.
    // The refused call is still recorded, together with its result.
    EXPECT_EQ(0u, device->AsHeadless(device->GetBackBuffer())->GetTexel(0, 0));
    EXPECT_EQ(PlatformResultInvalidCall, device->GetCallLog().GetRecords().back().result);
}

INSTANTIATE_TEST_SUITE_P(Flags, PlatformHeadlessGraphicsDeviceInvalidClear,
                         testing::ValuesIn(InvalidClearCases),
                         [](const testing::TestParamInfo<InvalidClearCase>& info)
                         { return info.param.name; });

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldRefuseNestedScenesAndPresentsInsideAScene)
{
    // No scene has been opened yet, so there is none to end.
    EXPECT_EQ(PlatformResultInvalidCall, device->EndScene());
    EXPECT_EQ(PlatformResultOk, device->BeginScene());
    EXPECT_TRUE(device->IsInScene());
    EXPECT_EQ(PlatformResultInvalidCall, device->BeginScene());
    // A present within a scene is refused and does not count, as the 0 after EndScene shows. The
    // refused nested BeginScene leaves the open scene intact, so a single EndScene is enough to
    // close it.
    EXPECT_EQ(PlatformResultInvalidCall, device->Present());
    EXPECT_EQ(PlatformResultOk, device->EndScene());
    EXPECT_EQ(0u, device->GetPresentCount());
    EXPECT_EQ(PlatformResultOk, device->Present());
    EXPECT_EQ(PlatformResultOk, device->Present());
    EXPECT_EQ(2u, device->GetPresentCount());
}

namespace
{
// What a device must answer at one cooperative level: test is the answer of TestCooperativeLevel,
// present that of Present, and draws says whether clears and presents take effect.
struct LevelCase
{
    const char* name;
    Level level;
    PlatformResult test;
    PlatformResult present;
    bool draws;
};

// NotReset gives two different answers: TestCooperativeLevel says DeviceNotReset, whereas Present
// says DeviceLost, as it does for a lost device.
const LevelCase LevelCases[] = {
    {"Ok", Level::Ok, PlatformResultOk, PlatformResultOk, true},
    {"Lost", Level::Lost, PlatformResultDeviceLost, PlatformResultDeviceLost, false},
    {"NotReset", Level::NotReset, PlatformResultDeviceNotReset, PlatformResultDeviceLost, false},
    {"Error", Level::Error, PlatformResultDriverInternalError, PlatformResultDriverInternalError, false},
};

class PlatformHeadlessGraphicsDeviceLevel : public testing::TestWithParam<LevelCase>
{
};
} // namespace

TEST_P(PlatformHeadlessGraphicsDeviceLevel, ShouldReportTheStateItWasToldAndDrawOnlyWhenOk)
{
    const LevelCase& c = GetParam();
    PlatformHeadlessWindow window;
    ASSERT_TRUE(window.Create(PlatformWindowParams()));
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
    ASSERT_EQ(PlatformResultOk, PlatformHeadlessGraphicsDevice::Create(window, Params(4, 4), device));
    device->SetCooperativeLevel(c.level);
    EXPECT_EQ(c.test, device->TestCooperativeLevel());
    // Clears and scenes report success at all four levels, even where nothing is drawn. A caller
    // learns of the loss from TestCooperativeLevel or Present, so the texel below has to be read
    // to see whether the clear was carried out.
    EXPECT_EQ(PlatformResultOk, device->Clear(7, 0xFFFFFFFFu, 1.0f, 0));
    EXPECT_EQ(PlatformResultOk, device->BeginScene());
    EXPECT_EQ(PlatformResultOk, device->EndScene());
    EXPECT_EQ(c.present, device->Present());
    EXPECT_EQ(c.draws ? 0xFFFFFFFFu : 0u, device->AsHeadless(device->GetBackBuffer())->GetTexel(1, 1));
    EXPECT_EQ(c.draws ? 1u : 0u, device->GetPresentCount());
}

INSTANTIATE_TEST_SUITE_P(States, PlatformHeadlessGraphicsDeviceLevel, testing::ValuesIn(LevelCases),
                         [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldComeBackFromNotResetWithNewBuffersOfTheNewSize)
{
    // A weak pointer, because a shared one would hold the old back buffer and make the reset fail.
    // It expires once the device has let go of the buffer.
    const std::weak_ptr<PlatformGraphicsSurface> oldBack = device->GetBackBuffer();
    device->SetCooperativeLevel(Level::NotReset);
    EXPECT_EQ(PlatformResultOk, device->Reset(Params(20, 10)));
    EXPECT_EQ(Level::Ok, device->GetCooperativeLevel());
    EXPECT_TRUE(oldBack.expired());
    EXPECT_EQ(20u, device->GetBackBuffer()->GetWidth());
    EXPECT_EQ(10u, device->GetAutoDepthStencilSurface()->GetHeight());
    // The reset must bind the new back buffer as target 0 again; the old one is gone.
    EXPECT_EQ(device->GetBackBuffer(), device->GetRenderTarget(0));
    EXPECT_EQ(PlatformResultOk, device->TestCooperativeLevel());
    // Reset is the first record: making the device, setting the level and the getters used here
    // leave none.
    EXPECT_EQ("Reset 20x10", device->GetCallLog().GetTexts().front());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldRefuseAResetWhileDeviceMemoryIsHeldOutside)
{
    std::shared_ptr<PlatformGraphicsTexture> texture = RenderTexture();
    device->SetCooperativeLevel(Level::NotReset);
    // The texture made above is still held, so its memory cannot be given back. The refusal leaves
    // the level at NotReset, and the caller may try again.
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(device->GetPresentParams()));
    EXPECT_EQ(Level::NotReset, device->GetCooperativeLevel());
    // A refused reset is not without effect: by the time it finds the held texture, the device has
    // given up its back buffer and targets. They come back with the next reset that succeeds.
    EXPECT_EQ(nullptr, device->GetBackBuffer());
    EXPECT_EQ(nullptr, device->GetRenderTarget(0));

    // A level held without its texture blocks it too.
    std::shared_ptr<PlatformGraphicsSurface> level = texture->GetSurfaceLevel(0);
    // From here the level is the test's sole pointer. Once that is dropped too, the same reset
    // succeeds and returns the device to Ok.
    texture = nullptr;
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(Params(8, 8)));
    level = nullptr;
    EXPECT_EQ(PlatformResultOk, device->Reset(Params(8, 8)));
    EXPECT_EQ(Level::Ok, device->GetCooperativeLevel());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldRefuseAResetWhileTheBackBufferOrADepthSurfaceIsHeld)
{
    std::shared_ptr<PlatformGraphicsSurface> back = device->GetBackBuffer();
    // Holding the device's own back buffer blocks a reset just as a texture does. After it is
    // released, a separately made depth surface blocks the next attempt.
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(Params(8, 8)));
    back = nullptr;
    std::shared_ptr<PlatformGraphicsSurface> depth;
    ASSERT_EQ(PlatformResultOk, device->CreateDepthStencilSurface(8, 8, PlatformFormat::D24S8, depth));
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(Params(8, 8)));
    depth = nullptr;
    EXPECT_EQ(PlatformResultOk, device->Reset(Params(8, 8)));
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldNotResetALostDevice)
{
    device->SetCooperativeLevel(Level::Lost);
    EXPECT_EQ(PlatformResultDeviceLost, device->Reset(device->GetPresentParams()));
    EXPECT_EQ(Level::Lost, device->GetCooperativeLevel());
    // A lost device turns the reset down before it releases anything, so the back buffer is still
    // there. This differs from a reset refused because of held memory, which leaves none.
    EXPECT_NE(nullptr, device->GetBackBuffer());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldDrawIntoARenderTextureSetAsTarget)
{
    std::shared_ptr<PlatformGraphicsTexture> texture = RenderTexture(8, 4);
    std::shared_ptr<PlatformGraphicsSurface> level = texture->GetSurfaceLevel(0);
    // With no depth surface bound, the texture is the one surface the clear below can reach.
    device->SetDepthStencilSurface(nullptr);
    EXPECT_EQ(PlatformResultOk, device->SetRenderTarget(0, level));
    EXPECT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF00FF00u, 1.0f, 0));
    EXPECT_EQ(0xFF00FF00u, Surface(level).GetTexel(7, 3));
    // The back buffer stays at 0 because the texture took its place as target 0.
    EXPECT_EQ(0u, BackBuffer().GetTexel(0, 0));
    EXPECT_EQ(PlatformResultOk, device->SetRenderTarget(0, device->GetBackBuffer()));
    // The log names a surface by its role or by its texture's number and level, so the texts do
    // not depend on addresses. Getters such as GetSurfaceLevel leave no record.
    EXPECT_EQ((Texts{"CreateTexture 8x4 levels 1 usage 1 format 21", "SetDepthStencilSurface none",
                     "SetRenderTarget 0 texture 1 level 0", "Clear flags 1 colour FF00FF00 depth 1 stencil 0",
                     "SetRenderTarget 0 back buffer"}),
              device->GetCallLog().GetTexts());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldRefuseTargetsThatCannotBeRenderedInto)
{
    std::shared_ptr<PlatformGraphicsTexture> plain;
    ASSERT_EQ(PlatformResultOk, device->CreateTexture(8, 8, 1, 0, PlatformFormat::A8R8G8B8, plain));
    // A valid target, so that its refusal in slot 4 can come from the slot number alone.
    std::shared_ptr<PlatformGraphicsTexture> target = RenderTexture();
    PlatformHeadlessWindow otherWindow;
    ASSERT_TRUE(otherWindow.Create(PlatformWindowParams()));
    std::unique_ptr<PlatformHeadlessGraphicsDevice> other;
    ASSERT_EQ(PlatformResultOk, PlatformHeadlessGraphicsDevice::Create(otherWindow, Params(4, 4), other));

    // Made with usage 0, the texture may not be rendered into, although its format would do.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetRenderTarget(0, plain->GetSurfaceLevel(0)));
    // Target 0 cannot be left empty, whereas slot 3 accepts null further down.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetRenderTarget(0, nullptr));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetRenderTarget(0, device->GetAutoDepthStencilSurface()));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetRenderTarget(0, other->GetBackBuffer()));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetRenderTarget(4, target->GetSurfaceLevel(0)));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetDepthStencilSurface(device->GetBackBuffer()));
    // The refused calls must not have disturbed the binding of target 0.
    EXPECT_EQ(device->GetBackBuffer(), device->GetRenderTarget(0));

    // Slots run from 0 to 3. Setting slot 4 is an invalid call, while reading it answers null, the
    // same as an empty slot.
    EXPECT_EQ(PlatformResultOk, device->SetRenderTarget(3, target->GetSurfaceLevel(0)));
    EXPECT_EQ(PlatformResultOk, device->SetRenderTarget(3, nullptr));
    EXPECT_EQ(nullptr, device->GetRenderTarget(3));
    EXPECT_EQ(nullptr, device->GetRenderTarget(4));
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldClearEveryRenderTargetThatIsSet)
{
    std::shared_ptr<PlatformGraphicsTexture> second = RenderTexture(4, 4);
    // The second target is 4 by 4 and the back buffer 64 by 48. One clear must fill both, up to
    // the smaller one's last texel at (3, 3).
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(1, second->GetSurfaceLevel(0)));
    device->Clear(PlatformClearTarget, 0xFF0000FFu, 1.0f, 0);
    EXPECT_EQ(0xFF0000FFu, BackBuffer().GetTexel(0, 0));
    EXPECT_EQ(0xFF0000FFu, Surface(second->GetSurfaceLevel(0)).GetTexel(3, 3));
}

namespace
{
// levels is the number asked for, with 0 meaning the whole chain. levelCount is the number the
// texture must then have, and it is 0 for the refused cases, where it is not read.
struct TextureCase
{
    const char* name;
    uint32_t width;
    uint32_t height;
    uint32_t levels;
    uint32_t usage;
    PlatformFormat format;
    PlatformResult expected;
    uint32_t levelCount;
};

// A chain halves both sides down to 1 by 1: 8 by 2 gives 8x2, 4x1, 2x1 and 1x1, so four levels.
// Asking for 9 levels of a 4 by 4 texture is cut to its three: 4x4, 2x2 and 1x1.
const TextureCase TextureCases[] = {
    {"OneLevel", 256, 256, 1, PlatformUsageRenderTarget, PlatformFormat::A8R8G8B8, PlatformResultOk, 1},
    {"WholeChain", 8, 2, 0, 0, PlatformFormat::A8R8G8B8, PlatformResultOk, 4},
    {"MoreLevelsThanTheChain", 4, 4, 9, 0, PlatformFormat::X8R8G8B8, PlatformResultOk, 3},
    {"LargestAllowed", 1024, 1, 1, 0, PlatformFormat::A8R8G8B8, PlatformResultOk, 1},
    {"WiderThanAllowed", 1025, 1, 1, 0, PlatformFormat::A8R8G8B8, PlatformResultInvalidCall, 0},
    {"NoPixels", 0, 4, 1, 0, PlatformFormat::A8R8G8B8, PlatformResultInvalidCall, 0},
    {"DepthFormat", 4, 4, 1, PlatformUsageRenderTarget, PlatformFormat::D24S8, PlatformResultInvalidCall, 0},
    {"UnknownUsage", 4, 4, 1, 2, PlatformFormat::A8R8G8B8, PlatformResultInvalidCall, 0},
};

class PlatformHeadlessGraphicsDeviceTexture : public testing::TestWithParam<TextureCase>
{
};
} // namespace

TEST_P(PlatformHeadlessGraphicsDeviceTexture, ShouldMakeTexturesWithinTheCapabilities)
{
    const TextureCase& c = GetParam();
    PlatformHeadlessWindow window;
    ASSERT_TRUE(window.Create(PlatformWindowParams()));
    // Sets the limits itself, so that the cases with widths 1024 and 1025 fall on either side of
    // the edge whatever the defaults are.
    PlatformGraphicsCaps caps;
    caps.maxTextureWidth = 1024;
    caps.maxTextureHeight = 1024;
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
    ASSERT_EQ(PlatformResultOk, PlatformHeadlessGraphicsDevice::Create(window, Params(4, 4), device, caps));
    EXPECT_EQ(1024u, device->GetCaps().maxTextureWidth);
    std::shared_ptr<PlatformGraphicsTexture> texture;
    EXPECT_EQ(c.expected, device->CreateTexture(c.width, c.height, c.levels, c.usage, c.format, texture));
    if (c.expected != PlatformResultOk)
    {
        EXPECT_EQ(nullptr, texture);
        return;
    }
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(c.levelCount, texture->GetLevelCount());
    // Where a case has several levels, the chain is complete and its last level is 1 wide. With a
    // single level the last is also the first and has the full width. One past the last answers
    // null.
    const std::shared_ptr<PlatformGraphicsSurface> last = texture->GetSurfaceLevel(c.levelCount - 1);
    EXPECT_EQ(c.levelCount == 1 ? c.width : 1u, last->GetWidth());
    EXPECT_EQ(nullptr, texture->GetSurfaceLevel(c.levelCount));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlatformHeadlessGraphicsDeviceTexture, testing::ValuesIn(TextureCases),
                         [](const testing::TestParamInfo<TextureCase>& info) { return info.param.name; });

TEST_F(PlatformHeadlessGraphicsDeviceTest,
       ShouldDoNothingForAForcedFailureAndAnswerAForcedSuccessAfterWorking)
{
    // A forced failure is answered in place of the work, so the texel below stays 0. It lasts
    // until it is cleared, after which the same clear goes through.
    device->ForceResult(PlatformGraphicsCall::Clear, PlatformResultOutOfVideoMemory);
    EXPECT_EQ(PlatformResultOutOfVideoMemory, device->Clear(PlatformClearTarget, 0xFFFFFFFFu, 1.0f, 0));
    EXPECT_EQ(0u, BackBuffer().GetTexel(0, 0));
    device->ClearForcedResult(PlatformGraphicsCall::Clear);
    EXPECT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFFFFFFFFu, 1.0f, 0));

    // A frame the driver had no room for is dropped; a success code is answered after showing.
    device->ForceResult(PlatformGraphicsCall::Present, PlatformResultWasStillDrawing);
    EXPECT_EQ(PlatformResultWasStillDrawing, device->Present());
    EXPECT_EQ(0u, device->GetPresentCount());
    // Replaces the code forced before without clearing it first. PlatformResultFalse counts as a
    // success, so the frame is shown and the present count rises to 1 while the caller still gets
    // this code.
    device->ForceResult(PlatformGraphicsCall::Present, PlatformResultFalse);
    EXPECT_EQ(PlatformResultFalse, device->Present());
    EXPECT_EQ(1u, device->GetPresentCount());

    device->ForceResult(PlatformGraphicsCall::CreateTexture, PlatformResultOutOfVideoMemory);
    std::shared_ptr<PlatformGraphicsTexture> texture;
    EXPECT_EQ(PlatformResultOutOfVideoMemory,
              device->CreateTexture(4, 4, 1, PlatformUsageRenderTarget, PlatformFormat::A8R8G8B8, texture));
    EXPECT_EQ(nullptr, texture);
    // The record holds the forced answer, so the log shows what the caller was told.
    EXPECT_EQ(PlatformResultOutOfVideoMemory, device->GetCallLog().GetRecords().back().result);
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldRecordNothingWhileTheLogIsOff)
{
    // Switching the log off stops the records, not the calls: the scene opens and closes as usual,
    // otherwise the Present after it would be refused.
    device->GetCallLog().SetEnabled(false);
    device->BeginScene();
    device->EndScene();
    device->GetCallLog().SetEnabled(true);
    device->Present();
    EXPECT_EQ((Texts{"Present"}), device->GetCallLog().GetTexts());
    device->GetCallLog().Clear();
    EXPECT_TRUE(device->GetCallLog().GetRecords().empty());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldAnswerAQueryPendingForTheSetNumberOfPolls)
{
    std::unique_ptr<PlatformGraphicsQuery> query;
    ASSERT_EQ(PlatformResultOk, device->CreateEventQuery(query));
    // A query that was not issued yet has nothing to wait for and answers Ok at once.
    EXPECT_EQ(PlatformResultOk, query->GetData(true));
    // Set before Issue, this makes the next two polls answer False and the third Ok. A poll counts
    // with or without the flush argument, as the second one shows.
    device->SetQueryPendingPolls(2);
    EXPECT_EQ(PlatformResultOk, query->Issue());
    EXPECT_EQ(PlatformResultFalse, query->GetData(true));
    EXPECT_EQ(PlatformResultFalse, query->GetData(false));
    EXPECT_EQ(PlatformResultOk, query->GetData(true));
    // The loss of the device takes the place of the query's own answer, although the last poll had
    // already reported it as finished.
    device->SetCooperativeLevel(Level::Lost);
    EXPECT_EQ(PlatformResultDeviceLost, query->GetData(true));
    // Each poll leaves a record, and only those that ask for a flush say so. Setting the number of
    // pending polls and the level is not recorded.
    EXPECT_EQ((Texts{"CreateEventQuery", "QueryGetData flush", "QueryIssue", "QueryGetData flush",
                     "QueryGetData", "QueryGetData flush", "QueryGetData flush"}),
              device->GetCallLog().GetTexts());

    // A query may outlive its device.
    device.reset();
    EXPECT_EQ(PlatformResultOk, query->Issue());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldReadAColourSurfaceBackAsATopDownPicture)
{
    // One texel at the top left, so that a picture read upside down or with its sides swapped
    // would show.
    const std::vector<PlatformRect> topLeft = {{0, 0, 1, 1}};
    device->Clear(PlatformClearTarget, 0x80102030u, 1.0f, 0);
    device->Clear(topLeft, PlatformClearTarget, 0xFFFF0000u, 1.0f, 0);
    PlatformImage image;
    ASSERT_EQ(PlatformResultOk, device->ReadSurface(device->GetBackBuffer(), image));
    EXPECT_EQ(64u, image.GetWidth());
    EXPECT_EQ(48u, image.GetHeight());
    EXPECT_EQ(PlatformPixelFormat::BGRA8, image.GetFormat());
    EXPECT_FALSE(image.IsBottomUp());
    EXPECT_EQ((PlatformRGBA{0xFF, 0, 0, 0xFF}), image.GetPixel(0, 0));
    EXPECT_EQ((PlatformRGBA{0x10, 0x20, 0x30, 0x80}), image.GetPixel(63, 47));
    // Byte 4 is the first byte of the second pixel. In BGRA order that is blue, 0x30 of the colour
    // 0x80102030.
    EXPECT_EQ(0x30, image.GetData()[4]);
    EXPECT_EQ("ReadSurface back buffer", device->GetCallLog().GetTexts().back());

    // A refused read must leave the caller's picture alone, so its width is still 0 after both
    // attempts.
    PlatformImage untouched;
    EXPECT_EQ(PlatformResultInvalidCall,
              device->ReadSurface(device->GetAutoDepthStencilSurface(), untouched));
    EXPECT_EQ(PlatformResultInvalidCall, device->ReadSurface(nullptr, untouched));
    EXPECT_EQ(0u, untouched.GetWidth());
}

// Works on surfaces without a device. Their 2 by 2 size makes 2 the first coordinate outside in
// both directions.
TEST(PlatformHeadlessSurface, ShouldRefuseReadsOutsideOrOfWhatItDoesNotHold)
{
    PlatformHeadlessSurface colour(nullptr, "c", 2, 2, PlatformFormat::A8R8G8B8, true);
    PlatformHeadlessSurface depth(nullptr, "d", 2, 2, PlatformFormat::D16, false);
    EXPECT_THROW(colour.GetTexel(2, 0), std::out_of_range);
    EXPECT_THROW(colour.GetTexel(0, 2), std::out_of_range);
    // The position is valid, so the exception comes from asking a colour surface for depth. The
    // D16 surface likewise throws for the stencil it does not have.
    EXPECT_THROW(colour.GetDepth(0, 0), std::logic_error);
    EXPECT_THROW(depth.GetStencil(0, 0), std::logic_error);
    EXPECT_EQ(0.0f, depth.GetDepth(1, 1));
    // D16 cannot store depths above 1, so the 2.0 is cut to 1.0 on the way in. Before the fill the
    // depth reads as 0.
    depth.FillDepth(depth.GetBounds(), 2.0f);
    EXPECT_EQ(1.0f, depth.GetDepth(1, 1));
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldStartFromTheDefaultStateBlockAndComeBackToItAfterAReset)
{
    EXPECT_EQ(1u, device->GetRenderState(PlatformRenderState::ZEnable));
    EXPECT_EQ(PlatformCullCCW, device->GetRenderState(PlatformRenderState::CullMode));
    EXPECT_EQ(1u, device->GetRenderState(PlatformRenderState::Lighting));
    EXPECT_EQ(PlatformBlendOne, device->GetRenderState(PlatformRenderState::SrcBlend));
    EXPECT_EQ(PlatformBlendZero, device->GetRenderState(PlatformRenderState::DestBlend));
    EXPECT_EQ(PlatformCmpAlways, device->GetRenderState(PlatformRenderState::AlphaFunc));
    EXPECT_EQ(0xFu, device->GetRenderState(PlatformRenderState::ColourWriteEnable));
    EXPECT_EQ(0xFFFFFFFFu, device->GetRenderState(PlatformRenderState::TextureFactor));
    // The default viewport covers the whole back buffer, so it follows the size of the device and
    // is no fixed value.
    EXPECT_EQ((PlatformViewport{0, 0, 64, 48, 0.0f, 1.0f}), device->GetViewport());
    EXPECT_EQ(PlatformIdentityMatrix, device->GetTransform(PlatformTransformState::World));

    PlatformMatrix scale = PlatformIdentityMatrix;
    scale[0] = 2.0f;
    // Changes one state of each kind, so that the reset has something to undo: the cull mode, a
    // transform and the viewport.
    ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
    ASSERT_EQ(PlatformResultOk, device->SetTransform(PlatformTransformState::View, scale));
    ASSERT_EQ(PlatformResultOk, device->SetViewport(PlatformViewport{1, 2, 10, 10, 0.0f, 1.0f}));
    EXPECT_EQ(scale, device->GetTransform(PlatformTransformState::View));
    EXPECT_EQ(PlatformResultOk, device->Reset(Params(32, 16)));
    EXPECT_EQ(PlatformCullCCW, device->GetRenderState(PlatformRenderState::CullMode));
    EXPECT_EQ(PlatformIdentityMatrix, device->GetTransform(PlatformTransformState::View));
    // The viewport returns to the full size of the new buffers, 32 by 16, not to the 64 by 48 the
    // device began with.
    EXPECT_EQ((PlatformViewport{0, 0, 32, 16, 0.0f, 1.0f}), device->GetViewport());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldTurnTheDepthTestOffByDefaultWithoutADepthBuffer)
{
    ASSERT_EQ(PlatformResultOk, device->Reset(Params(8, 8, PlatformFormat::Unknown)));
    // The default of ZEnable depends on the mode: 1 with a depth buffer, as the test above
    // expects, and 0 without one.
    EXPECT_EQ(0u, device->GetRenderState(PlatformRenderState::ZEnable));
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldRefuseANumberThatNamesNoRenderState)
{
    // The states are numbered with gaps, so a number is not valid merely by lying in the range: 3
    // lies below the accepted 130 and is still refused.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetRenderState(static_cast<PlatformRenderState>(3), 1));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetRenderState(static_cast<PlatformRenderState>(500), 1));
    EXPECT_EQ(PlatformResultOk, device->SetRenderState(static_cast<PlatformRenderState>(130), 1)); // wrap 2
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldClearOnlyTheViewportAndSetItToTheWholeNewTarget)
{
    // Left 2, top 3, width 4 and height 5 cover x 2 to 5 and y 3 to 7. A clear without rectangles
    // stays inside that, so (6, 7) and (5, 8) keep their 0.
    ASSERT_EQ(PlatformResultOk, device->SetViewport(PlatformViewport{2, 3, 4, 5, 0.0f, 1.0f}));
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF112233u, 1.0f, 0));
    EXPECT_EQ(0xFF112233u, BackBuffer().GetTexel(2, 3));
    EXPECT_EQ(0xFF112233u, BackBuffer().GetTexel(5, 7));
    EXPECT_EQ(0u, BackBuffer().GetTexel(6, 7));
    EXPECT_EQ(0u, BackBuffer().GetTexel(5, 8));
    // 60 + 8 = 68 goes past the 64 texels of the target's width. The next viewport fits but is
    // refused because its near depth, 0.5, lies above its far depth, 0.4.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetViewport(PlatformViewport{60, 0, 8, 8, 0.0f, 1.0f}));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetViewport(PlatformViewport{0, 0, 8, 8, 0.5f, 0.4f}));

    std::shared_ptr<PlatformGraphicsTexture> texture = RenderTexture(16, 8);
    // A new target 0 replaces the viewport, so a caller who wants a smaller one has to set it
    // after the target.
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, texture->GetSurfaceLevel(0)));
    EXPECT_EQ((PlatformViewport{0, 0, 16, 8, 0.0f, 1.0f}), device->GetViewport());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldCheckDrawsAgainstTheSceneTheFormatAndTheBuffer)
{
    constexpr uint32_t fvf = PlatformFVFXYZ | PlatformFVFDiffuse;
    ASSERT_EQ(16u, PlatformFVFVertexSize(fvf));
    std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
    // 48 bytes are exactly three vertices of 16, so one triangle fits from vertex 0 and none from
    // vertex 1.
    ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(48, PlatformUsageWriteOnly, fvf, buffer));
    void* data = nullptr;
    ASSERT_EQ(PlatformResultOk, buffer->Lock(0, 0, data, 0));
    // A buffer takes one lock at a time, and the Unlock after the matching one is refused as well.
    EXPECT_EQ(PlatformResultInvalidCall, buffer->Lock(0, 0, data, 0));
    ASSERT_EQ(PlatformResultOk, buffer->Unlock());
    EXPECT_EQ(PlatformResultInvalidCall, buffer->Unlock());
    // Bytes 40 to 55 would run past the end at 48.
    EXPECT_EQ(PlatformResultInvalidCall, buffer->Lock(40, 16, data, 0));

    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, buffer, 0, 0));
    // The draw needs an open scene first; with the scene open it is refused once more until a
    // vertex format is set.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->BeginScene());
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->SetFVF(fvf));
    device->GetCallLog().Clear();
    EXPECT_EQ(PlatformResultOk, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    EXPECT_EQ(PlatformResultOk, device->DrawPrimitive(PlatformPrimitiveType::TriangleFan, 0, 1));
    // Vertices 1 to 3 would end at byte 64 of a buffer of 48.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 1, 1));
    EXPECT_EQ((Texts{"DrawPrimitive 4 0 1", "DrawPrimitive 6 0 1", "DrawPrimitive 4 1 1"}),
              device->GetCallLog().GetTexts());
    ASSERT_EQ(PlatformResultOk, device->EndScene());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldRefuseAResetWhileAVertexBufferIsHeldButNotWhileOnlyBound)
{
    std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
    ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(64, PlatformUsageDynamic, 0, buffer));
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, buffer, 0, 16));
    // The buffer is both held by the test and bound to a stream. The hold alone matters: once the
    // pointer is dropped, the reset succeeds and empties the stream.
    EXPECT_EQ(PlatformResultInvalidCall, device->Reset(Params(8, 8)));
    device->SetCooperativeLevel(Level::NotReset);
    buffer = nullptr;
    EXPECT_EQ(PlatformResultOk, device->Reset(Params(8, 8)));
    EXPECT_EQ(nullptr, device->GetStateBlock().GetStream(0).buffer);
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldShowTheBackBufferOfTheLastPresentInTheFrontBuffer)
{
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF204060u, 1.0f, 0));
    PlatformImage front;
    ASSERT_EQ(PlatformResultOk, device->GetFrontBufferData(front));
    // Nothing has been presented yet, so the front buffer reads as 0 although the back buffer is
    // already cleared.
    EXPECT_EQ((PlatformRGBA{0, 0, 0, 0}), front.GetPixel(0, 0));
    ASSERT_EQ(PlatformResultOk, device->Present());
    // Clears the back buffer again after the present. The front buffer must still show the earlier
    // colour, so Present keeps a picture of its own.
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFFFFFFFFu, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->GetFrontBufferData(front));
    EXPECT_EQ(64u, front.GetWidth());
    EXPECT_EQ((PlatformRGBA{0x20, 0x40, 0x60, 0xFF}), front.GetPixel(63, 47));
}

namespace
{
// A vertex format as its combined flags, and the bytes that one vertex of it takes.
struct VertexSizeCase
{
    uint32_t fvf;
    uint32_t size;
};

class PlatformFVFVertexSizeTable : public testing::TestWithParam<VertexSizeCase>
{
};
} // namespace

TEST_P(PlatformFVFVertexSizeTable, ShouldAddTheElementsOfTheFormat)
{
    EXPECT_EQ(GetParam().size, PlatformFVFVertexSize(GetParam().fvf));
}

// Neighbouring rows show what a part adds: 0x102 to 0x142 adds 4 bytes, 0x42 to 0x142 adds 8 and
// 0x102 to 0x112 adds 12. Yet 0x40 by itself gives 0, though the same bit adds 4 to 0x102.
INSTANTIATE_TEST_SUITE_P(Formats, PlatformFVFVertexSizeTable,
                         testing::Values(VertexSizeCase{0x102, 20}, VertexSizeCase{0x142, 24}, VertexSizeCase{0x42, 16},
                                         VertexSizeCase{0x112, 32}, VertexSizeCase{0x10112, 36},
                                         VertexSizeCase{0x20102, 28}, VertexSizeCase{0x10102, 24},
                                         VertexSizeCase{0x10142, 28}, VertexSizeCase{0x44, 20},
                                         VertexSizeCase{0x40, 0}));

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldKeepAndLogStageAndSamplerStatesAndRefuseNumbersOutOfRange)
{
    device->GetCallLog().Clear();
    // Modulate is the default for stage 0. It is read before the first write, and reading leaves
    // no record in the log.
    EXPECT_EQ(PlatformTopModulate, device->GetTextureStageState(0, PlatformTextureStageState::ColourOp));
    EXPECT_EQ(PlatformResultOk, device->SetTextureStageState(1, PlatformTextureStageState::ColourOp, PlatformTopAdd));
    EXPECT_EQ(PlatformTopAdd, device->GetTextureStageState(1, PlatformTextureStageState::ColourOp));
    // Stage 8 is out of range, and so is state number 40 on a valid stage. Either one is enough
    // for a refusal.
    EXPECT_EQ(PlatformResultInvalidCall,
              device->SetTextureStageState(8, PlatformTextureStageState::ColourOp, PlatformTopAdd));
    EXPECT_EQ(PlatformResultInvalidCall,
              device->SetTextureStageState(0, static_cast<PlatformTextureStageState>(40), 1));
    EXPECT_EQ(PlatformResultOk, device->SetSamplerState(2, PlatformSamplerState::MinFilter, PlatformFilterLinear));
    EXPECT_EQ(PlatformFilterLinear, device->GetSamplerState(2, PlatformSamplerState::MinFilter));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetSamplerState(16, PlatformSamplerState::MinFilter, 2));
    // Reading a sampler out of range answers 0, which looks like a stored value. Only the result
    // of the setter tells that sampler 16 does not exist.
    EXPECT_EQ(0u, device->GetSamplerState(16, PlatformSamplerState::MinFilter));
    // Refused settings are logged too, with the numbers as they were passed.
    EXPECT_EQ((Texts{"SetTextureStageState 1 1 7", "SetTextureStageState 8 1 7", "SetTextureStageState 0 40 1",
                     "SetSamplerState 2 6 2", "SetSamplerState 16 6 2"}),
              device->GetCallLog().GetTexts());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldMakeProgramsOfTheCompilersCodeAndRefuseTheOtherSidesCode)
{
    PlatformCompiledShader vertexCode;
    PlatformCompiledShader pixelCode;
    // Vertex code comes from the high-level compiler and pixel code from the assembler, so both
    // ways of getting code are shown to feed the create calls.
    ASSERT_EQ(PlatformResultOk,
              device->GetShaderCompiler().Compile("float4 VX5VertexShader(float4 p : POSITION) : POSITION { return p; }",
                                                  "VX5VertexShader", "vs_2_0", 0, vertexCode));
    ASSERT_EQ(PlatformResultOk, device->GetShaderCompiler().Assemble("ps_1_1\nmov r0, v0\n", 0, pixelCode));
    std::shared_ptr<PlatformGraphicsShader> vertex;
    std::shared_ptr<PlatformGraphicsShader> pixel;
    std::shared_ptr<PlatformGraphicsShader> refused;
    ASSERT_EQ(PlatformResultOk, device->CreateVertexShader(vertexCode.code, vertex));
    ASSERT_EQ(PlatformResultOk, device->CreatePixelShader(pixelCode.code, pixel));
    // The device looks at the code itself: pixel code is refused as a vertex shader, and so is
    // empty code as a pixel shader. The out pointer they share stays null.
    EXPECT_EQ(PlatformResultInvalidCall, device->CreateVertexShader(pixelCode.code, refused));
    EXPECT_EQ(PlatformResultInvalidCall, device->CreatePixelShader({}, refused));
    EXPECT_EQ(nullptr, refused);
    EXPECT_EQ(PlatformShaderKind::Pixel, pixel->GetKind());

    EXPECT_EQ(nullptr, device->GetVertexShader());
    EXPECT_EQ(PlatformResultOk, device->SetVertexShader(vertex));
    EXPECT_EQ(PlatformResultOk, device->SetPixelShader(pixel));
    // The slot checks the kind of a program as well, and the refusal leaves the vertex shader that
    // was set before. A null pointer is accepted and empties the slot.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetVertexShader(pixel));
    EXPECT_EQ(vertex, device->GetVertexShader());
    EXPECT_EQ(pixel, device->GetPixelShader());
    EXPECT_EQ(PlatformResultOk, device->SetPixelShader(nullptr));
    EXPECT_EQ(nullptr, device->GetPixelShader());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldSetAndLogConstantRegistersInsideEachFile)
{
    const float floats[8] = {1, 0, 0, 0, 0, 1, 0.5f, 0};
    const int32_t ints[4] = {3, 0, 1, 0};
    device->GetCallLog().Clear();
    EXPECT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(4, floats, 2));
    // Register 255 is the last of the vertex floats, so two registers from there run out of the
    // file. The whole call is refused, including the part that would fit.
    EXPECT_EQ(PlatformResultInvalidCall, device->SetVertexShaderConstantF(255, floats, 2));
    // The pixel side has fewer float registers: 223 is its last and 224 is refused. Integers and
    // booleans end at 15 on both sides tested here.
    EXPECT_EQ(PlatformResultOk, device->SetPixelShaderConstantF(223, floats, 1));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetPixelShaderConstantF(224, floats, 1));
    EXPECT_EQ(PlatformResultOk, device->SetVertexShaderConstantI(15, ints, 1));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetPixelShaderConstantI(16, ints, 1));
    // A boolean register takes one value and not four, so two registers read just ints[0] and
    // ints[1], 3 and 0. The log writes the 3 as it was given.
    EXPECT_EQ(PlatformResultOk, device->SetPixelShaderConstantB(14, ints, 2));
    EXPECT_EQ(PlatformResultInvalidCall, device->SetVertexShaderConstantB(15, ints, 2));
    // Accepted calls are logged with their values after the colon, refused ones with the start and
    // count alone.
    EXPECT_EQ((Texts{"SetVertexShaderConstantF 4 2 : 1 0 0 0 0 1 0.5 0", "SetVertexShaderConstantF 255 2",
                     "SetPixelShaderConstantF 223 1 : 1 0 0 0", "SetPixelShaderConstantF 224 1",
                     "SetVertexShaderConstantI 15 1 : 3 0 1 0", "SetPixelShaderConstantI 16 1",
                     "SetPixelShaderConstantB 14 2 : 3 0", "SetVertexShaderConstantB 15 2"}),
              device->GetCallLog().GetTexts());
    const PlatformGraphicsShaderStateBlock& block = device->GetShaderStateBlock();
    // The call started at register 4, so register 5 holds the second group of four floats.
    EXPECT_EQ((std::array<float, 4>{0, 1, 0.5f, 0}), block.GetConstantF(PlatformShaderKind::Vertex, 5));
    EXPECT_EQ(0, block.GetConstantB(PlatformShaderKind::Pixel, 15));
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldDrawThroughADeclarationOnlyWhenEveryStreamHoldsTheVertices)
{
    using Type = PlatformDeclType;
    using Usage = PlatformDeclUsage;
    std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration;
    std::shared_ptr<PlatformGraphicsVertexDeclaration> refused;
    // The elements name their stream first: positions come from stream 0 and coordinates from
    // stream 1. The list must close with PlatformVertexElementEnd, and the same kind of list
    // without it is refused below.
    ASSERT_EQ(PlatformResultOk, device->CreateVertexDeclaration({{0, 0, Type::Float3, 0, Usage::Position, 0},
                                                                 {1, 0, Type::Float2, 0, Usage::TexCoord, 0},
                                                                 PlatformVertexElementEnd},
                                                                declaration));
    EXPECT_EQ(PlatformResultInvalidCall,
              device->CreateVertexDeclaration({{0, 0, Type::Float3, 0, Usage::Position, 0}}, refused));
    EXPECT_EQ(nullptr, refused);
    std::shared_ptr<PlatformGraphicsVertexBuffer> positions;
    std::shared_ptr<PlatformGraphicsVertexBuffer> coordinates;
    // 36 bytes hold three positions of 12. The 16 bytes of coordinates hold just two of 8, which
    // decides the draws below.
    ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(36, 0, 0, positions));
    ASSERT_EQ(PlatformResultOk, device->CreateVertexBuffer(16, 0, 0, coordinates));
    ASSERT_EQ(PlatformResultOk, device->SetFVF(PlatformFVFXYZ));
    ASSERT_EQ(PlatformResultOk, device->SetVertexDeclaration(declaration));
    // Setting a declaration puts the vertex format back to 0, and setting a format later removes
    // the declaration. One of the two describes the vertices at a time.
    EXPECT_EQ(0u, device->GetStateBlock().GetFVF());
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(0, positions, 0, 12));
    ASSERT_EQ(PlatformResultOk, device->BeginScene());
    // Stream 0 is complete, but the declaration also reads stream 1, where no buffer is set yet.
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    // With a stride of 8, three vertices need 24 bytes and the buffer has 16.
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(1, coordinates, 0, 8));
    EXPECT_EQ(PlatformResultInvalidCall, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    // With a stride of 4 the coordinates overlap: the third starts at byte 8 and ends at byte 16,
    // exactly the end of the buffer, so the same draw now passes.
    ASSERT_EQ(PlatformResultOk, device->SetStreamSource(1, coordinates, 0, 4));
    EXPECT_EQ(PlatformResultOk, device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 1));
    ASSERT_EQ(PlatformResultOk, device->SetFVF(PlatformFVFXYZ));
    EXPECT_EQ(nullptr, device->GetVertexDeclaration());
    ASSERT_EQ(PlatformResultOk, device->EndScene());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldReturnStagesSamplersProgramsAndRegistersToTheirDefaultsOnReset)
{
    PlatformCompiledShader code;
    ASSERT_EQ(PlatformResultOk, device->GetShaderCompiler().Assemble("vs_1_1\nmov oPos, v0\n", 0, code));
    std::shared_ptr<PlatformGraphicsShader> shader;
    ASSERT_EQ(PlatformResultOk, device->CreateVertexShader(code.code, shader));
    std::shared_ptr<PlatformGraphicsVertexDeclaration> declaration;
    ASSERT_EQ(PlatformResultOk, device->CreateVertexDeclaration(
                                    {{0, 0, PlatformDeclType::Float3, 0, PlatformDeclUsage::Position, 0},
                                     PlatformVertexElementEnd},
                                    declaration));
    const float values[4] = {1, 2, 3, 4};
    // Gives the slots, registers and states checked below a value other than their default, so
    // that the reset has something to undo in each.
    ASSERT_EQ(PlatformResultOk, device->SetVertexShader(shader));
    ASSERT_EQ(PlatformResultOk, device->SetVertexDeclaration(declaration));
    ASSERT_EQ(PlatformResultOk, device->SetVertexShaderConstantF(0, values, 1));
    ASSERT_EQ(PlatformResultOk, device->SetTextureStageState(0, PlatformTextureStageState::ColourOp, PlatformTopAdd));
    ASSERT_EQ(PlatformResultOk, device->SetSamplerState(0, PlatformSamplerState::AddressU, PlatformAddressClamp));

    // Programs and declarations are not in the device's memory: holding them does not block a reset.
    ASSERT_EQ(PlatformResultOk, device->Reset(Params(32, 32)));
    EXPECT_EQ(nullptr, device->GetVertexShader());
    EXPECT_EQ(nullptr, device->GetVertexDeclaration());
    EXPECT_EQ((std::array<float, 4>{}), device->GetShaderStateBlock().GetConstantF(PlatformShaderKind::Vertex, 0));
    EXPECT_EQ(PlatformTopModulate, device->GetTextureStageState(0, PlatformTextureStageState::ColourOp));
    EXPECT_EQ(PlatformAddressWrap, device->GetSamplerState(0, PlatformSamplerState::AddressU));
    // The program made before the reset can be set again without creating it anew; the reset
    // emptied the slot and did not make the shader invalid.
    EXPECT_EQ(PlatformResultOk, device->SetVertexShader(shader));
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldKeepAndLogTheUserClipPlanesItHas)
{
    EXPECT_EQ(PlatformResultOk, device->SetClipPlane(0, {0.5f, -1.0f, 0.0f, 0.25f}));
    // MaxClipPlanes is the count, so as an index it is one past the last. The log shows it as 6,
    // which makes 0 to 5 the valid planes.
    EXPECT_EQ(PlatformResultInvalidCall,
              device->SetClipPlane(PlatformGraphicsStateBlock::MaxClipPlanes, {1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ((std::array<float, 4>{0.5f, -1.0f, 0.0f, 0.25f}), device->GetClipPlane(0));
    // A plane that was not set reads as four zeros.
    EXPECT_EQ((std::array<float, 4>{}), device->GetClipPlane(1));
    EXPECT_EQ((Texts{"SetClipPlane 0 0.5 -1 0 0.25", "SetClipPlane 6 1 0 0 0"}), device->GetCallLog().GetTexts());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldShowAFurtherSwapChainOfTheOtherWindowsSizeThroughItsOwnPresent)
{
    PlatformHeadlessWindow other;
    PlatformWindowParams otherParams;
    otherParams.width = 20;
    otherParams.height = 10;
    ASSERT_TRUE(other.Create(otherParams));
    PlatformPresentParams params;
    // Leaves the colour format and the size open. The creation fills the caller's parameters with
    // what it chose: the other window's 20 by 10 and A8R8G8B8.
    params.backBufferFormat = PlatformFormat::Unknown;
    std::shared_ptr<PlatformGraphicsSwapChain> chain;
    ASSERT_EQ(PlatformResultOk, device->CreateAdditionalSwapChain(other, params, chain));
    EXPECT_EQ(20u, params.backBufferWidth);
    EXPECT_EQ(10u, params.backBufferHeight);
    EXPECT_EQ(PlatformFormat::A8R8G8B8, params.backBufferFormat);
    EXPECT_EQ(PlatformFormat::Unknown, params.depthStencilFormat);
    EXPECT_TRUE(params.windowed);

    // The chain has no drawing calls of its own here: the device draws into its back buffer by
    // taking it as target 0.
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, chain->GetBackBuffer()));
    ASSERT_EQ(PlatformResultOk, device->SetDepthStencilSurface(nullptr));
    ASSERT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF102030u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, device->BeginScene());
    // The chain follows the scene of the device, so it cannot present while that one is open.
    EXPECT_EQ(PlatformResultInvalidCall, chain->Present());
    ASSERT_EQ(PlatformResultOk, device->EndScene());
    PlatformImage shown;
    ASSERT_EQ(PlatformResultOk, chain->GetFrontBufferData(shown));
    // The clear has reached the chain's back buffer but not its front buffer, which changes with
    // the chain's own Present.
    EXPECT_EQ((PlatformRGBA{0, 0, 0, 0}), shown.GetPixel(3, 3));
    ASSERT_EQ(PlatformResultOk, chain->Present());
    ASSERT_EQ(PlatformResultOk, chain->GetFrontBufferData(shown));
    ASSERT_EQ(20u, shown.GetWidth());
    EXPECT_EQ((PlatformRGBA{0x10, 0x20, 0x30, 0xFF}), shown.GetPixel(19, 9));
    // The device's own frame is not what the chain showed.
    PlatformImage front;
    // The device itself has not presented, so its front buffer still reads as 0 after the chain
    // was shown.
    ASSERT_EQ(PlatformResultOk, device->GetFrontBufferData(front));
    EXPECT_EQ((PlatformRGBA{0, 0, 0, 0}), front.GetPixel(3, 3));

    // A lost device stops the presents of its chains too. With the level back at Ok, the last
    // failure below can only come from the device being gone.
    device->SetCooperativeLevel(Level::Lost);
    EXPECT_EQ(PlatformResultDeviceLost, chain->Present());
    device->SetCooperativeLevel(Level::Ok);
    // The chain may outlive its device and then answers DeviceLost, so a caller holding one gets
    // an error result and not a crash.
    device.reset();
    EXPECT_EQ(PlatformResultDeviceLost, chain->Present());
}

TEST_F(PlatformHeadlessGraphicsDeviceTest, ShouldRefuseAFurtherSwapChainForItsOwnOrAWindowWithoutPixels)
{
    PlatformPresentParams params;
    std::shared_ptr<PlatformGraphicsSwapChain> chain;
    // The window the device was made on already has the device's own back buffer, so a further
    // chain for it is refused.
    EXPECT_EQ(PlatformResultInvalidCall, device->CreateAdditionalSwapChain(window, params, chain));
    // Create was not called on this window, so it has no client size from which a back buffer
    // could be made.
    PlatformHeadlessWindow unmade;
    EXPECT_EQ(PlatformResultInvalidCall, device->CreateAdditionalSwapChain(unmade, params, chain));
    EXPECT_EQ(nullptr, chain);
    // The last attempt uses a valid second window, so the forced code is the one reason for the
    // failure. The chain pointer stays null here as well.
    device->ForceResult(PlatformGraphicsCall::CreateAdditionalSwapChain, PlatformResultOutOfVideoMemory);
    PlatformHeadlessWindow other;
    PlatformWindowParams otherParams;
    ASSERT_TRUE(other.Create(otherParams));
    EXPECT_EQ(PlatformResultOutOfVideoMemory, device->CreateAdditionalSwapChain(other, params, chain));
    EXPECT_EQ(nullptr, chain);
}
