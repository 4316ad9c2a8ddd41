// WorldSceneOnDisplay: the sample map loaded through the map step and drawn by the world scene.
#include "support/WorldSceneOnDisplay.h"

#include "game/scene/RMEntityWorldScene.h"
#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "platform/PlatformClock.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// Frames the sample game's loading takes at most, fades included.
constexpr int MaxLoadingFrames = 20000;

// A render-list callback that draws the mesh through its own draw sequence, its type's streams
// uploaded for the shader first as the drawing code does.
void DrawMeshObject(void*, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord&)
{
    if (mesh != nullptr && shader != nullptr && mesh->GetMeshType()->CacheShaderResources(false, shader))
        mesh->Draw(shader, -1);
}

// An object mesh of a unit cube from (-1, 0, -1) to (1, 2, 1): 8 corners, 12 faces.
std::string CubeDefinition()
{
    return "<entity><class>objectmesh</class><type>testbox</type><numfaces>12</numfaces>"
           "<indices type=\"short\" numvals=\"36\">"
           "0,1,2, 0,2,3, 4,6,5, 4,7,6, 0,4,5, 0,5,1, 1,5,6, 1,6,2, 2,6,7, 2,7,3, 3,7,4, 3,4,0</indices>"
           "<numvertices>8</numvertices>"
           "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"24\">"
           "-1,0,-1, 1,0,-1, 1,0,1, -1,0,1, -1,2,-1, 1,2,-1, 1,2,1, -1,2,1</vertexmap></entity>";
}
} // namespace

std::unique_ptr<PlatformGraphicsSystem> RealDisplayFactory::CreateGraphicsHardware()
{
    return RMAppFactory::CreateGraphicsHardware();
}

void RealDisplayFactory::CreateDisplayWindow(VX5Display& display, int32_t width, int32_t height, int32_t x, int32_t y,
                                             bool fullScreen)
{
    RMAppFactory::CreateDisplayWindow(display, width, height, x, y, fullScreen);
}

uint32_t RealDisplayFactory::VerifySettings(RMSettings& settings, const PlatformGraphicsSystem& hardware)
{
    // Mesa's software rasteriser reports no hardware device, for which the check lowers every detail to
    // the lowest: the tests draw at the details of the settings file, with the shader models the check
    // chose.
    RMSettings verified = settings;
    const uint32_t result = RMAppFactory::VerifySettings(verified, hardware);
    settings.vertexShader = verified.vertexShader;
    settings.pixelShader = verified.pixelShader;
    return result;
}

SampleGameOnDisplay::SampleGameOnDisplay(int32_t width, int32_t height)
{
    const std::filesystem::path game = temp.Path() / "game";
    std::filesystem::copy(SampleGameDir(), game, std::filesystem::copy_options::recursive);
    environment.Set("XDG_CONFIG_HOME", (temp.Path() / "config").string());
    environment.Set("XDG_DATA_HOME", (temp.Path() / "data").string());
    environment.Set("XDG_CACHE_HOME", (temp.Path() / "cache").string());
    // Mesa's software rasteriser without a code generator, whose frames the sanitizer cannot walk.
    environment.Set("GALLIUM_DRIVER", "softpipe");
    currentFolder = std::make_unique<ScopedCurrentFolder>(game);
    const std::filesystem::path settings =
        temp.Path() / "config" / "Ambervale Digital Arts" / "Quendral Tarvic of Korthen";
    std::filesystem::create_directories(settings);
    // The stand-in shader of the shadow volumes' darkening covers the whole view: the volumes are off.
    std::ofstream(settings / "Settings.xml")
        << "<?xml version=\"1.0\"?>\n<Settings><Resolution><x>" << width << "</x><y>" << height
        << "</y></Resolution><WindowPos><x>0</x><y>0</y></WindowPos><Windowed>true</Windowed>"
           "<TerrainShader>high</TerrainShader><CityShader>high</CityShader><ShadowMap>true</ShadowMap>"
           // A small shadow map keeps the software rasteriser's shadow passes short.
           "<ShadowMapSize>512</ShadowMapSize>"
           "<ShadowVolumes>false</ShadowVolumes></Settings>\n";
    try
    {
        application = std::make_unique<RMApp>(nullptr, &factory);
        application->PreInit();
        application->Init();
        RMGame& started = *application->GetGame();
        if (started.GetLoadingScene() == nullptr)
            failure = "the start-up queued no loading";
        // Each frame's think runs the next loading step; the last hands over to the game scene.
        PlatformFakeClock clock;
        if (failure.empty())
            started.GetLoadingScene()->SetClock(clock);
        for (int frame = 0; frame < MaxLoadingFrames && started.GetLoadingScene() != nullptr; ++frame)
            application->GetRootWindow()->Think(16.0f);
        if (failure.empty() && started.GetLoadingScene() != nullptr)
            failure = "the loading queue did not finish";
        scene = started.GetGameScene();
        if (failure.empty() && (scene == nullptr || started.GetTerrainEngine() == nullptr))
            failure = "the loading left no game scene or no terrain";
    }
    catch (const std::exception& error)
    {
        failure = std::string("the start failed: ") + error.what();
    }
    if (!failure.empty())
    {
        scene = nullptr;
        application.reset();
    }
}

