// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the strategy camera driven by real key, wheel and mouse input sent to its window by
// xdotool through the sample game's "controls.xml", over a terrain of two coloured halves drawn through the
// render camera the controller places; the border between the colours, found in the frame read back, lies
// where the controller's view-projection matrix puts it.
#include "game/camera/CameraLogic.h"

#include "game/app/RMApp.h"
#include "game/app/RMSettings.h"
#include "game/camera/CameraLogicActions.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformMessage.h"
#include "platform/PlatformWindow.h"
#include "support/DDSSamples.h"
#include "support/TempFolder.h"
#include "support/TerrainTestMap.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/3d/VX5TerrainTextureSlot.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int32_t Size = 160;
constexpr const char* Title = "Quendral camera";
// Each patch's halves meet along its middle, the first at map x = 40 (world z): red (slot 0) below,
// green and blue above.
constexpr float Border = 40.0f;
// The rows of the frame in which the border is looked for: the lower half of the view, where the
// ground is near.
constexpr int32_t Rows[] = {Size * 5 / 10, Size * 7 / 10, Size * 9 / 10};

enum class Half
{
    None,
    Red,
    Other,
};

Half HalfOf(const PlatformRGBA& pixel)
{
    const int32_t r = pixel.r;
    const int32_t gb = std::max<int32_t>(pixel.g, pixel.b);
    if (r > 60 && r > 2 * gb)
        return Half::Red;
    if (gb > 60 && gb > 2 * r)
        return Half::Other;
    return Half::None;
}

