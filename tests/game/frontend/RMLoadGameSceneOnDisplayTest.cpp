// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample's load-game scene drawn through the OpenGL device with the sample's GUI
// shader shows, read back, nothing where the screenshot goes until a saved game is chosen, then that
// saved game's thumbnail over the screenshot's rectangle and not beside it.
#include "game/frontend/RMLoadGameScene.h"

#include "game/RMLoadingTestSupport.h"
#include "game/frontend/RMFrontEndLayouts.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/ImageFiles.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
constexpr int32_t Width = 128;
constexpr int32_t Height = 96;
constexpr float Aspect = static_cast<float>(Width) / static_cast<float>(Height);

// A point of the scene's layout (screen heights) as a pixel.
uint32_t Pixel(float units)
{
    // The cast drops the fraction: 0.26 gives 24.96 and so pixel 24. The sample points therefore
    // keep some distance from the edges of the rectangle, where a rounding step could change the
    // result.
    return static_cast<uint32_t>(units * Height);
}

// The sample's load-game scene, made headless but for its screenshot sprite, full-screen on a
// 128 x 96 window, over a saved-games folder of one saved game whose thumbnail is green.
class RMLoadGameSceneOnDisplay : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so m_scene is not touched while
        // it is still null.
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        // Mesa reads this variable when it picks its driver, so it has to be set before Create
        // makes the device.
        m_environment.Set("GALLIUM_DRIVER", "softpipe");
        auto* display = new VX5Display(App());
        App()->SetDisplay(display);
        display->Create(std::make_unique<PlatformSDLWindow>(), Width, Height, 0, 0, false);
        // A headless device draws no pixels to read back, so the set-up stops here if that is what
        // the display made.
        ASSERT_NE(nullptr, display->GetDevice());
        ASSERT_FALSE(display->GetDevice()->IsHeadless());
        auto* resources = new VX5ResourceManager();
        App()->SetResourceManager(resources);
        resources->Init(App());
        App()->SetShaderManager(new VX5ShaderManager(App()));
        // The qualified name calls the base class's Init itself, without virtual dispatch to an
        // override in a derived app class.
        ASSERT_EQ(1u, App()->VX5App::Init());
        App()->RegisterShaderParams();
        ASSERT_TRUE(App()->GetShaderManager()->RegisterBuiltInParams(App()));
        resources->CreateSharedVB(256 * 1024);
        resources->CreateSharedIB(16 * 1024);

        const auto shaders = SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders";
        // The shader is copied unchanged from the sample, while the two layouts below are written
        // in their headless form, with the savedgamescreenshot sprite as the one exception.
        m_folder.Write("resources/shaders/GUIBasic.shd", ReadWholeFile(shaders / "GUIBasic.shd"));
        m_folder.Write("resources/entities/gui/scenes/load game scene.xnt",
                       RMHeadlessFrontEndLayout("scenes/load game scene.xnt", {"savedgamescreenshot"}));
        m_folder.Write("resources/entities/gui/gui elements/scroll bars.xnt",
                       RMHeadlessFrontEndLayout("gui elements/scroll bars.xnt", {}));
        for (const wchar_t* file : {L"resources\\entities\\gui\\gui elements\\scroll bars.xnt",
                                    L"resources\\entities\\gui\\scenes\\load game scene.xnt"})
            App()->GetEntityManager()->LoadEntityFile(VX5FileReference(file));
        // The saved game is on disk before the scene is made, so it is there whenever the scene
        // reads the folder.
        WriteSavedGame();

        VX5EntityBase* made = App()->GetEntityManager()->AddEntity(
            {.className = "RMLoadGameScene", .typeName = "RMLoadGameScene"}, VX5EntityGUISceneType::ClassId);
        // The cast gives null both for a failed AddEntity and for an entity of another class, so
        // the one check below covers the two cases.
        m_scene = dynamic_cast<RMLoadGameScene*>(made);
        ASSERT_NE(nullptr, m_scene);
        m_scene->SetSize(Aspect, 1.0f);
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(m_scene, std::string(), 0.0f));
        // Past the fade-in.
        for (int frame = 0; frame < 70; ++frame)
            App()->GetRootWindow()->Think(16.0f);
    }
    // Writes one complete file: the header with its texts and thumbnail, then a minimal scenario
    // element. The stream closes when the method returns, so the content is flushed before the
    // scene can look for it.
    void WriteSavedGame() const
    {
        const std::filesystem::path folder(VX5ToNarrow(App()->GetFileManager()->GetSavedGamesFolder()));
        std::filesystem::create_directories(folder);
        VX5SavedGame header;
        header.SetText(2, L"green");
        header.SetText(3, L"Casual");
        // Each texel has the same green, so a sample inside the rectangle doesn't depend on
        // filtering or scaling, and the test checks just where the picture lands.
        header.SetThumbnail(MakePNGFile(MakeSolidTexels(8, 8, 0, 200, 0, 255)));
        std::ofstream out(folder / "green.QuendralSaveGame", std::ios::binary);
        header.Write(out);
        out << "<scenario/>";
    }
    // Runs one more frame of Think, so that a choice made just before can take effect, then draws
    // and reads the back buffer. The EXPECT checks record a failure without leaving the method, so
    // an image is returned in either case.
    PlatformImage Draw() const
    {
        PlatformGraphicsDevice& device = *App()->GetDisplay()->GetDevice();
        App()->GetRootWindow()->Think(16.0f);
        EXPECT_EQ(PlatformResultOk, device.BeginScene());
        // The clear to opaque black is what the test later recognises as "nothing drawn here".
        EXPECT_EQ(PlatformResultOk, device.Clear(PlatformClearTarget, 0xFF000000u, 1.0f, 0));
        App()->GetRootWindow()->Draw();
        EXPECT_EQ(PlatformResultOk, device.EndScene());
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, device.ReadSurface(device.GetBackBuffer(), image));
        return image;
    }
    // Hands the scene the link event directly instead of clicking. It takes the first link of the
    // list, which is enough for a folder with one saved game, and checks its filename first. A
    // failed ASSERT leaves only this method, not the test that called it.
    void Choose(const wchar_t* name) const
    {
        VX5EntityGUIPageLayout& files = *m_scene->FindPageLayout("Files", true);
        const VX5XMLTree* row = files.GetDocument().FindChild(L"a", true);
        ASSERT_NE(nullptr, row);
        ASSERT_EQ(std::wstring(name), *row->GetAttribute(L"filename")->GetText());
        m_scene->OnFileLink({&files, row});
    }

    ScopedSampleGameStrings m_strings;
    RMLoadGameScene* m_scene = nullptr;
};

