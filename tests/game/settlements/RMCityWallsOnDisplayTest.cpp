// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample game's wall, tower and gate meshes of a walled city of eight wall
// points, made when the city's render resources are made, filed by the city in the world scene's
// building slot and drawn by that slot from straight above in one flat colour.
#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "game/settlements/RMTurretTestSupport.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace
{
// The window shows map units 0 to 32 on both axes over its 160 x 160 pixels, y downwards: the
// wall's 0.5 are 2.5 pixels.
constexpr int32_t Size = 160;
constexpr float MapSpan = 32.0f;
// The city's anchor and the distance of its eight wall points from it.
constexpr float Centre = 16.0f;
constexpr float WallRadius = 11.0f;

constexpr RMMapPixels PixelOf{Size, MapSpan};

// Wall point k of the octagon, offset from the anchor; point 0 (the gate) lies to the east.
VX5Vector Offset(uint32_t k)
{
    const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
    return VX5Vector(WallRadius * std::cos(angle), WallRadius * std::sin(angle));
}

class RMCityWallsOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        // The building slot's file, as a flat shader of the test's: the meshes' shapes are read here.
        shader = LoadFlatShader("Buildings Bump.shd", 0.25f, 0.5f, 0.75f);
        ASSERT_NE(nullptr, shader);
        for (const char* file : {"city wall tall.xnt", "city wall tower.xnt", "city gate.xnt"})
        {
            VX5XMLTree definition;
            definition.LoadFile((SampleGameDir() / "Resources/Entities/meshes" / file).wstring());
            VX5EntitySpec spec;
            App()->GetEntityManager()->DefineTypeFromElement(definition, spec);
        }
        // A complete wall is manned by the sample turret.
        RMDefineSampleTurret(*App());
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        scene.reset(new RMShaderSlotScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        scene->SetShader(33, shader);

        city = std::make_unique<RMCity>(App());
        city->SetName(L"Korthen");
        city->SetPosition(VX5Vector(Centre, Centre));
        for (uint32_t k = 0; k < 8; ++k)
            city->wallPoints.push_back(RMCity::WallPoint{Offset(k).x, Offset(k).y, 0.0f, k == 0});
        city->ComputeRadius();
        city->CacheEntrances();
        city->viewState = 2;
        city->viewLevel = 1;
    }
    void TearDown() override
    {
        city.reset();
        scene.reset();
    }

    // The city at that wall level, its resources made for the building shader, filed and drawn.
    PlatformImage DrawWalls(float walls)
    {
        city->ResetRender();
        city->SetWalls(walls);
        EXPECT_TRUE(city->CacheRenderResources(shader));
        scene->ClearRenderLists();
        city->GetRenderObjects(*scene);
        return DrawFromAbove(MapSpan, [&] { scene->DrawCities(33, 0); });
    }
    // The bows of the city's turrets alone (filed in the animated meshes' slot), seen from straight
    // above through a window of span map units centred on the map point: the bow sits on its base
    // and tower, which the building shader's one colour would not tell apart from it.
    PlatformImage DrawBowsAround(const VX5Vector& centre, float span)
    {
        scene->ClearRenderLists();
        city->GetRenderObjects(*scene);
        // As DrawFromAbove, with the window's corner at centre less half the span.
        float viewProjection[16] = {};
        viewProjection[0 * 4 + 1] = -2.0f / span;
        viewProjection[2 * 4 + 0] = 2.0f / span;
        viewProjection[3 * 4 + 0] = -1.0f - 2.0f * (centre.x - span * 0.5f) / span;
        viewProjection[3 * 4 + 1] = 1.0f + 2.0f * (centre.y - span * 0.5f) / span;
        viewProjection[3 * 4 + 2] = 0.5f;
        viewProjection[3 * 4 + 3] = 1.0f;
        EXPECT_EQ(7u, scene->GetRenderList(RMHoldingSlot::Animated).GetCount()) << "a bow on each tower";
        return DrawThrough(viewProjection, [&] { scene->GetRenderList(RMHoldingSlot::Animated).Draw(shader); });
    }
    // The pixel of a map point relative to the anchor.
    PlatformRGBA At(const PlatformImage& frame, const VX5Vector& offset) const
    {
        return frame.GetPixel(PixelOf(Centre + offset.x), PixelOf(Centre + offset.y));
    }
    // The middle of the wall from point k to the next.
    static VX5Vector Middle(uint32_t k)
    {
        const VX5Vector a = Offset(k);
        const VX5Vector b = Offset((k + 1) % 8);
        return VX5Vector((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    }

    VX5Shader* shader = nullptr;
    std::unique_ptr<RMShaderSlotScene> scene;
    std::unique_ptr<RMCity> city;
};

// The colour the test's flat building shader draws in, (0.25, 0.5, 0.75).
const PlatformRGBA Stone = OpaqueRGB(64, 128, 191);
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

TEST_F(RMCityWallsOnDisplay, ShouldDrawTheWholeWallWithATowerAtEveryPointAndTheGate)
{
    const PlatformImage frame = DrawWalls(1.0f);
    // The wall, the seven towers, the gate and the turrets on the seven towers.
    EXPECT_EQ(16u, scene->GetRenderList(33).GetCount());
    for (uint32_t k = 0; k < 8; ++k)
    {
        ExpectPixelNear(Stone, At(frame, Offset(k)), "on wall point " + std::to_string(k));
        ExpectPixelNear(Stone, At(frame, Middle(k)), "on the wall after point " + std::to_string(k));
    }
    ExpectPixelNear(Black, At(frame, VX5Vector(0.0f, 0.0f)), "inside the walls");
    ExpectPixelNear(Black, frame.GetPixel(1, 1), "outside the walls");
}

TEST_F(RMCityWallsOnDisplay, ShouldDrawAboutHalfTheWallWhenHalfIsBuilt)
{
    const PlatformImage whole = DrawWalls(1.0f);
    const PlatformImage half = DrawWalls(0.5f);
    // Half of the eight stretches stand with the towers at their first points; point 4's tower
    // rises and a quarter unit of wall grows from it.
    for (uint32_t k = 0; k < 4; ++k)
        ExpectPixelNear(Stone, At(half, Middle(k)), "on built stretch " + std::to_string(k));
    for (uint32_t k = 5; k < 8; ++k)
    {
        ExpectPixelNear(Black, At(half, Middle(k)), "on unbuilt stretch " + std::to_string(k));
        ExpectPixelNear(Black, At(half, Offset(k)), "on unbuilt wall point " + std::to_string(k));
    }
    const double ratio = static_cast<double>(CountPixelsNear(half, Stone)) / CountPixelsNear(whole, Stone);
    EXPECT_GT(ratio, 0.35);
    EXPECT_LT(ratio, 0.65);
}

struct BowCase
{
    const char* name;
    // The target's direction from the turret, in map units (made unit length by the test).
    VX5Vector direction;
};

class RMCityTurretBowOnDisplay : public RMCityWallsOnDisplay, public testing::WithParamInterface<BowCase>
{
};

// The turret on the wall point north of the anchor (point 2) looks outwards at rest. A hostile
// unit stands 8 units off in the case's direction, level with the bow so that it does not tilt;
// once the turret has aimed and turned all the way, its bow (a beam 1.2 long and 0.16 wide)
// covers the line to the target and leaves the line across it dark. The diagonal cases tell a
// bow turned the wrong way round, which would lie along the other diagonal.
TEST_P(RMCityTurretBowOnDisplay, ShouldPointTheTurretsBowAtItsTarget)
{
    DrawWalls(1.0f);
    const VX5Vector tower(Centre + Offset(2).x, Centre + Offset(2).y);
    RMEntityTurret* turret = nullptr;
    for (const RMCity::TurretLink& link : city->turrets)
        if (RMEntityTurret* candidate = link.Get();
            candidate != nullptr && (candidate->position - tower).Length() < 0.5f)
            turret = candidate;
    ASSERT_NE(nullptr, turret) << "no turret on wall point 2";

    VX5Vector direction = GetParam().direction;
    direction.Normalize();
    RMBrigadeSceneParts parts(App(), 1.0f);
    RMBrigade& brigade = parts.MadeBrigade(turret->position + direction * 8.0f, {});
    RMEntityUnit& unit = parts.UnitOf(brigade, turret->position + direction * 8.0f, 0.0f);
    turret->UpdateTransform();
    unit.height = turret->GetBowMesh(0)->GetWorldMatrix().m[3][1];

    turret->target = unit.unitListLink;
    turret->retargetTimer = 0.0f;
    turret->inView = true;
    turret->AcquireTarget();
    ASSERT_EQ(&unit, turret->GetTarget());
    turret->Aim();
    turret->yaw = turret->targetYaw;
    turret->pitch = turret->targetPitch;
    turret->UpdateTransform();
    EXPECT_NEAR(0.0f, turret->pitch, 1e-4f);

    // 40 pixels a map unit around the turret.
    constexpr float Span = 4.0f;
    const PlatformImage frame = DrawBowsAround(turret->position, Span);
    const RMMapPixels pixel{Size, Span};
    const auto at = [&](const VX5Vector& offset) {
        return frame.GetPixel(pixel(Span * 0.5f + offset.x), pixel(Span * 0.5f + offset.y));
    };
    const VX5Vector across(-direction.y, direction.x);
    for (const float along : {0.45f, -0.45f})
    {
        ExpectPixelNear(Stone, at(direction * along), "on the bow, " + std::to_string(along) + " along the aim");
        ExpectPixelNear(Black, at(across * along), "beside the bow, " + std::to_string(along) + " across the aim");
    }
    parts.Destroy(brigade);
}

INSTANTIATE_TEST_SUITE_P(Targets, RMCityTurretBowOnDisplay,
                         testing::Values(BowCase{"Outwards", VX5Vector(0.0f, 1.0f)},
                                         BowCase{"AlongTheWall", VX5Vector(1.0f, 0.0f)},
                                         BowCase{"OutAndEast", VX5Vector(1.0f, 1.0f)},
                                         BowCase{"OutAndWest", VX5Vector(-1.0f, 1.0f)}),
                         [](const testing::TestParamInfo<BowCase>& info) { return std::string(info.param.name); });
} // namespace

TEST(RMCityWallsOnVirtualDisplay, ShouldPassTheCityWallDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the city wall drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "City walls are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMCityWallsOnDisplay.*:Targets/RMCityTurretBowOnDisplay.*"));
}
