// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample javelin in flight, drawn by the world scene's missile draw in one flat
// colour and read back from straight above at three moments of its arc: its shaft lies where the flight
// puts it and points along its velocity, and a javelin over a patch the terrain does not show is not drawn.
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMEntityMissile.h"
#include "game/units/RMEntityMissileType.h"
#include "game/world/RMWorldPatch.h"
#include "support/EntityTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// 4 map units over 200 pixels from straight above: 50 pixels a unit.
constexpr int32_t Size = 200;
constexpr float Span = 4.0f;
constexpr uint32_t MissileSlot = 38;
// The sample javelin is 1.2 long.
constexpr float Length = 1.2f;
// The colour the test's flat missile shader draws in, (0.50, 0.44, 0.35).
const PlatformRGBA Shaft = OpaqueRGB(128, 112, 89);

// The entity of that type in one of the sample game's definition files (a path below "Entities").
std::string SampleEntity(const std::string& file, const std::string& type)
{
    const std::string text = ReadWholeFile(SampleGameDir() / "Resources/Entities" / file);
    const size_t at = text.find("<type>" + type + "</type>");
    if (at == std::string::npos)
        return {};
    const size_t begin = text.rfind("<entity>", at);
    const size_t end = text.find("</entity>", at) + std::string("</entity>").size();
    return text.substr(begin, end - begin);
}

class RMEntityMissileOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        WriteFlatSlotShaders();
        // The missile slot's file, as a flat shader of the test's: where the shaft lies is read here.
        ASSERT_NE(nullptr, LoadFlatShader("Missiles.shd", 0.50f, 0.44f, 0.35f));
        scene = AddReadyWorldScene();
        ASSERT_NE(nullptr, scene);
        App()->RegisterPrototypes();
        for (const auto& [file, type] : {std::pair{"units/meshes.xnt", "javelinmesh"},
                                          std::pair{"units/units.xnt", "samplejavelin"}})
        {
            m_definitions.push_back(ParseDefinition(App(), SampleEntity(file, type)));
            ASSERT_NE(nullptr, m_definitions.back().definition) << type;
            App()->GetEntityManager()->CreateTypeFromNode(m_definitions.back().definition, false);
        }
        m_terrainPatch.SetVisible(true);
        m_patch.SetTerrainPatch(&m_terrainPatch);
    }
    // The missiles go before the types they were made of.
    void TearDown() override { Game().GetMissiles().clear(); }

    // A new sample javelin in the game's missile list over the shown patch.
    RMEntityMissile& Javelin()
    {
        VX5EntityBase* entity = App()->GetEntityManager()->AddEntityFromSpec(
            VX5EntitySpec{.className = "missile", .typeName = "samplejavelin"}, VX5FourCC("MISL"));
        auto* missile = dynamic_cast<RMEntityMissile*>(entity);
        EXPECT_NE(nullptr, missile);
        missile->listLink = Game().AddMissile(missile);
        missile->patch = &m_patch;
        return *missile;
    }
    PlatformImage Draw()
    {
        return DrawFromAbove(Span, [&] { scene->DrawMissiles(scene->GetShader(MissileSlot)); });
    }
    // The shaft's pixels in a 7 x 7 window around map point (x, y).
    static int32_t ShaftNear(const PlatformImage& frame, float x, float y)
    {
        const RMMapPixels pixels{Size, Span};
        return CountPixelsIn(frame, PixelArea{pixels(x) - 3, pixels(y) - 3, 7, 7},
                             [](const PlatformRGBA& pixel) { return IsPixelNear(pixel, Shaft, 3); });
    }

    void ShowPatch(bool shown) { m_terrainPatch.SetVisible(shown); }

    RMEntityWorldScene* scene = nullptr;

private:
    std::vector<ParsedDefinition> m_definitions;
    VX5EntityTerrainPatchType m_terrainType{nullptr, nullptr};
    VX5EntityTerrainPatch m_terrainPatch{&m_terrainType};
    RMWorldPatch m_patch;
};

// A moment of the flight: the fraction of the flight time, and what the javelin should show then.
struct FlightMoment
{
    float fraction;
    const char* name;
};

class RMEntityMissileOnDisplayFlight : public RMEntityMissileOnDisplay, public testing::WithParamInterface<FlightMoment>
{
};