/*
 The map is 3 x 3 patches of 9 x 9 samples 10 apart (80 units a patch), flat, lit from straight
 above; the left half of every row of a patch's cells is layer 0 (red), the right half layer 1
 (green and blue). The focus may go from 0 to 160 on both axes; the view near map x = 40 shows
 only the first border. The world scene is the root window's focused child and owns the camera's
 input; the camera has the sample zoom path and looks down the map (heading (0, -1)), so map x
 runs to the right of the frame.
*/
class CameraLogicOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        App()->GetIdentity().windowTitle = VX5ToWide(Title);
        if (!OpenDisplayOrSkip(Size))
            return;
        ASSERT_FALSE(FindProgram("xdotool").empty()) << "The camera is driven with xdotool, which is missing.";
        // The world scene's own passes are not drawn here: each of its shaders is a flat pass, but for
        // the terrain's, which the engine draws with.
        for (const char* name : ShaderSlot::ChooseFiles(RMSettings()))
            if (name != nullptr)
                m_folder.Write(std::string("resources/shaders/") + name,
                               "<shader><method><pass><culling>none</culling></pass></method></shader>");
        m_folder.Write("resources/shaders/Terrain Blend Bump.shd",
                       ReadWholeFile(SampleGameDir() /
                                     "../packs/Resources/shaders.vxa/resources/shaders/Terrain Blend Bump.shd"));
        m_folder.Write("resources/images/terrain/terrainclr.dds", MakeDDS(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)));
        const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        for (uint32_t slot = 0; slot < 3; ++slot)
            m_folder.Write("slot" + std::to_string(slot) + ".dds", MakeDDS(2, 2, std::vector<uint32_t>(4, colours[slot])));
        m_folder.Write("resources/data/camera.xnt", ReadWholeFile(SampleGameDir() / "Resources/data/camera.xnt"));
        VX5XMLTree controls;
        controls.LoadFile((SampleGameDir() / "controls.xml").wstring());
        App()->GetInputManager().LoadSettings(controls);
        App()->GetSettings().mousePanStyle = RMSettings::MousePanStyle::Terrain;
        // The pointer is kept in the middle of the window; an edge pan would only blur the checks.
        App()->GetSettings().edgePanStyle = RMSettings::EdgePanStyle::Off;

        ASSERT_TRUE(Game().VX5Game::Prepare());
        MakeTerrain();
        if (HasFatalFailure())
            return;
        DefineType("RMWorldScene", "world");
        VX5EntityManager* entities = App()->GetEntityManager();
        m_scene = dynamic_cast<RMEntityWorldScene*>(
            entities->CreateFromType(entities->FindType({"RMWorldScene", "world"}, VX5FourCC("UNKN"))));
        ASSERT_NE(m_scene, nullptr);
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(m_scene, "world", 0.0f));
        App()->GetRootWindow()->SetFocusedChild(m_scene);
        Camera().BindInput(m_scene);
        Camera().LoadConfig();
        ASSERT_NE(Camera().GetZoomPath(), nullptr);
        FindAndFocusWindow();
    }
    void TearDown() override
    {
        if (Game().GetTerrainEngine() != nullptr)
            Camera().DeleteAllActions();
        m_map.reset();
    }

    CameraLogic& Camera() const { return Game().GetStrategyCamera(); }
    VX5Camera& RenderCamera() const { return *Game().GetCamera(); }

    void MakeTerrain()
    {
        auto engine = std::make_unique<VX5TerrainEngine>();
        TerrainTestMap::Options options;
        options.samples = 9;
        options.patchesU = 3;
        options.patchesV = 3;
        options.height = [](uint32_t, uint32_t) { return 0; };
        m_map = std::make_unique<TerrainTestMap>(App(), *engine, options);
        for (uint32_t slot = 0; slot < engine->GetTextureSlotCount(); ++slot)
        {
            VX5TerrainTextureSlot* record = engine->GetTextureSlot(slot);
            record->textureFile = "slot" + std::to_string(slot) + ".dds";
            record->texture = VX5ResourceHolder<VX5TextureResource>(
                App()->GetResourceManager()->GetTexture(record->textureFile, 0));
        }
        // Towards the sun, straight above: the ground is lit in its full colours.
        VX5TerrainLightEntry light;
        light.direction = VX5Vector4{0.0f, 1.0f, 0.0f, 0.0f};
        engine->SetLighting(0, light);
        ASSERT_TRUE(engine->Init(App()));
        engine->SetCamera(Game().GetCamera());
        Game().SetTerrainEngine(std::move(engine));
    }

    // The window by its title, given the input focus, and frames until the input manager sees it
    // active.
    void FindAndFocusWindow()
    {
        std::FILE* found = popen((std::string("xdotool search --sync --name '^") + Title + "$' 2>/dev/null").c_str(), "r");
        ASSERT_NE(found, nullptr);
        char line[64] = {};
        const bool read = std::fgets(line, sizeof line, found) != nullptr;
        pclose(found);
        ASSERT_TRUE(read) << "no window named " << Title;
        m_window = std::to_string(std::strtoul(line, nullptr, 10));
        App()->GetDisplay()->GetWindow()->Show(PlatformShowCommand::ShowNormal);
        Frames(10);
        Xdotool("windowfocus --sync " + m_window);
        for (int32_t frame = 0; frame < 100 && !App()->GetDisplay()->GetWindow()->IsActive(); ++frame)
            Frame(16.0f);
        ASSERT_TRUE(App()->GetDisplay()->GetWindow()->IsActive());
        // The pointer comes to the middle of the window and stays there between the moves.
        Frames(5);
    }

    static void Xdotool(const std::string& arguments)
    {
        ASSERT_EQ(0, std::system(("xdotool " + arguments).c_str())) << arguments;
    }

    // One frame of the game's think: the window's messages to the input manager, the cursor and
    // the input update, then the camera.
    void Frame(float milliseconds)
    {
        PlatformWindow& window = *App()->GetDisplay()->GetWindow();
        PlatformMessage message;
        while (window.HasMessage() && window.NextMessage(message))
            App()->GetInputManager().HandleWindowMessage(message);
        App()->GetInputManager().CheckWindowFocus();
        App()->GetCursorManager().BeginFrame(milliseconds);
        App()->GetInputManager().Update(milliseconds);
        App()->GetCursorManager().Think(milliseconds);
        Camera().Think(milliseconds);
    }
    void Frames(int32_t count)
    {
        for (int32_t frame = 0; frame < count; ++frame)
        {
            Frame(16.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    // Frames at the pace of the clock for that long.
    void FramesFor(std::chrono::milliseconds duration)
    {
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        while (std::chrono::steady_clock::now() - start < duration)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            const auto now = std::chrono::steady_clock::now();
            Frame(std::chrono::duration<float, std::milli>(now - last).count());
            last = now;
        }
    }
    // Frames until the slot is empty (at most two seconds of them).
    void FramesUntilEmpty(uint32_t slot)
    {
        for (int32_t frame = 0; frame < 125 && Camera().GetAction(slot) != nullptr; ++frame)
            Frame(16.0f);
        EXPECT_EQ(Camera().GetAction(slot), nullptr) << "the action of slot " << slot << " goes on";
    }

    // Draws the visible patches through the render camera as the world scene's terrain pass does
    // and answers the frame read back.
    PlatformImage DrawTerrain()
    {
        VX5TerrainEngine& engine = *Game().GetTerrainEngine();
        EXPECT_TRUE(engine.Think(16.0f));
        for (uint32_t slot = 0; slot < engine.GetVisibleCount(); ++slot)
        {
            VX5EntityTerrainPatch* patch = engine.GetVisiblePatch(slot);
            patch->BuildVertexStreams();
            EXPECT_TRUE(patch->CacheDeviceObjects(false, engine.GetDefaultShader()));
        }
        const VX5Matrix& viewProjection = RenderCamera().GetViewProjectionMatrix();
        VX5Matrix transposed;
        for (int32_t r = 0; r < 4; ++r)
            for (int32_t c = 0; c < 4; ++c)
                transposed.m[r][c] = viewProjection.m[c][r];
        VX5ShaderManager& shaders = *App()->GetShaderManager();
        shaders.SetMatrixParam(VX5ShaderParamWorldViewProjMat, &transposed.m[0][0]);
        const VX5Vector3D light = engine.GetLightVector(VX5TerrainEngine::LightDirection);
        const float lightDir[4] = {light.x, light.y, light.z, 0.0f};
        shaders.SetVectorParam(VX5ShaderParamLightDir, lightDir);
        PlatformGraphicsDevice& device = *App()->GetDisplay()->GetDevice();
        EXPECT_EQ(PlatformResultOk, device.SetRenderTarget(0, device.GetBackBuffer()));
        EXPECT_EQ(PlatformResultOk, device.Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
        EXPECT_EQ(PlatformResultOk, device.BeginScene());
        EXPECT_TRUE(engine.Draw(nullptr, 0));
        EXPECT_EQ(PlatformResultOk, device.EndScene());
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, device.ReadSurface(device.GetBackBuffer(), image));
        return image;
    }

    // The pixel (x across, y down) at which the view-projection matrix puts a world point.
    VX5Vector PixelOf(const VX5Vector3D& world) const
    {
        const VX5Vector3D ndc = VX5Matrix::TransformCoord(world, RenderCamera().GetViewProjectionMatrix());
        return VX5Vector((ndc.x + 1.0f) / 2.0f * Size, (1.0f - ndc.y) / 2.0f * Size);
    }
    // Where the matrix puts the border in a row: the line map x = 40 on the ground, through two
    // of its points ahead of the camera.
    float ExpectedBorder(int32_t row) const
    {
        const float x = RenderCamera().GetPosition().x;
        const VX5Vector near = PixelOf(VX5Vector3D(x - 4.0f, 0.0f, Border));
        const VX5Vector far = PixelOf(VX5Vector3D(x - 12.0f, 0.0f, Border));
        const float y = static_cast<float>(row) + 0.5f;
        return near.x + (y - near.y) * (far.x - near.x) / (far.y - near.y);
    }
    // The left edge of the first pixel of the green-blue half after the red one in the row.
    static std::optional<float> FoundBorder(const PlatformImage& frame, int32_t row)
    {
        Half previous = Half::None;
        for (int32_t x = 0; x < Size; ++x)
        {
            const Half half = HalfOf(frame.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(row)));
            if (half == Half::Other && previous == Half::Red)
                return static_cast<float>(x);
            if (half != Half::None)
                previous = half;
        }
        return std::nullopt;
    }
    // Expects the border within 3 pixels of where the matrix puts it in every row; answers where
    // it was found in the middle row.
    float ExpectBorderWhereTheMatrixPutsIt(const char* when)
    {
        const PlatformImage frame = DrawTerrain();
        float middle = -1.0f;
        for (int32_t row : Rows)
        {
            const std::optional<float> found = FoundBorder(frame, row);
            const float expected = ExpectedBorder(row);
            EXPECT_TRUE(found.has_value()) << when << ": no border in row " << row << " (expected at " << expected << ")";
            if (!found)
                continue;
            // The edge of the first pixel whose centre lies beyond the line.
            EXPECT_NEAR(*found, std::ceil(expected - 0.5f), 3.0f) << when << ", row " << row;
            if (row == Rows[1])
                middle = *found;
        }
        return middle;
    }
    // The half shown at the cursor manager's cursor.
    Half HalfUnderTheCursor(const PlatformImage& frame) const
    {
        const VX5Vector view = App()->GetCursorManager().GetCursorPosition();
        const auto x = static_cast<uint32_t>((view.x + 1.0f) / 2.0f * Size);
        const auto y = static_cast<uint32_t>((1.0f - view.y) / 2.0f * Size);
        return HalfOf(frame.GetPixel(std::min<uint32_t>(x, Size - 1), std::min<uint32_t>(y, Size - 1)));
    }
    void HoldKey(const char* key)
    {
        Xdotool("keydown --window " + m_window + " " + key);
        FramesFor(std::chrono::milliseconds(500));
        Xdotool("keyup --window " + m_window + " " + key);
        FramesUntilEmpty(CameraLogic::SlotPan);
    }

    std::unique_ptr<TerrainTestMap> m_map;
    RMEntityWorldScene* m_scene = nullptr;
    std::string m_window;
};

