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
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5ShaderManager.h"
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
    if (mesh == nullptr || shader == nullptr || !mesh->GetMeshType()->CacheShaderResources(false, shader))
        return;
    // The tests' meshes are not turned: the light in their own space is the scene's.
    VX5App* application = mesh->GetMeshType()->GetApplication();
    VX5ShaderManager* manager = application != nullptr ? application->GetShaderManager() : nullptr;
    float* light = nullptr;
    if (manager != nullptr && manager->AccessVectorParam(VX5ShaderParamLightDir, light) && light != nullptr)
    {
        const float same[4] = {light[0], light[1], light[2], light[3]};
        manager->SetVectorParam(VX5ShaderParamObjLightDir, same);
    }
    // What a building sets for its draw (not hovered, not hidden, not burning; shown whole), and a
    // unit's opacity in the first value of Alpha.
    if (manager != nullptr)
    {
        const float tint[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const float alpha[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        manager->SetVectorParam(VX5ShaderParamTint, tint);
        manager->SetVectorParam(VX5ShaderParamAlpha, alpha);
    }
    mesh->Draw(shader, -1);
}

// An object mesh of a unit cube from (-1, 0, -1) to (1, 2, 1): 8 corners, 12 faces, in the colour
// (0.25, 0.5, 0.75) and without normals, so that the building shaders show it unshaded.
// The box's eight corners in 0xFF4080BF (opaque, red 64, green 128, blue 191).
std::string BoxColours()
{
    std::string colours;
    for (int corner = 0; corner < 8; ++corner)
        colours += (corner == 0 ? "" : ",") + std::to_string(0xFF4080BFu);
    return colours;
}

std::string CubeDefinition()
{
    return "<entity><class>objectmesh</class><type>testbox</type><numfaces>12</numfaces>"
           "<indices type=\"short\" numvals=\"36\">"
           "0,1,2, 0,2,3, 4,6,5, 4,7,6, 0,4,5, 0,5,1, 1,5,6, 1,6,2, 2,6,7, 2,7,3, 3,7,4, 3,4,0</indices>"
           "<numvertices>8</numvertices>"
           "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"24\">"
           "-1,0,-1, 1,0,-1, 1,0,1, -1,0,1, -1,2,-1, 1,2,-1, 1,2,1, -1,2,1</vertexmap>"
           "<vertexmap name=\"color\" usage=\"color\" dimensions=\"1\" type=\"uint\" numvals=\"8\">" +
           BoxColours() + "</vertexmap></entity>";
}

// An object mesh of the same cube ready to cast a shadow volume: each side its own four corners with
// the side's normal, and the 24 shadow faces, two along each of the 12 edges, that join the edge's
// copies on its two sides with the sides' winding, so the volume stays closed when the sides turned
// away from the light are pushed along it.
std::string ShadowCubeDefinition()
{
    // The sides by their corners (bit 0: x, bit 1: y, bit 2: z set), each wound the same way seen
    // from outside, and their normals.
    static constexpr int Sides[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    static constexpr float Normals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    std::string positions, normals, indices;
    const auto corner = [](int bits)
    {
        return std::to_string((bits & 1) != 0 ? 1 : -1) + "," + std::to_string((bits & 2) != 0 ? 2 : 0) + "," +
               std::to_string((bits & 4) != 0 ? 1 : -1);
    };
    const auto face = [&indices](int a, int b, int c)
    { indices += (indices.empty() ? "" : ",") + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c); };
    for (int side = 0; side < 6; ++side)
        for (int k = 0; k < 4; ++k)
        {
            positions += (positions.empty() ? "" : ", ") + corner(Sides[side][k]);
            normals += (normals.empty() ? "" : ", ") + std::to_string(Normals[side][0]) + "," +
                       std::to_string(Normals[side][1]) + "," + std::to_string(Normals[side][2]);
        }
    for (int side = 0; side < 6; ++side)
    {
        face(4 * side, 4 * side + 1, 4 * side + 2);
        face(4 * side, 4 * side + 2, 4 * side + 3);
    }
    // Each edge runs p -> q on one side and q -> p on the other; the strip between them runs against both.
    for (int one = 0; one < 6; ++one)
        for (int k = 0; k < 4; ++k)
        {
            const int p = Sides[one][k], q = Sides[one][(k + 1) % 4];
            for (int other = one + 1; other < 6; ++other)
                for (int j = 0; j < 4; ++j)
                    if (Sides[other][j] == q && Sides[other][(j + 1) % 4] == p)
                    {
                        const int oneP = 4 * one + k, oneQ = 4 * one + (k + 1) % 4;
                        const int otherQ = 4 * other + j, otherP = 4 * other + (j + 1) % 4;
                        face(oneQ, oneP, otherP);
                        face(oneQ, otherP, otherQ);
                    }
        }
    return "<entity><class>objectmesh</class><type>testshadowbox</type><numfaces>36</numfaces>"
           "<indices type=\"short\" numvals=\"108\">" +
           indices + "</indices><numvertices>24</numvertices><numshadowpolys>24</numshadowpolys>" +
           "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"72\">" +
           positions + "</vertexmap>" +
           "<vertexmap name=\"normal\" usage=\"normal\" dimensions=\"3\" type=\"float\" numvals=\"72\">" +
           normals + "</vertexmap></entity>";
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
    m_shadowBoxDefinition = std::make_unique<ParsedDefinition>(ParseDefinition(&App(), ShadowCubeDefinition()));
    m_shadowBoxType = std::make_unique<VX5EntityObjectMeshType>(&App(), m_shadowBoxDefinition->definition);
    m_shadowBoxType->IncrementUseCount();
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
    m_shadowBoxType.reset();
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
        PlatformGraphicsDevice& device = *App().GetDisplay()->GetDevice();
        frame = DrawAndReadBack(device,
                                [&]
                                {
                                    // The stencil starts each frame at 0, as the application's frame clear leaves it.
                                    EXPECT_EQ(PlatformResultOk, device.Clear(PlatformClearStencil, 0, 1.0f, 0));
                                    App().GetRootWindow()->Draw();
                                });
    }
    return frame;
}

