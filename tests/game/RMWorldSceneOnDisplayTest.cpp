// System test on a real display (directly when there is one, under a virtual display with Mesa's
// software rasteriser otherwise): the sample campaign's map drawn by the game's world scene after two
// frames and read back, each check at the place the camera projects a world point to. The ground's
// slopes turned to the sun are brighter than those turned away; a box filed in the building slot shows
// in its own colour where it stands; a javelin stuck over the hill shows along its shaft and not
// beyond its ends; a box's shadow volume darkens the ground on its side away from the sun and nowhere
// else; a box drawn into the shadow map as the units are darkens the ground the same way through the
// blurred shadow mask's overlay, at blend 0 only with "ShadowMap" on, and no more at blend 0.3.
#include "support/WorldSceneOnDisplay.h"

#include "game/app/RMApp.h"
#include "game/app/RMSettings.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/units/RMEntityMissile.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A hill of the sample map, its top about 5.6 above the plain.
constexpr float HillX = 806.0f;
constexpr float HillY = 582.0f;
// The building slot, and the colour of the test box there: its vertex colour, unshaded as it has no
// normals.
constexpr uint32_t BuildingSlot = 33;
// The slots of the shadow volumes' faces turned to the viewer and away from it.
constexpr uint32_t ShadowVolumeFrontSlot = 21;
constexpr uint32_t ShadowVolumeBackSlot = 22;
constexpr uint32_t SkinnedShadowVolumeSlot = 37;
// The slot whose objects the shadow map's pass draws: the units seen from the sun.
constexpr uint32_t UnitShadowMapSlot = 5;
const PlatformRGBA BuildingColour = OpaqueRGB(64, 128, 191);
// The sample javelin is 1.2 long; where it is drawn the view differs by more than this from the
// frame without it.
constexpr float JavelinLength = 1.2f;
constexpr int32_t ShaftContrast = 30;

class RMWorldSceneOnDisplay : public WorldSceneOnDisplay
{
protected:
    // The camera 30 above and 35 off the hill's top on the sun's side, looking at it.
    void LookAtTheHill()
    {
        const VX5Vector3D top = Ground(HillX, HillY);
        PlaceCamera(top + VX5Vector3D(-25.0f, 30.0f, -25.0f), top);
    }
    // Whether the pixel point lies in the view clear of the HUD's bands at the top and the bottom.
    static bool InOpenView(const VX5Vector3D& pixel)
    {
        return pixel.x >= 8.0f && pixel.x < Width - 8.0f && pixel.y >= Height * 0.25f && pixel.y < Height * 0.65f;
    }
    // The share of the sun the sample's ground shader gives the ground at map (x, y): the normal
    // from the heights around it against the light's direction, a quarter of ambient below it.
    float SunShare(float x, float y) const
    {
        const float step = 1.0f;
        const float hx = (Game().GetTerrainHeight(x + step, y, false) - Game().GetTerrainHeight(x - step, y, false)) /
                         (2.0f * step);
        const float hy = (Game().GetTerrainHeight(x, y + step, false) - Game().GetTerrainHeight(x, y - step, false)) /
                         (2.0f * step);
        // Map (x, y) is world (y, height, x): the ground's normal is (-hy, 1, -hx); the light's
        // direction points towards the sun.
        const VX5Vector3D light = Game().GetTerrainEngine()->GetLightVector(VX5TerrainEngine::LightDirection);
        const float facing = (-hy * light.x + light.y - hx * light.z) / std::sqrt(1.0f + hx * hx + hy * hy);
        return std::clamp(facing, 0.0f, 1.0f) * 0.75f + 0.25f;
    }