SampleGameOnDisplay::~SampleGameOnDisplay()
{
    application.reset();
}

std::unique_ptr<SampleGameOnDisplay> WorldSceneOnDisplay::s_game;

void WorldSceneOnDisplay::SetUpTestSuite()
{
    if (HasDisplay())
        s_game = std::make_unique<SampleGameOnDisplay>(Width, Height);
}

void WorldSceneOnDisplay::TearDownTestSuite()
{
    s_game.reset();
}

void WorldSceneOnDisplay::SetUp()
{
    if (!HasDisplay())
        GTEST_SKIP() << "No display here; the virtual-display test runs these.";
    ASSERT_NE(nullptr, s_game);
    ASSERT_NE(nullptr, s_game->application) << s_game->failure;
    RMSettings& settings = App().GetSettings();
    settings.shadowMap = true;
    settings.shadowVolumes = false;
    m_boxDefinition = std::make_unique<ParsedDefinition>(ParseDefinition(&App(), CubeDefinition()));
    m_boxType = std::make_unique<VX5EntityObjectMeshType>(&App(), m_boxDefinition->definition);
    m_boxType->IncrementUseCount();
}

void WorldSceneOnDisplay::TearDown()
{
    if (s_game == nullptr || s_game->application == nullptr)
        return;
    // Nothing of this test stays in the lists the next test's frames draw.
    for (RenderList& list : Scene().GetRenderLists())
        list.Clear();
    Game().GetMissiles().clear();
    for (VX5EntityMesh* mesh : m_meshes)
        VX5EntityMesh::Destroy(mesh);
    m_meshes.clear();
    m_boxType.reset();
}

RMApp& WorldSceneOnDisplay::App()
{
    return *s_game->application;
}

RMGame& WorldSceneOnDisplay::Game()
{
    return *App().GetGame();
}

RMEntityWorldScene& WorldSceneOnDisplay::Scene()
{
    return *s_game->scene;
}

void WorldSceneOnDisplay::PlaceCamera(const VX5Vector3D& position, const VX5Vector3D& target)
{
    m_cameraPosition = position;
    m_cameraTarget = target;
    VX5Camera& camera = *Game().GetCamera();
    camera.SetAspectRatio(static_cast<float>(Width) / static_cast<float>(Height));
    camera.SetNearDistance(1.0f);
    camera.SetPosition(position);
    camera.LookAt(target.x, target.y, target.z);
    camera.Update();
}