TEST_F(RMLoadGameSceneOnDisplay, ShouldShowTheChosenSavedGamesThumbnailOverTheScreenshotsRectangle)
{
    // The screenshot's rectangle in the sample layout: 0.47 right of the panel's left edge, 0.11
    // down, 0.3 on each side.
    const float left = (Aspect - 0.9f) / 2.0f + 0.47f;
    // With Aspect 4/3, left is about 0.687, so the rectangle spans roughly pixels 66 to 94 across
    // and 11 to 39 down. Its centre is read at (80, 24), and the right-hand probe at column 100
    // lies clear of it.
    const uint32_t centreX = Pixel(left + 0.15f);
    const uint32_t centreY = Pixel(0.11f + 0.15f);
    const uint32_t besideX = Pixel(left - 0.02f);
    const uint32_t rightX = Pixel(left + 0.36f);

    const PlatformImage before = Draw();
    ExpectPixelNear(OpaqueRGB(0, 0, 0), before.GetPixel(centreX, centreY), "the screenshot before a choice");

    Choose(L"green");
    // Checked before drawing, so that a thumbnail which was never loaded is told apart from one
    // drawn in the wrong place.
    ASSERT_NE(nullptr, m_scene->GetScreenshotTexture());
    const PlatformImage after = Draw();
    ExpectPixelNear(OpaqueRGB(0, 200, 0), after.GetPixel(centreX, centreY), "the middle of the screenshot");
    ExpectPixelNear(OpaqueRGB(0, 200, 0), after.GetPixel(Pixel(left + 0.02f), Pixel(0.13f)), "near its top left corner");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), after.GetPixel(besideX, centreY), "beside the screenshot");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), after.GetPixel(rightX, centreY), "right of the screenshot");
}
} // namespace

// Counterpart of the fixture's skip: with a display the drawing tests run directly and this one
// skips, without one this test runs them under Xvfb. The filter names the other suite and doesn't
// match this test, so the inner run can't start itself again.
TEST(RMLoadGameSceneOnVirtualDisplay, ShouldPassTheLoadSceneDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the load scene drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The load scene is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMLoadGameSceneOnDisplay.*"));
}