    // The box of the shadow tests, 3 across and 3 high, on the plain beside the hill.
    static constexpr float BoxExtent = 1.5f;
    static constexpr float BoxX = HillX - 30.0f;
    static constexpr float BoxY = HillY;
    // Points of the ground about the box as the shadows' light falls: just beyond the box's side,
    // half its shadow's length out (shaded), as far out on the sun's side, and beyond the box as seen
    // from the camera (both lit); the camera placed from the side and above, so that the box hides
    // none of them.
    struct ShadowPlaces
    {
        VX5Vector3D shaded;
        VX5Vector3D sunSide;
        VX5Vector3D aside;
    };
    ShadowPlaces LookAcrossTheBoxShadow()
    {
        // The shadows' light points towards the sun; on the ground the shadow reaches away from it.
        const VX5Vector3D sun = Scene().GetShadowLightDirection();
        const float across = std::hypot(sun.x, sun.z);
        EXPECT_GT(sun.y, 0.0f);
        EXPECT_GT(across, 0.0f);
        // Map x is world z and map y world x.
        const float awayX = -sun.z / across, awayY = -sun.x / across;
        const float reach = 2.0f * BoxExtent * across / sun.y;
        EXPECT_GT(reach, 1.0f) << "the shadow is too short to be seen";
        const float out = BoxExtent + 0.5f * reach;
        const VX5Vector3D centre = Ground(BoxX, BoxY);
        PlaceCamera(centre + VX5Vector3D(awayX * 14.0f, 12.0f, -awayY * 14.0f), centre);
        return ShadowPlaces{Ground(BoxX + awayX * out, BoxY + awayY * out),
                            Ground(BoxX - awayX * out, BoxY - awayY * out),
                            Ground(BoxX + awayY * 5.0f, BoxY - awayX * 5.0f)};
    }
    // The mean brightness of the frame about the point, which lies in the open view.
    float BrightnessAt(const PlatformImage& frame, const VX5Vector3D& point) const
    {
        const VX5Vector3D pixel = Project(point);
        EXPECT_TRUE(InOpenView(pixel)) << pixel.x << ", " << pixel.y;
        return MeanBrightnessNear(frame, pixel, 1);
    }
};

TEST_F(RMWorldSceneOnDisplay, ShouldShowTheSlopeTurnedToTheSunBrighterThanTheSlopeTurnedAway)
{
    App().GetSettings().shadowMap = false;
    LookAtTheHill();
    // Of the ground around the hill in the open view, the most and the least sunlit.
    float sunlitShare = -1.0f, shadedShare = 2.0f;
    VX5Vector3D sunlit, shaded;
    for (float x = HillX - 24.0f; x <= HillX + 24.0f; x += 2.0f)
        for (float y = HillY - 24.0f; y <= HillY + 24.0f; y += 2.0f)
        {
            const VX5Vector3D pixel = Project(Ground(x, y));
            if (!InOpenView(pixel))
                continue;
            const float share = SunShare(x, y);
            if (share > sunlitShare)
                sunlitShare = share, sunlit = pixel;
            if (share < shadedShare)
                shadedShare = share, shaded = pixel;
        }
    ASSERT_GT(sunlitShare - shadedShare, 0.1f) << "the hill shows no slope turned away from the sun";
    const PlatformImage frame = DrawFrames(2);
    const float bright = MeanBrightnessNear(frame, sunlit, 2);
    const float dark = MeanBrightnessNear(frame, shaded, 2);
    EXPECT_GT(dark, 8.0f) << "the slope turned away is drawn, in the ambient light";
    EXPECT_GT(bright, dark * (1.0f + 0.5f * (sunlitShare - shadedShare))) << "sunlit " << sunlitShare << " at "
                                                                           << sunlit.x << ", " << sunlit.y
                                                                           << "; shaded " << shadedShare << " at "
                                                                           << shaded.x << ", " << shaded.y;
}

TEST_F(RMWorldSceneOnDisplay, ShouldShowABoxFiledInTheBuildingSlotInItsColourWhereItStands)
{
    App().GetSettings().shadowMap = false;
    LookAtTheHill();
    VX5EntityMesh* box = BoxAt(HillX, HillY, 1.5f);
    const PlatformImage frame = DrawFrames(2, [&] { File(BuildingSlot, box); });
    const VX5Vector3D middle = Project(Ground(HillX, HillY) + VX5Vector3D(0.0f, 1.5f, 0.0f));
    ASSERT_TRUE(InOpenView(middle)) << middle.x << ", " << middle.y;
    const PlatformRGBA seen = frame.GetPixel(static_cast<uint32_t>(middle.x), static_cast<uint32_t>(middle.y));
    EXPECT_EQ(25, CountColourNear(frame, middle, 2, BuildingColour, 4))
        << "at " << middle.x << ", " << middle.y << ": " << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b);
    // Ten map units aside, where no box stands, the ground shows.
    for (const auto& [dx, dy] : {std::pair{10.0f, 0.0f}, std::pair{-10.0f, 0.0f}, std::pair{0.0f, 10.0f}})
    {
        const VX5Vector3D aside = Project(Ground(HillX + dx, HillY + dy));
        EXPECT_EQ(0, CountColourNear(frame, aside, 2, BuildingColour, 30)) << dx << ", " << dy;
    }
    // Without the box filed the place shows the ground.
    EXPECT_EQ(0, CountColourNear(DrawFrames(2), middle, 2, BuildingColour, 30));
}