VX5Vector3D WorldSceneOnDisplay::Project(const VX5Vector3D& point) const
{
    const VX5Camera& camera = *Game().GetCamera();
    VX5Vector3D pixel;
    VX5Matrix::ProjectArray(&pixel, &point, 1,
                            VX5Matrix::Viewport{0.0f, 0.0f, static_cast<float>(Width), static_cast<float>(Height), 0.0f,
                                                1.0f},
                            camera.GetProjectionMatrix(), camera.GetViewMatrix(), VX5Matrix::Identity());
    return pixel;
}

VX5Vector3D WorldSceneOnDisplay::Ground(float x, float y) const
{
    // Map (x, y) lies at world (y, height, x).
    return VX5Vector3D(y, Game().GetTerrainHeight(x, y, false), x);
}

PlatformImage WorldSceneOnDisplay::DrawFrames(int count, const std::function<void()>& afterThink)
{
    PlatformImage frame;
    for (int k = 0; k < count; ++k)
    {
        App().GetRootWindow()->Think(16.0f);
        // The strategy camera's think may have moved the camera: the pose stays the test's.
        PlaceCamera(m_cameraPosition, m_cameraTarget);
        if (afterThink)
            afterThink();
        App().GetRootWindow()->DrawTextures();
        frame = DrawAndReadBack(*App().GetDisplay()->GetDevice(), [&] { App().GetRootWindow()->Draw(); });
    }
    return frame;
}

VX5EntityMesh* WorldSceneOnDisplay::BoxAt(float x, float y, float extent)
{
    auto* mesh = static_cast<VX5EntityMesh*>(m_boxType->CreateEntity());
    m_meshes.push_back(mesh);
    const VX5Vector3D ground = Ground(x, y);
    mesh->SetWorldMatrix(VX5Matrix::Multiply(VX5Matrix::Scaling(extent, extent, extent),
                                             VX5Matrix::Translation(ground.x, ground.y, ground.z)));
    return mesh;
}

void WorldSceneOnDisplay::File(uint32_t slot, VX5EntityMesh* mesh)
{
    RenderObject object;
    object.callback = &DrawMeshObject;
    object.b = mesh;
    object.passMask = 0xFFFFFFFFu;
    Scene().GetRenderLists()[slot].Insert(object);
}

float MeanBrightnessNear(const PlatformImage& frame, const VX5Vector3D& pixel, int32_t radius)
{
    const int32_t cx = static_cast<int32_t>(pixel.x);
    const int32_t cy = static_cast<int32_t>(pixel.y);
    float sum = 0.0f;
    int32_t count = 0;
    for (int32_t y = std::max(0, cy - radius); y <= std::min<int32_t>(frame.GetHeight() - 1, cy + radius); ++y)
        for (int32_t x = std::max(0, cx - radius); x <= std::min<int32_t>(frame.GetWidth() - 1, cx + radius); ++x)
        {
            const PlatformRGBA colour = frame.GetPixel(x, y);
            sum += (static_cast<float>(colour.r) + static_cast<float>(colour.g) + static_cast<float>(colour.b)) / 3.0f;
            ++count;
        }
    return count == 0 ? -1.0f : sum / static_cast<float>(count);
}

int32_t CountColourNear(const PlatformImage& frame, const VX5Vector3D& pixel, int32_t radius,
                        const PlatformRGBA& colour, int32_t tolerance)
{
    // The window clipped to the frame.
    const int32_t left = std::max(0, static_cast<int32_t>(pixel.x) - radius);
    const int32_t top = std::max(0, static_cast<int32_t>(pixel.y) - radius);
    const int32_t right = std::min(static_cast<int32_t>(frame.GetWidth()), static_cast<int32_t>(pixel.x) + radius + 1);
    const int32_t bottom = std::min(static_cast<int32_t>(frame.GetHeight()), static_cast<int32_t>(pixel.y) + radius + 1);
    if (right <= left || bottom <= top)
        return 0;
    const PixelArea area{left, top, right - left, bottom - top};
    return CountPixelsIn(frame, area,
                         [&](const PlatformRGBA& candidate) { return IsPixelNear(candidate, colour, tolerance); });
}