// The focus 2 units into the red half, at linear zoom 1 (the sample zoom path puts the camera
// about 8 behind and 6 above it): the border stands right of the middle of the frame.
TEST_F(CameraLogicOnDisplay, ShouldShowTheBorderWhereTheViewProjectionPutsItAsKeysPanTheMap)
{
    Camera().SetFocus(VX5Vector(Border - 2.0f, 80.0f));
    Camera().SetZoomLinear(1.0f);
    Frames(2);
    const float before = ExpectBorderWhereTheMatrixPutsIt("at the start");
    EXPECT_GT(before, Size / 2.0f);

    HoldKey("d");
    EXPECT_GT(Camera().GetFocus().x, Border - 2.0f) << "the view went right";
    const float right = ExpectBorderWhereTheMatrixPutsIt("after d");
    EXPECT_LT(right, before - 1.0f) << "the border moved left";

    HoldKey("a");
    const float back = ExpectBorderWhereTheMatrixPutsIt("after a");
    EXPECT_GT(back, right + 1.0f) << "the border moved back";
}

// Zooming in on a focus in the red half: the red half takes more of the frame.
TEST_F(CameraLogicOnDisplay, ShouldWidenTheHalfUnderTheFocusWhenTheWheelZoomsIn)
{
    Camera().SetFocus(VX5Vector(Border - 2.0f, 80.0f));
    Camera().SetZoomLinear(1.5f);
    Frames(2);
    const float before = ExpectBorderWhereTheMatrixPutsIt("at the start");
    for (int32_t notch = 0; notch < 3; ++notch)
    {
        Xdotool("click --window " + m_window + " 4");
        Frames(2);
    }
    FramesUntilEmpty(CameraLogic::SlotInertiaZoomRotate);
    EXPECT_LT(Camera().GetZoomLinear(), 1.5f) << "the wheel zoomed in";
    const float after = ExpectBorderWhereTheMatrixPutsIt("after the wheel");
    EXPECT_GT(after, before + 1.0f) << "the red half widened";
}