TEST_F(RMWorldSceneOnDisplay, ShouldShowAJavelinStuckOverTheHillAlongItsShaft)
{
    App().GetSettings().shadowMap = false;
    // Stuck 0.3 above the hill's top, its shaft along map x (world z) from its position on.
    const VX5Vector3D top = Ground(HillX, HillY);
    const VX5Vector3D from(HillX, HillY, top.y + 0.3f);
    // The world point of the shaft at that share of its length.
    const auto along = [&](float share) { return VX5Vector3D(from.y, from.z, from.x + JavelinLength * share); };
    // Close by from the side and above: the shaft, 0.03 thick, is a few pixels wide across the view.
    PlaceCamera(along(0.5f) + VX5Vector3D(-1.6f, 1.4f, 0.0f), along(0.5f));
    const PlatformImage without = DrawFrames(2);
    VX5EntityBase* entity = App().GetEntityManager()->AddEntityFromSpec(
        VX5EntitySpec{.className = "missile", .typeName = "samplejavelin"}, VX5FourCC("MISL"));
    auto* javelin = dynamic_cast<RMEntityMissile*>(entity);
    ASSERT_NE(nullptr, javelin) << "the sample game has no javelin";
    javelin->listLink = Game().AddMissile(javelin);
    ASSERT_TRUE(javelin->Launch(from, nullptr, VX5Vector3D(HillX + 2.0f, HillY, from.z), 35.0f, RMEntityMissile::Contact));
    javelin->state = RMEntityMissile::Stuck;
    javelin->position = from;
    javelin->velocity = VX5Vector3D(1.0f, 0.0f, 0.0f);
    javelin->patch = Game().GetCellAt(VX5Vector(HillX, HillY));
    javelin->dirty = 1;
    ASSERT_NE(nullptr, javelin->patch);
    // The shaft, in the missile texture's browns, stands out from the sunlit ground behind it.
    const PlatformImage frame = DrawFrames(2);
    for (const float share : {0.2f, 0.5f, 0.8f})
    {
        const VX5Vector3D pixel = Project(along(share));
        ASSERT_TRUE(InOpenView(pixel)) << share << ": " << pixel.x << ", " << pixel.y;
        EXPECT_GT(CountChangedNear(frame, without, pixel, 2, ShaftContrast), 0) << "the shaft at " << share
                                                                                << " of its length";
    }
    for (const float share : {-0.15f, 1.15f})
        EXPECT_EQ(0, CountChangedNear(frame, without, Project(along(share)), 2, ShaftContrast)) << "nothing at " << share;
    Game().GetMissiles().clear();
    // With the javelin gone its place shows the ground again.
    EXPECT_EQ(0, CountChangedNear(DrawFrames(2), without, Project(along(0.5f)), 2, ShaftContrast));
}

// The terrain's lighting with a low sun in every season for as long as it lives, the map's own after.
class LowSun
{
public:
    explicit LowSun(VX5TerrainEngine& engine) : m_engine(engine)
    {
        for (uint32_t season = 0; season < VX5TerrainEngine::SeasonCount; ++season)
        {
            m_kept[season] = engine.GetLighting(season);
            VX5TerrainLightEntry low = m_kept[season];
            // Towards the sun, about 18 degrees up: the shadows' light stands at about 55 degrees.
            low.direction = VX5Vector4{-0.8f, 0.3f, -0.5f, 0.0f};
            engine.SetLighting(season, low);
        }
    }
    ~LowSun()
    {
        for (uint32_t season = 0; season < VX5TerrainEngine::SeasonCount; ++season)
            m_engine.SetLighting(season, m_kept[season]);
    }
    LowSun(const LowSun&) = delete;
    LowSun& operator=(const LowSun&) = delete;

private:
    VX5TerrainEngine& m_engine;
    VX5TerrainLightEntry m_kept[VX5TerrainEngine::SeasonCount];
};

