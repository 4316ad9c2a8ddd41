// WorldSceneOnDisplay: the sample campaign started on a real display and drawn by its world scene, for
// the tests that read the whole view back.
#pragma once

#include "game/RMScopedProcessWideTables.h"
#include "game/RMStartupFixture.h"
#include "game/app/RMApp.h"
#include "platform/PlatformGraphicsSystem.h"
#include "platform/PlatformImage.h"
#include "support/EntityTestSupport.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/types/VX5Vector3D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class RMEntityWorldScene;
class RMGame;
class VX5EntityMesh;

// The start-up steps of the tests' factory with the real graphics hardware and window, keeping the
// settings file's details.
class RealDisplayFactory : public RMRecordingFactory
{
public:
    std::unique_ptr<PlatformGraphicsSystem> CreateGraphicsHardware() override;
    void CreateDisplayWindow(VX5Display& display, int32_t width, int32_t height, int32_t x, int32_t y,
                             bool fullScreen) override;
    uint32_t VerifySettings(RMSettings& settings, const PlatformGraphicsSystem& hardware) override;
};

// A copy of the sample game started as the program starts it in a window of that size, its loading
// queue run until the game scene (a world scene under the root window) took over from the loading
// scene: the sample map and campaign are loaded. Empty (no application) when a step failed; failures
// tells which.
struct SampleGameOnDisplay
{
    SampleGameOnDisplay(int32_t width, int32_t height);
    ~SampleGameOnDisplay();

    RMScopedProcessWideTables processWideTables;
    TempFolder temp;
    ScopedEnvironment environment;
    ScopedLanguageTables languageTables;
    std::unique_ptr<ScopedCurrentFolder> currentFolder;
    RealDisplayFactory factory;
    std::unique_ptr<RMApp> application;
    RMEntityWorldScene* scene = nullptr;
    std::string failure;
};

/*
 The suite starts the sample game once, in a Width x Height window on Mesa's software rasteriser (the
 start and the loading take most of a minute under the sanitizer); each test begins from the
 settings file's details ("ShadowMap" on, the shadow volumes off), blend 0, empty object lists and no missiles. The
 camera looks at a point from a fixed pose; DrawFrames runs frames as the application does (think,
 the render-to-texture passes, the window tree's draw) and answers the last one read back. Without a
 display the tests skip: the virtual-display runner takes them.
*/
class WorldSceneOnDisplay : public testing::Test
{
protected:
    static constexpr int32_t Width = 160;
    static constexpr int32_t Height = 120;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static RMApp& App();
    static RMGame& Game();
    static RMEntityWorldScene& Scene();
    // The camera at position looking at target, the view's aspect, near plane 1.
    void PlaceCamera(const VX5Vector3D& position, const VX5Vector3D& target);
    // Where the camera puts the world point on the frame, in pixels from the top left.
    VX5Vector3D Project(const VX5Vector3D& point) const;
    // The world point of the ground at map (x, y).
    VX5Vector3D Ground(float x, float y) const;
    // Runs count frames, each the root window's think, then afterThink (to set the blend and add to
    // the render lists the think refilled), then the render-to-texture passes and the draw; answers
    // the last frame read back.
    PlatformImage DrawFrames(int count, const std::function<void()>& afterThink = {});

    // A box mesh from -extent to extent across and 0 to 2 extent high on the ground at map (x, y),
    // owned by the fixture.
    VX5EntityMesh* BoxAt(float x, float y, float extent);
    // The same box with normals and the shadow faces along its edges, which the shadow volumes need.
    VX5EntityMesh* ShadowBoxAt(float x, float y, float extent);
    // Files the mesh in the render list of that slot, drawn through its own Draw.
    static void File(uint32_t slot, VX5EntityMesh* mesh);

private:
    VX5EntityMesh* PlaceBox(VX5EntityObjectMeshType& type, float x, float y, float extent);

    static std::unique_ptr<SampleGameOnDisplay> s_game;

    VX5Vector3D m_cameraPosition;
    VX5Vector3D m_cameraTarget;
    std::unique_ptr<ParsedDefinition> m_boxDefinition;
    std::unique_ptr<VX5EntityObjectMeshType> m_boxType;
    std::unique_ptr<ParsedDefinition> m_shadowBoxDefinition;
    std::unique_ptr<VX5EntityObjectMeshType> m_shadowBoxType;
    std::vector<VX5EntityMesh*> m_meshes;
};

// The mean of red, green and blue over the window of radius pixels around the pixel point (clipped
// to the frame); -1 when none of it is on the frame.
float MeanBrightnessNear(const PlatformImage& frame, const VX5Vector3D& pixel, int32_t radius);
// The pixels of the window of radius pixels around the pixel point (clipped to the frame) whose red,
// green and blue are each within tolerance of the colour's.
int32_t CountColourNear(const PlatformImage& frame, const VX5Vector3D& pixel, int32_t radius,
                        const PlatformRGBA& colour, int32_t tolerance);
// The pixels of that window whose red, green or blue differs by more than tolerance from the same
// pixel of before, a frame of the same size; 0 when the sizes differ.
int32_t CountChangedNear(const PlatformImage& frame, const PlatformImage& before, const VX5Vector3D& pixel,
                         int32_t radius, int32_t tolerance);