VX5EntityMesh* WorldSceneOnDisplay::BoxAt(float x, float y, float extent)
{
    return PlaceBox(*m_boxType, x, y, extent);
}

VX5EntityMesh* WorldSceneOnDisplay::ShadowBoxAt(float x, float y, float extent)
{
    return PlaceBox(*m_shadowBoxType, x, y, extent);
}

VX5EntityMesh* WorldSceneOnDisplay::PlaceBox(VX5EntityObjectMeshType& type, float x, float y, float extent)
{
    auto* mesh = static_cast<VX5EntityMesh*>(type.CreateEntity());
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

namespace
{
// The window of radius pixels around the pixel point clipped to the frame; false when none of it
// is on the frame.
bool WindowNear(const PlatformImage& frame, const VX5Vector3D& pixel, int32_t radius, PixelArea& area)
{
    const int32_t left = std::max(0, static_cast<int32_t>(pixel.x) - radius);
    const int32_t top = std::max(0, static_cast<int32_t>(pixel.y) - radius);
    const int32_t right = std::min(static_cast<int32_t>(frame.GetWidth()), static_cast<int32_t>(pixel.x) + radius + 1);
    const int32_t bottom = std::min(static_cast<int32_t>(frame.GetHeight()), static_cast<int32_t>(pixel.y) + radius + 1);
    if (right <= left || bottom <= top)
        return false;
    area = PixelArea{left, top, right - left, bottom - top};
    return true;
}
} // namespace

int32_t CountColourNear(const PlatformImage& frame, const VX5Vector3D& pixel, int32_t radius,
                        const PlatformRGBA& colour, int32_t tolerance)
{
    PixelArea area{};
    if (!WindowNear(frame, pixel, radius, area))
        return 0;
    return CountPixelsIn(frame, area,
                         [&](const PlatformRGBA& candidate) { return IsPixelNear(candidate, colour, tolerance); });
}

int32_t CountChangedNear(const PlatformImage& frame, const PlatformImage& before, const VX5Vector3D& pixel,
                         int32_t radius, int32_t tolerance)
{
    PixelArea area{};
    if (!WindowNear(frame, pixel, radius, area) || before.GetWidth() != frame.GetWidth() ||
        before.GetHeight() != frame.GetHeight())
        return 0;
    int32_t changed = 0;
    for (int32_t y = area.top; y < area.top + area.height; ++y)
        for (int32_t x = area.left; x < area.left + area.width; ++x)
            if (!IsPixelNear(frame.GetPixel(x, y), before.GetPixel(x, y), tolerance))
                ++changed;
    return changed;
}