TEST_F(RMWorldSceneOnDisplay, ShouldDarkenTheGroundInTheShadowVolumeOfABoxOnTheSideAwayFromTheSun)
{
    App().GetSettings().shadowMap = false;
    App().GetSettings().shadowVolumes = true;
    const LowSun lowSun(*Game().GetTerrainEngine());
    VX5EntityMesh* box = ShadowBoxAt(BoxX, BoxY, BoxExtent);
    const ShadowPlaces places = LookAcrossTheBoxShadow();
    const PlatformImage lit = DrawFrames(2, [&] { File(BuildingSlot, box); });
    // The volume of a building's faces in their two slots, and a skinned object's in its one.
    for (const std::vector<uint32_t>& slots :
         {std::vector<uint32_t>{ShadowVolumeFrontSlot, ShadowVolumeBackSlot}, std::vector<uint32_t>{SkinnedShadowVolumeSlot}})
    {
        SCOPED_TRACE(slots.size() == 1 ? "skinned" : "front and back");
        const PlatformImage shadowed = DrawFrames(2,
                                                  [&]
                                                  {
                                                      File(BuildingSlot, box);
                                                      for (uint32_t slot : slots)
                                                          File(slot, box);
                                                  });
        // The plane darkens by 0.4 where the volume's count is left other than 0.
        EXPECT_NEAR(0.6f * BrightnessAt(lit, places.shaded), BrightnessAt(shadowed, places.shaded), 6.0f)
            << "in the shadow";
        EXPECT_NEAR(BrightnessAt(lit, places.sunSide), BrightnessAt(shadowed, places.sunSide), 2.0f)
            << "on the sun's side";
        EXPECT_NEAR(BrightnessAt(lit, places.aside), BrightnessAt(shadowed, places.aside), 2.0f) << "aside";
    }
}

// When the shadow map's overlay darkens the ground.
struct ShadowMapCase
{
    const char* name;
    bool shadowMap;
    float blend;
    bool darkened;
};

// The cases share the suite's one start of the game, which takes most of a minute: a table in one test.
TEST_F(RMWorldSceneOnDisplay, ShouldDarkenTheGroundInTheShadowMapOfAUnitOnlyWithTheShadowMapBelowBlendAQuarter)
{
    const LowSun lowSun(*Game().GetTerrainEngine());
    // Drawn only into the shadow map, as a unit is: its shadow shows, not the box.
    VX5EntityMesh* box = BoxAt(BoxX, BoxY, BoxExtent);
    const ShadowPlaces places = LookAcrossTheBoxShadow();
    for (const ShadowMapCase& c : {ShadowMapCase{"ShadowMap on at blend 0", true, 0.0f, true},
                                   ShadowMapCase{"ShadowMap on at blend 0.3", true, 0.3f, false},
                                   ShadowMapCase{"ShadowMap off at blend 0", false, 0.0f, false}})
    {
        SCOPED_TRACE(c.name);
        App().GetSettings().shadowMap = c.shadowMap;
        const PlatformImage lit = DrawFrames(2, [&] { Scene().SetStrategyMapBlend(c.blend); });
        const PlatformImage shadowed = DrawFrames(2,
                                                  [&]
                                                  {
                                                      Scene().SetStrategyMapBlend(c.blend);
                                                      File(UnitShadowMapSlot, box);
                                                  });
        const float ground = BrightnessAt(lit, places.shaded);
        EXPECT_GT(ground, 8.0f) << "the lit ground shows";
        // The overlay darkens the view by 0.4 where the blurred mask is black.
        EXPECT_NEAR((c.darkened ? 0.6f : 1.0f) * ground, BrightnessAt(shadowed, places.shaded), c.darkened ? 6.0f : 2.0f)
            << "in the shadow";
        EXPECT_NEAR(BrightnessAt(lit, places.sunSide), BrightnessAt(shadowed, places.sunSide), 2.0f)
            << "on the sun's side";
        EXPECT_NEAR(BrightnessAt(lit, places.aside), BrightnessAt(shadowed, places.aside), 2.0f) << "aside";
    }
}
} // namespace

TEST(RMWorldSceneOnVirtualDisplay, ShouldPassTheWorldSceneReadBackTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the world scene's read-back tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The world scene is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMWorldSceneOnDisplay.*"));
}