TEST_P(RMEntityMissileOnDisplayFlight, ShouldShowTheShaftFromWhereTheFlightPutsItAlongItsVelocity)
{
    // Thrown across the map's diagonal from (0.6, 0.8) to (2.2, 2.0): ground direction (0.8, 0.6).
    RMEntityMissile& javelin = Javelin();
    const VX5Vector3D from(0.6f, 0.8f, 0.0f);
    ASSERT_TRUE(javelin.Launch(from, nullptr, VX5Vector3D(2.2f, 2.0f, 0.0f), 35.0f, RMEntityMissile::Contact));
    // The arc at the moment, as the flight steps put it: the height falls by half the gravity times t².
    const float t = GetParam().fraction * javelin.flightTime;
    const VX5Vector3D launched = javelin.velocity;
    javelin.position = VX5Vector3D(from.x + launched.x * t, from.y + launched.y * t,
                                   launched.z * t - 0.5f * RMEntityMissile::Gravity * t * t);
    javelin.velocity.z = launched.z - RMEntityMissile::Gravity * t;
    javelin.dirty = 1;
    const float ground = std::hypot(launched.x, launched.y);
    const float seen = Length * ground / std::hypot(ground, javelin.velocity.z);
    const float dx = 0.8f, dy = 0.6f;
    const auto along = [&](float share, float aside)
    { return std::pair{javelin.position.x + dx * seen * share - dy * aside, javelin.position.y + dy * seen * share + dx * aside}; };

    const PlatformImage frame = Draw();
    for (const float share : {0.1f, 0.5f, 0.9f})
    {
        const auto [x, y] = along(share, 0.0f);
        EXPECT_GT(ShaftNear(frame, x, y), 0) << GetParam().name << ": the shaft at " << share << " of its length";
    }
    for (const auto& [share, aside] : {std::pair{-0.3f, 0.0f}, std::pair{1.0f + 0.3f / seen, 0.0f},
                                       std::pair{0.5f, 0.25f}, std::pair{0.5f, -0.25f}})
    {
        const auto [x, y] = along(share, aside);
        EXPECT_EQ(0, ShaftNear(frame, x, y)) << GetParam().name << ": nothing at " << share << " along, " << aside
                                             << " aside";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, RMEntityMissileOnDisplayFlight,
                         testing::Values(FlightMoment{0.0f, "rising from the hand"}, FlightMoment{0.5f, "at the top"},
                                         FlightMoment{0.95f, "coming down"}));

// What the draw leaves out: a javelin over a patch the terrain does not show, and a stone that has hit.
struct LeftOutCase
{
    const char* name;
    bool patchShown;
    int32_t state;
    bool drawn;
};

class RMEntityMissileOnDisplayLeftOut : public RMEntityMissileOnDisplay, public testing::WithParamInterface<LeftOutCase>
{
};

TEST_P(RMEntityMissileOnDisplayLeftOut, ShouldDrawOnlyAShownMissileThatHasNotImpacted)
{
    const LeftOutCase& c = GetParam();
    RMEntityMissile& javelin = Javelin();
    ASSERT_TRUE(javelin.Launch(VX5Vector3D(1.0f, 2.0f, 0.0f), nullptr, VX5Vector3D(3.0f, 2.0f, 0.0f), 35.0f,
                               RMEntityMissile::Contact));
    javelin.state = c.state;
    ShowPatch(c.patchShown);
    const PlatformImage frame = Draw();
    EXPECT_EQ(c.drawn, CountPixelsNear(frame, Shaft, 3) > 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RMEntityMissileOnDisplayLeftOut,
                         testing::Values(LeftOutCase{"flying over a shown patch", true, RMEntityMissile::Flying, true},
                                         LeftOutCase{"stuck in the ground", true, RMEntityMissile::Stuck, true},
                                         LeftOutCase{"over a hidden patch", false, RMEntityMissile::Flying, false},
                                         LeftOutCase{"impacted", true, RMEntityMissile::Impacted, false}),
                         [](const testing::TestParamInfo<LeftOutCase>& info) { return std::to_string(info.index); });
} // namespace

TEST(RMEntityMissileOnVirtualDisplay, ShouldPassTheMissileDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the missile drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The missiles are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay(
        "Moments/RMEntityMissileOnDisplayFlight.*:Cases/RMEntityMissileOnDisplayLeftOut.*"));
}
