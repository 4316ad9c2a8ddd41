// Tests of render textures and of the resource manager that makes them: creation, uses, drawing into them,
// flushes and device resets.
#include "vx5/Resources/VX5RenderTextureResource.h"

#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "support/TextureTestApplication.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
using Holder = VX5ResourceHolder<VX5RenderTextureResource>;

// Each test gets a new fixture and so its own application, device and resource manager. Ids,
// resource counts and forced results therefore never carry over from one test to the next.
class VX5RenderTextureResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // device and managers without checking for them.
        ASSERT_EQ(1u, app.Init());
        // Cleared after Init, so that the texts a test compares begin with its own first device
        // call.
        app.Device().GetCallLog().Clear();
    }
    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    // Makes a 32 by 16 texture with one level. PlatformFormat::Unknown as depth asks for no depth
    // surface, and a name that is not empty is taken as the path of a start image. The holder
    // comes back empty when that image cannot be loaded.
    Holder Make(PlatformFormat depth = PlatformFormat::D24S8, const std::string& name = std::string())
    {
        return Resources().CreateRenderTexture(32, 16, PlatformFormat::A8R8G8B8, depth, 1, name);
    }
    Texts Calls() { return app.Device().GetCallLog().GetTexts(); }

    HeadlessApplication app;
};
} // namespace

TEST_F(VX5RenderTextureResourceTest, ShouldBeMadeCachedWithOneUseAndTheNextId)
{
    // The order of these two calls matters: ids are given out in order of creation, and the call
    // log below lists the texture with a depth surface first.
    Holder first = Make();
    Holder second = Make(PlatformFormat::Unknown);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsCached());
    EXPECT_EQ(1, first->GetReferenceCount());
    EXPECT_EQ(VX5Resource::TypeRenderTexture, first->GetType());
    EXPECT_EQ(1u, first->GetId());
    EXPECT_EQ(2u, second->GetId());
    EXPECT_NE(nullptr, first->GetDepthStencilSurface());
    EXPECT_EQ(nullptr, second->GetDepthStencilSurface());
    EXPECT_EQ(0xFFFFFFFFu, first->GetClearColour());
    EXPECT_EQ(32u, first->GetTexture()->GetWidth());
    // The log writes formats as numbers: 21 is the A8R8G8B8 of Make and 75 is D24S8. The second
    // texture adds one call only, because it has no depth surface.
    EXPECT_EQ(
        (Texts{"CreateTexture 32x16 levels 1 usage 1 format 21", "CreateDepthStencilSurface 32x16 format 75",
               "CreateTexture 32x16 levels 1 usage 1 format 21"}),
        Calls());
    EXPECT_EQ(2u, Resources().GetResourceCount());
}

TEST_F(VX5RenderTextureResourceTest, ShouldCountUsesAndLetTheTextureGoWithTheLast)
{
    Holder held = Make();
    // A plain pointer is no use and does not raise the count. It lets the test look at the texture
    // after the last holder has gone.
    VX5RenderTextureResource* texture = held.Get();
    {
        // The copy adds a use, and its destructor at the end of the block takes that use back: 1,
        // 2, then 1 again.
        Holder copy = held;
        EXPECT_EQ(2, texture->GetReferenceCount());
    }
    EXPECT_EQ(1, texture->GetReferenceCount());
    EXPECT_TRUE(texture->IsCached());
    // Giving up the last use releases the device objects at once, but the resource object itself
    // lives on in the manager. That is why the reads through the plain pointer below are still
    // valid.
    held.Reset();
    EXPECT_EQ(0, texture->GetReferenceCount());
    EXPECT_FALSE(texture->IsCached());
    EXPECT_EQ(nullptr, texture->GetDepthStencilSurface());
    // Only the manager deletes, and only what nobody uses.
    Holder kept = Make();
    // The unused texture still counts beside the new one until the flush.
    EXPECT_EQ(2u, Resources().GetResourceCount());
    // Deletes the texture with no uses, so the plain pointer must not be read from here on.
    Resources().FlushResources();
    EXPECT_EQ(1u, Resources().GetResourceCount());
    EXPECT_TRUE(kept->IsCached());
}