// A drag with the middle button from a red point beside the border, 30 pixels to the right in steps
// of 5: the ground follows the pointer, so the point stays under the cursor and the border moves
// right with it.
TEST_F(CameraLogicOnDisplay, ShouldKeepTheColourUnderTheCursorWhileTheMiddleButtonDragsTheMap)
{
    Camera().SetFocus(VX5Vector(Border - 1.0f, 80.0f));
    Camera().SetZoomLinear(1.0f);
    Frames(2);
    const float before = ExpectBorderWhereTheMatrixPutsIt("at the start");
    const float grabX = before - 12.0f;
    const auto grabY = static_cast<float>(Rows[1]);
    App()->GetCursorManager().SetPixelPosition(VX5Vector(grabX, grabY));
    ASSERT_EQ(HalfUnderTheCursor(DrawTerrain()), Half::Red);

    Xdotool("mousedown --window " + m_window + " 2");
    Frames(10);
    ASSERT_NE(Camera().GetAction(CameraLogic::SlotCursorPan), nullptr) << "the middle button starts the drag";
    for (int32_t step = 0; step < 6; ++step)
    {
        Xdotool("mousemove --window " + m_window + " " + std::to_string(Size / 2 + 5) + " " + std::to_string(Size / 2));
        Frames(2);
    }
    const PlatformImage dragged = DrawTerrain();
    EXPECT_EQ(HalfUnderTheCursor(dragged), Half::Red) << "the grabbed point stays under the cursor";
    Xdotool("mouseup --window " + m_window + " 2");
    FramesUntilEmpty(CameraLogic::SlotCursorPan);

    const float after = ExpectBorderWhereTheMatrixPutsIt("after the drag");
    EXPECT_GT(after, before + 15.0f) << "the border followed the pointer to the right";
    EXPECT_LT(after, before + 45.0f);
}
} // namespace

TEST(CameraLogicOnVirtualDisplay, ShouldPassTheCameraDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the camera display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The camera is drawn under Xvfb, which is missing.";
    ASSERT_FALSE(FindProgram("xdotool").empty()) << "The camera is driven with xdotool, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("CameraLogicOnDisplay.*"));
}