namespace
{
struct RefusedCase
{
    // Becomes the end of the test's name, so it must be unique in the table and may hold only
    // letters, digits and underscores.
    const char* name;
    PlatformGraphicsCall call;
    const char* text;
};

// The sizes and format numbers in the texts are those of Make: 32, 16, 21 for the colour format
// and 75 for the depth format. In the second row the colour texture has already been made when the
// depth surface is refused.
const RefusedCase RefusedCases[] = {
    {"Texture", PlatformGraphicsCall::CreateTexture,
     "Error creating render texture. (Width: 32, Height: 16, Format: 21, Err: D3DERR_OUTOFVIDEOMEMORY)"},
    {"DepthSurface", PlatformGraphicsCall::CreateDepthStencilSurface,
     "Error creating depth stencil surface for render texture. (Width: 32, Height: 16, Format: 75, Err: "
     "D3DERR_OUTOFVIDEOMEMORY)"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside that of the fixture.
class VX5RenderTextureResourceRefused : public VX5RenderTextureResourceTest,
                                        public testing::WithParamInterface<RefusedCase>
{
};
} // namespace

TEST_P(VX5RenderTextureResourceRefused, ShouldThrowAndMakeNothingWhenTheDeviceRefuses)
{
    // A forced result stays in place until it is cleared, so it also meets any repeated try.
    app.Device().ForceResult(GetParam().call, PlatformResultOutOfVideoMemory);
    try
    {
        Make();
        ADD_FAILURE() << "The refusal was not thrown.";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(GetParam().text, error.what());
    }
    EXPECT_EQ(0u, Resources().GetResourceCount());
    // Nothing of a half-made texture stays in the device's memory.
    app.Device().SetCooperativeLevel(PlatformHeadlessGraphicsDevice::CooperativeLevel::NotReset);
    // The device cannot be reset while such a texture is still alive. Had the colour texture of
    // the second case been left behind, the level would stay NotReset.
    app.GetDisplay()->ResetDevice();
    EXPECT_EQ(PlatformHeadlessGraphicsDevice::CooperativeLevel::Ok, app.Device().GetCooperativeLevel());
}

INSTANTIATE_TEST_SUITE_P(Calls, VX5RenderTextureResourceRefused, testing::ValuesIn(RefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(VX5RenderTextureResourceTest, ShouldNotBeMadeWithAStartImageWhichCannotBeLoaded)
{
    // A missing image gives an empty holder, whereas a refusal by the device throws. In both cases
    // the manager keeps no resource.
    EXPECT_FALSE(Make(PlatformFormat::D24S8, "resources/images/start.png"));
    EXPECT_EQ(0u, Resources().GetResourceCount());
}

TEST_F(VX5RenderTextureResourceTest, ShouldStartWithTheImageFileOfItsPath)
{
    TempFolder folder;
    folder.Write("Start.png", MakePNG(2, 1, {0xFFFF0000u, 0xFF0000FFu}));
    // Found on the file system whatever the letter case and separators of the path.
    const std::string path = folder.Path().string() + "\\start.PNG";
    // The texture is larger than the 2 by 1 image, which shows whether the image is stretched or
    // copied as it is.
    Holder texture = Resources().CreateRenderTexture(4, 2, PlatformFormat::A8R8G8B8, PlatformFormat::Unknown, 1, path);
    ASSERT_TRUE(texture);
    const PlatformHeadlessSurface* level = app.Device().AsHeadless(texture->GetTexture()->GetSurfaceLevel(0));
    // The image lands unscaled in the top left corner: its two pixels fill (0, 0) and (1, 0), and
    // (2, 0) stays 0. Stretched over the width, its opaque colours would reach that texel too.
    EXPECT_EQ(0xFFFF0000u, level->GetTexel(0, 0));
    EXPECT_EQ(0xFF0000FFu, level->GetTexel(1, 0));
    EXPECT_EQ(0u, level->GetTexel(2, 0));
}

TEST(VX5ResourceManager, ShouldMakeNothingWithoutADevice)
{
    VX5ResourceManager resources;
    EXPECT_EQ(nullptr, VX5ResourceManager::GetDevice());
    // An application which was never initialised has no device, so the manager has an application
    // but still answers null for the device.
    VX5App app;
    resources.Init(&app);
    EXPECT_EQ(&resources, VX5ResourceManager::GetInstance());
    EXPECT_EQ(&app, resources.GetApplication());
    EXPECT_EQ(nullptr, VX5ResourceManager::GetDevice());
    EXPECT_FALSE(
        resources.CreateRenderTexture(8, 8, PlatformFormat::A8R8G8B8, PlatformFormat::Unknown, 1, ""));
    // The instance pointer is static and would outlast this test. ReleaseAll clears it while both
    // the manager and the application still exist.
    resources.ReleaseAll();
    EXPECT_EQ(nullptr, VX5ResourceManager::GetInstance());
}

TEST_F(VX5RenderTextureResourceTest, ShouldClearItselfAndOpenASceneAsTargetZero)
{
    Holder texture = Make();
    texture->SetClearColour(0xFF00FF00u);
    // Drops the creation calls, so that the list below starts with what Begin does.
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(texture->Begin(0));
    EXPECT_TRUE(app.Device().IsInScene());
    ASSERT_TRUE(texture->End());
    EXPECT_FALSE(app.Device().IsInScene());
    // Target and depth surface are set before the clear, so the clear reaches them and not the
    // screen's. Flags 7 stands for target, depth and stencil together. End puts back the 64 by 48
    // viewport before it closes the scene.
    EXPECT_EQ((Texts{"SetRenderTarget 0 texture 1 level 0", "SetDepthStencilSurface depth surface 1",
                     "Clear flags 7 colour FF00FF00 depth 1 stencil 0", "SetViewport 0 0 32x16 z 0 1",
                     "BeginScene", "SetViewport 0 0 64x48 z 0 1", "EndScene"}),
              Calls());
    PlatformHeadlessSurface* level = app.Device().AsHeadless(texture->GetTexture()->GetSurfaceLevel(0));
    // The last texel of 32 by 16 shows that the clear covered the whole texture.
    EXPECT_EQ(0xFF00FF00u, level->GetTexel(31, 15));
    // The caller sets the screen as render target again.
    EXPECT_EQ(texture->GetTexture()->GetSurfaceLevel(0), app.Device().GetRenderTarget(0));
}

TEST_F(VX5RenderTextureResourceTest, ShouldDrawAsAFurtherTargetWithoutASceneOfItsOwn)
{
    Holder texture = Make(PlatformFormat::Unknown);
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(texture->Begin(1));
    EXPECT_FALSE(app.Device().IsInScene());
    ASSERT_TRUE(texture->End());
    // Without a depth surface only the target is cleared, flags 1, in the default colour. End
    // empties slot 1 again, and no viewport or scene call is made.
    EXPECT_EQ((Texts{"SetRenderTarget 1 texture 1 level 0", "Clear flags 1 colour FFFFFFFF depth 1 stencil 0",
                     "SetRenderTarget 1 none"}),
              Calls());
    EXPECT_EQ(app.Device().GetAutoDepthStencilSurface(), app.Device().GetDepthStencilSurface());
}

TEST_F(VX5RenderTextureResourceTest, ShouldBeMadeAgainByTheNextBeginAfterADeviceReset)
{
    Holder texture = Make();
    app.Device().SetCooperativeLevel(PlatformHeadlessGraphicsDevice::CooperativeLevel::NotReset);
    app.GetDisplay()->ResetDevice();
    EXPECT_EQ(PlatformHeadlessGraphicsDevice::CooperativeLevel::Ok, app.Device().GetCooperativeLevel());
    // The holder still counts as a use, but the reset has taken the device objects away.
    EXPECT_FALSE(texture->IsCached());
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(texture->Begin(0));
    EXPECT_TRUE(texture->IsCached());
    // The texture has to exist before it can be set as target, so its creation comes first in the
    // log.
    EXPECT_EQ("CreateTexture 32x16 levels 1 usage 1 format 21", Calls().front());
    texture->End();
}

TEST_F(VX5RenderTextureResourceTest, ShouldNotBeginWhenItCannotBeTheTarget)
{
    Holder texture = Make();
    app.Device().ForceResult(PlatformGraphicsCall::SetRenderTarget, PlatformResultInvalidCall);
    EXPECT_FALSE(texture->Begin(0));
    EXPECT_FALSE(app.Device().IsInScene());
}

TEST_F(VX5RenderTextureResourceTest, ShouldDrawOverItsWholeSizeAndPutTheViewportBackAtTheEnd)
{
    Holder texture = Make();
    // Differs from the full screen and the full texture in each value, depth range included, so a
    // viewport put back to some default would be noticed.
    const PlatformViewport screen{4, 2, 20, 10, 0.25f, 0.75f};
    ASSERT_TRUE(PlatformSucceeded(app.Device().SetViewport(screen)));
    ASSERT_TRUE(texture->Begin(0));
    EXPECT_EQ((PlatformViewport{0, 0, 32, 16, 0.0f, 1.0f}), app.Device().GetViewport());
    ASSERT_TRUE(texture->End());
    EXPECT_EQ(screen, app.Device().GetViewport());
}

TEST_F(VX5RenderTextureResourceTest, ShouldLeaveTheViewportAsAFurtherTarget)
{
    Holder texture = Make(PlatformFormat::Unknown);
    const PlatformViewport screen{4, 2, 20, 10, 0.0f, 1.0f};
    ASSERT_TRUE(PlatformSucceeded(app.Device().SetViewport(screen)));
    ASSERT_TRUE(texture->Begin(1));
    // Only target 0 brings its own viewport; with a further target the caller's one stays in
    // force.
    EXPECT_EQ(screen, app.Device().GetViewport());
    ASSERT_TRUE(texture->End());
    EXPECT_EQ(screen, app.Device().GetViewport());
}

namespace
{
TEST_F(VX5RenderTextureResourceTest, ShouldTakeItselfOutOfTheTextureStagesBeforeItIsDrawnInto)
{
    Holder texture = Make();
    Holder other = Make();
    VX5ShaderManager& shaders = *app.GetShaderManager();
    // Bound in stages 0 and 3 with another texture between them, so stopping at the first match or
    // emptying each stage would both fail. A texture must not be read from while it is the render
    // target.
    ASSERT_TRUE(shaders.SetTexture(0, texture->GetTexture()));
    ASSERT_TRUE(shaders.SetTexture(1, other->GetTexture()));
    ASSERT_TRUE(shaders.SetTexture(3, texture->GetTexture()));
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(texture->Begin(0));
    const Texts calls = Calls();
    // Fatal, because the range of three calls taken below would run past the end of a shorter
    // list.
    ASSERT_LE(3u, calls.size());
    EXPECT_EQ((Texts{"SetTexture 0 none", "SetTexture 3 none", "SetRenderTarget 0 texture 1 level 0"}),
              Texts(calls.begin(), calls.begin() + 3));
    EXPECT_EQ(nullptr, app.Device().GetTexture(0));
    EXPECT_EQ(other->GetTexture(), app.Device().GetTexture(1)) << "another texture stays bound";
    EXPECT_EQ(nullptr, app.Device().GetTexture(3));
    ASSERT_TRUE(texture->End());
}

TEST_F(VX5RenderTextureResourceTest, ShouldNotBeginWhenItCannotBeTakenOutOfATextureStage)
{
    Holder texture = Make();
    ASSERT_TRUE(app.GetShaderManager()->SetTexture(2, texture->GetTexture()));
    // Forced only after the texture is bound, otherwise the binding itself would be refused and
    // there would be nothing to take out.
    app.Device().GetCallLog().Force(PlatformGraphicsCall::SetTexture, PlatformResultInvalidCall);
    EXPECT_FALSE(texture->Begin(0));
    EXPECT_FALSE(app.Device().IsInScene());
}
} // namespace
