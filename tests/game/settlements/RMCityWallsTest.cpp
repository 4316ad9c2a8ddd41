// Tests of a city's walls in the scene: the built and the growing wall by the wall level, the towers and
// gates standing up to the built point, the tower being raised, what the view makes of the city as it
// comes into view and leaves it, the shot origin and the wall level of a saved game.
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCityFixture.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMTurretTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float Tolerance = 1e-4f;

// Gives an empty string for a missing entity or one without a type, so that a mesh that was not
// made shows up as a failed comparison of names and not as a crash.
std::string TypeName(const VX5EntityBase* entity)
{
    return entity != nullptr && entity->GetType() != nullptr ? entity->GetType()->GetSpec().typeName : std::string();
}

/*
 The sample game's wall, tower and gate meshes are defined in the fixture's entity manager. The
 walled city stands at (5, 5) in the fixture's open region with four wall points on a square of
 side 2.5, so that its wall path is 10 long and each point's segment 2.5; the first point is a
 gate unless a test says otherwise.
*/
class RMCityWallsTest : public RMCityFixture
{
protected:
    RMCityWallsTest()
    {
        App()->RegisterPrototypes();
        for (const char* file : {"city wall tall.xnt", "city wall tower.xnt", "city gate.xnt"})
        {
            VX5XMLTree definition;
            definition.LoadFile((SampleGameDir() / "Resources/Entities/meshes" / file).wstring());
            VX5EntitySpec spec;
            App()->GetEntityManager()->DefineTypeFromElement(definition, spec);
        }
        // SetWallLevel throws when a whole wall finds no turret type, so tests that raise the wall
        // to 1.0 depend on this definition.
        RMDefineSampleTurret(*App());
    }

    // Gives back a city that is ready for a wall but shows none yet: the test sets the level with
    // SetWalls and then has SetWallLevel or CacheRenderResources raise the meshes.
    RMCity& Walled(bool gate = true)
    {
        RMCity& city = City(VX5Vector(5.0f, 5.0f));
        city.SetName(L"Korthen");
        city.SetRegion(m_region);
        // Offsets from the anchor, in path order: the points stand at (6.25, 3.75), (6.25, 6.25),
        // (3.75, 6.25) and (3.75, 3.75), at 0, 2.5, 5 and 7.5 along the path. The last segment,
        // 7.5 to 10, closes the ring back to the first point.
        city.wallPoints = {{1.25f, -1.25f, 0.0f, gate},
                           {1.25f, 1.25f, 0.0f, false},
                           {-1.25f, 1.25f, 0.0f, false},
                           {-1.25f, -1.25f, 0.0f, false}};
        city.ComputeRadius();
        // Has to follow the filling of the wall points and come before SetWallLevel, which refuses
        // to stand towers for a city that was not cached.
        city.CacheEntrances();
        return city;
    }
    // Counts the filled slots. The size of towerMeshes would not do, since the vector keeps a slot
    // for each wall point, empty where nothing stands.
    static uint32_t Standing(const RMCity& city)
    {
        uint32_t standing = 0;
        for (const auto& tower : city.towerMeshes)
            standing += tower != nullptr ? 1 : 0;
        return standing;
    }
};

// A wall level and what the city should show at it. fullEnd is compared only when fullWall is set,
// and the two growing ends and progress only when growingWall is; the other expectations are
// checked in each case.
struct WallLevelCase
{
    float walls;
    bool fullWall;
    float fullEnd;
    bool growingWall;
    float growingStart;
    float growingEnd;
    float progress;
    // Points the built length has reached, the gate included. At 0.6 the length of 6.0 has passed
    // the points at 0, 2.5 and 5, which makes 3.
    uint32_t towers;
    bool activeTower;
    // How far the built length has come along its segment, not rounded to quarters: 6.0 gives (6.0
    // - 5) / 2.5 = 0.4 and 6.1 gives 1.1 / 2.5 = 0.44. It is 0 when no tower is being raised.
    float activeProgress;
};

class RMCityWallLevels : public RMCityWallsTest, public testing::WithParamInterface<WallLevelCase>
{
};

// Raises a new city to the case's level in one step and compares the finished wall, the quarter
// unit growing at its end, the standing points and the tower in progress.
TEST_P(RMCityWallLevels, ShouldShowTheWallAndTowersUpToTheBuiltLength)
{
    const WallLevelCase& c = GetParam();
    RMCity& city = Walled();
    city.SetWalls(c.walls);
    city.SetWallLevel(true);

    // An assertion and not an expectation, because the block below dereferences the mesh; the same
    // holds for the growing wall.
    ASSERT_EQ(c.fullWall, city.fullWall != nullptr);
    if (c.fullWall)
    {
        EXPECT_EQ("WallWhiteTall", TypeName(city.fullWall.get()));
        // The mesh carries the whole path at any level, and its start and end choose the part that
        // is shown.
        EXPECT_NEAR(10.0f, city.fullWall->GetPathLength(), Tolerance);
        EXPECT_NEAR(0.0f, city.fullWall->GetStart(), Tolerance);
        EXPECT_NEAR(c.fullEnd, city.fullWall->GetEnd(), Tolerance);
    }
    ASSERT_EQ(c.growingWall, city.growingWall != nullptr);
    if (c.growingWall)
    {
        EXPECT_NEAR(c.growingStart, city.growingWall->GetStart(), Tolerance);
        EXPECT_NEAR(c.growingEnd, city.growingWall->GetEnd(), Tolerance);
        EXPECT_NEAR(c.progress, city.wallConstructionProgress, Tolerance);
    }
    // There is a slot for each wall point even at level 0, when nothing stands.
    ASSERT_EQ(4u, city.towerMeshes.size());
    EXPECT_EQ(c.towers, Standing(city));
    // Towers fill the slots from the gate onwards. Together with the count above, this also shows
    // that no slot past the built length is filled.
    for (uint32_t i = 0; i < c.towers; ++i)
        EXPECT_EQ(i == 0 ? "Gate01" : "WallTower02", TypeName(city.towerMeshes[i].get())) << "point " << i;
    EXPECT_EQ(c.activeTower, city.activeTower != nullptr);
    EXPECT_NEAR(c.activeProgress, city.activeTowerProgress, Tolerance);
    // The turret list has an entry for each point too, but below a whole wall the entries refer to
    // nothing.
    EXPECT_EQ(4u, city.turrets.size());
}

// With L = 10: walls 0.6 builds 6.0, in whole quarters 6.0, on the third segment (5 to 7.5);
// walls 0.61 builds 6.1: still 6.0 in quarters, with (6.1 mod 0.25) x 4 = 0.4 of the next.
INSTANTIATE_TEST_SUITE_P(Levels, RMCityWallLevels,
                         testing::Values(WallLevelCase{0.0f, false, 0.0f, false, 0.0f, 0.0f, 0.0f, 0, false, 0.0f},
                                         WallLevelCase{0.6f, true, 6.0f, true, 6.0f, 6.25f, 0.0f, 3, true, 0.4f},
                                         WallLevelCase{0.61f, true, 6.0f, true, 6.0f, 6.25f, 0.4f, 3, true, 0.44f},
                                         WallLevelCase{0.1f, true, 1.0f, true, 1.0f, 1.25f, 0.0f, 1, true, 0.4f},
                                         WallLevelCase{1.0f, true, 10.0f, false, 0.0f, 0.0f, 0.0f, 4, false, 0.0f}));

TEST_F(RMCityWallsTest, ShouldStandEachTowerAtItsWallPointsTransform)
{
    RMCity& city = Walled();
    city.SetWalls(1.0f);
    city.SetWallLevel(true);
    for (uint32_t i = 0; i < 4; ++i)
    {
        // The translation lies in the fourth row, so point 0, with offset (1.25, -1.25), is
        // expected at (3.75, 0, 6.25).
        const VX5Matrix& world = city.towerMeshes[i]->GetWorldMatrix();
        // The 3-D point of map (x, y) is (y, height, x).
        EXPECT_NEAR(5.0f + city.wallPoints[i].y, world.m[3][0], Tolerance) << "point " << i;
        EXPECT_NEAR(0.0f, world.m[3][1], Tolerance) << "point " << i;
        EXPECT_NEAR(5.0f + city.wallPoints[i].x, world.m[3][2], Tolerance) << "point " << i;
    }
}

TEST_F(RMCityWallsTest, ShouldTakeTheWallObjectsDownWhenTheWallsAreLowered)
{
    RMCity& city = Walled();
    city.SetWalls(1.0f);
    city.SetWallLevel(true);
    // The level drops on a city that already shows a whole wall, so the existing mesh has to end
    // at 3.0 and the last two points have to lose their towers.
    city.SetWalls(0.3f);
    city.SetWallLevel(false);
    EXPECT_NE(nullptr, city.fullWall);
    EXPECT_NE(nullptr, city.growingWall);
    EXPECT_NEAR(3.0f, city.fullWall->GetEnd(), Tolerance);
    // 3.0 lies on the second segment: two points stand.
    EXPECT_EQ(2u, Standing(city));

    // With nothing built the gate goes as well, although its point lies at distance 0 and stands
    // at a level as low as 0.1.
    city.SetWalls(0.0f);
    city.SetWallLevel(false);
    EXPECT_EQ(nullptr, city.fullWall);
    EXPECT_EQ(nullptr, city.growingWall);
    EXPECT_EQ(0u, Standing(city));
    EXPECT_EQ(nullptr, city.activeTower);
}

TEST_F(RMCityWallsTest, ShouldRefuseToStandTowersBeforeTheCityWasCached)
{
    // Has wall points, but CacheEntrances is left out on purpose, so there are no transforms to
    // stand the towers at.
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}});
    city.SetName(L"Korthen");
    city.SetWalls(1.0f);
    // Caught by hand to check the text, which names the city and the index of the refused tower;
    // it is 0 because the first point is tried first.
    try
    {
        city.SetWallLevel(true);
        FAIL() << "expected VX5Exception";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_NE(std::string::npos,
                  std::string(error.what()).find("Wall level set before city was cached. (Korthen, Tower: 0)"))
            << error.what();
    }
    // The wall made before the refusal stays; caching lets the next call finish the work.
    EXPECT_NE(nullptr, city.fullWall);
    city.CacheEntrances();
    city.SetWallLevel(true);
    EXPECT_EQ(3u, Standing(city));
}

TEST_F(RMCityWallsTest, ShouldLeaveACityWithoutWallPointsAlone)
{
    // CacheEntrances is not called here either, yet nothing is thrown: without wall points there
    // is no tower to refuse.
    RMCity& city = City();
    city.SetWalls(1.0f);
    city.SetWallLevel(true);
    EXPECT_EQ(nullptr, city.fullWall);
    EXPECT_TRUE(city.towerMeshes.empty());
    EXPECT_TRUE(city.turrets.empty());
}

TEST_F(RMCityWallsTest, ShouldMakeTheRenderResourcesOnce)
{
    RMCity& city = Walled();
    city.SetWalls(1.0f);
    // SetWallLevel is not called in this test. The wall and its towers stand because
    // CacheRenderResources raises them, and a null shader does not prevent that.
    EXPECT_TRUE(city.CacheRenderResources(nullptr));
    EXPECT_TRUE(city.cached);
    ASSERT_NE(nullptr, city.fullWall);
    EXPECT_EQ(4u, Standing(city));
    // Cached already: nothing is made again.
    city.fullWall.reset();
    // The mesh was removed by hand as a probe: had the second call made the resources again, it
    // would be back.
    EXPECT_TRUE(city.CacheRenderResources(nullptr));
    EXPECT_EQ(nullptr, city.fullWall);
}

TEST_F(RMCityWallsTest, ShouldDropTheResourcesOffTheThreeDViewAndPassTheViewToItsQuarters)
{
    RMCity& city = Walled();
    RMEntityBuilding& quarter = Residential(city, 2);
    RMEntityBuilding& market = TradeNode(city, false);
    // Differs from the city's 2, so that a view passed on to the trade node by mistake would show.
    // Only the residential quarter is expected to follow the city.
    market.viewState = 1;
    city.SetWalls(1.0f);
    city.CacheRenderResources(nullptr);
    // State 2 with level 1 is the 3-D view; level 2 further down is the strategy map.
    city.viewState = 2;
    city.viewLevel = 1;
    city.ReleaseResources();
    // Without a game scene there is no shader to make them with; what was made stays.
    EXPECT_TRUE(city.cached);
    EXPECT_EQ(2u, quarter.viewState);
    EXPECT_EQ(1u, quarter.viewLevel);
    EXPECT_EQ(1u, market.viewState);
    EXPECT_EQ(0u, market.viewLevel);

    // On the strategy map the wall objects go; the next 3-D view makes them again.
    city.viewLevel = 2;
    city.ReleaseResources();
    EXPECT_FALSE(city.cached);
    EXPECT_EQ(nullptr, city.fullWall);
    EXPECT_EQ(0u, Standing(city));
    EXPECT_EQ(2u, quarter.viewLevel);
    // This works because leaving the 3-D view cleared the cached flag; with it still set the call
    // would make nothing.
    city.CacheRenderResources(nullptr);
    EXPECT_NE(nullptr, city.fullWall);
    EXPECT_EQ(4u, Standing(city));
}

TEST_F(RMCityWallsTest, ShouldShootFromTheWallPointNearestTheTarget)
{
    RMCity& city = Walled();
    city.wallPoints[1].height = 1.0f;
    // Short of a whole wall no point is chosen, and the shot starts from the city's anchor at
    // height 0, although point 1 is raised.
    city.SetWalls(0.9f);
    const VX5Vector3D open = city.GetWallShotOrigin(VX5Vector(9.0f, 9.0f));
    EXPECT_NEAR(5.0f, open.x, Tolerance);
    EXPECT_NEAR(5.0f, open.y, Tolerance);
    EXPECT_NEAR(0.0f, open.z, Tolerance);

    city.SetWalls(1.0f);
    // Point 1 stands at (6.25, 6.25); the target lies straight north-east of it.
    const VX5Vector3D walled = city.GetWallShotOrigin(VX5Vector(9.25f, 10.25f));
    // From (6.25, 6.25) the target is (3, 4) away, a distance of 5, so its direction is (0.6,
    // 0.8). The shot starts 0.1 along it, and 0.6 above the point's height of 1.0.
    EXPECT_NEAR(6.25f + 0.1f * 0.6f, walled.x, Tolerance);
    EXPECT_NEAR(6.25f + 0.1f * 0.8f, walled.y, Tolerance);
    EXPECT_NEAR(1.6f, walled.z, Tolerance);
}

TEST_F(RMCityWallsTest, ShouldKeepTheWallLevelThroughASavedGameAtMostWhole)
{
    RMCity& city = Walled();
    city.SetWalls(0.5f);
    VX5XMLTree saved(L"city");
    city.Save(saved);
    city.SetWalls(0.0f);
    // Takes the wall objects down before loading, so that the growing wall found afterwards must
    // have been raised by Load itself.
    city.SetWallLevel(true);
    city.Load(saved);
    EXPECT_FLOAT_EQ(0.5f, city.GetWalls());
    EXPECT_NE(nullptr, city.growingWall);

    // A level above 1 can be set and saved, but comes back from the saved game as 1.0.
    city.SetWalls(1.7f);
    VX5XMLTree tooHigh(L"city");
    city.Save(tooHigh);
    city.SetWalls(0.0f);
    city.Load(tooHigh);
    EXPECT_FLOAT_EQ(1.0f, city.GetWalls());
    // The half-built wall of the first load ends at 5.0 and does not reach the point at 7.5, so
    // four standing points show that this load raised the wall.
    EXPECT_EQ(4u, Standing(city));
}

TEST_F(RMCityWallsTest, ShouldMeasureTheWallStrength)
{
    SetRule("constwall1defenseval", 3.0f);
    RMCity& city = Walled();
    city.SetWalls(0.5f);
    city.wallsdefensemult = 2.0f;
    // Half a wall times 30 times the city's own multiplier of 2 gives a strength of 30.
    EXPECT_FLOAT_EQ(0.5f * 30.0f * 2.0f, city.GetWallStrength());
}
// A city's state and the code its wall order should answer with. 0 allows the order, 25 means the
// walls stand whole, and 10 and 11 mean the pool is too small, for an own and for a captured city.
// At level 0.5 an empty pool is no obstacle: walls already begun may go on.
struct WallOrderCase
{
    float walls;
    bool captured;
    int32_t population;
    uint32_t code;
};

class RMCityWallOrders : public RMCityWallsTest, public testing::WithParamInterface<WallOrderCase>
{
};

TEST_P(RMCityWallOrders, ShouldRefuseToBuildWallsThatStandOrThatThePoolCannotMan)
{
    const WallOrderCase& c = GetParam();
    RMEntityFaction& holder = Faction("red", {});
    RMEntityFaction& owner = Faction("blue", {});
    RMCity& city = Walled();
    city.SetWalls(c.walls);
    city.SetPopulation(c.population);
    // A captured city keeps its owner in faction and names the holder in captorFaction, whereas
    // otherwise the holder is the faction itself.
    city.faction = static_cast<int32_t>(c.captured ? owner.GetIndex() : holder.GetIndex());
    if (c.captured)
        city.captorFaction = static_cast<int32_t>(holder.GetIndex());
    // The city is filed with its holder in both cases, and the population is set before the
    // recount, since the recount is what brings it into the pool the order is checked against.
    Game().AddObjectToFaction(holder.GetIndex(), &city);
    holder.RecountRecruits();
    EXPECT_EQ(c.code, city.GetCommandCodeA());
}

// The walls take 2 unit points of the pool that the city's population fills.
INSTANTIATE_TEST_SUITE_P(Orders, RMCityWallOrders,
                         testing::Values(WallOrderCase{1.0f, false, 0, 25}, WallOrderCase{0.5f, false, 0, 0},
                                         WallOrderCase{0.0f, false, 2, 0}, WallOrderCase{0.0f, false, 1, 10},
                                         WallOrderCase{0.0f, true, 2, 0}, WallOrderCase{0.0f, true, 1, 11}));
} // namespace

TEST_F(RMCityWallsTest, ShouldManEveryPointOfACompleteWallButTheGateWithAnArmedTurret)
{
    // Set before the wall is raised, so that the turrets are made with this range.
    SetRule("constcitycatapultrange", 60.0f);
    RMCity& city = Walled();
    city.SetWalls(1.0f);
    city.SetWallLevel(true);

    ASSERT_EQ(4u, city.turrets.size());
    // The gate keeps its slot in the list, empty, so that turret i always belongs to wall point i.
    EXPECT_EQ(nullptr, city.turrets[0].Get());
    EXPECT_EQ(3u, Game().GetTurrets().size());
    for (uint32_t i = 1; i < 4; ++i)
    {
        const RMEntityTurret* turret = city.turrets[i].Get();
        ASSERT_NE(nullptr, turret) << "point " << i;
        // The turret's map position swaps the axes of the 3-D transform back: map x is the third
        // component, map y the first, and the height the second.
        const VX5Matrix& tower = city.towerTransforms[i];
        EXPECT_NEAR(tower.m[3][2], turret->position.x, Tolerance) << "point " << i;
        EXPECT_NEAR(tower.m[3][0], turret->position.y, Tolerance) << "point " << i;
        EXPECT_NEAR(tower.m[3][1], turret->GetHeightOffset(), Tolerance) << "point " << i;
        EXPECT_NEAR(std::cos(city.cornerAngles[i]), turret->arcCos, Tolerance) << "point " << i;
        EXPECT_NEAR(city.outwardNormals[i].x, turret->homeDir.x, Tolerance) << "point " << i;
        EXPECT_FLOAT_EQ(60.0f, turret->range) << "point " << i;
        EXPECT_EQ(&city, turret->owner.Get()) << "point " << i;
        EXPECT_EQ(RMEntityTurret::Armed, turret->mode) << "point " << i;
    }
    // A second call keeps the same turrets.
    const RMEntityTurret* first = city.turrets[1].Get();
    city.SetWallLevel(false);
    EXPECT_EQ(first, city.turrets[1].Get());
    EXPECT_EQ(3u, Game().GetTurrets().size());
}

TEST_F(RMCityWallsTest, ShouldTakeEveryTurretOffAWallThatIsNoLongerComplete)
{
    RMCity& city = Walled();
    // Three points stand at this level, but turrets need the whole wall and not just a tower to
    // stand on.
    city.SetWalls(0.6f);
    city.SetWallLevel(true);
    EXPECT_TRUE(Game().GetTurrets().empty());
    city.SetWalls(1.0f);
    city.SetWallLevel(true);
    ASSERT_EQ(3u, Game().GetTurrets().size());
    city.SetWalls(0.99f);
    city.SetWallLevel(false);
    EXPECT_TRUE(Game().GetTurrets().empty());
    // The turrets go but their slots stay, so the list still matches the wall points.
    ASSERT_EQ(4u, city.turrets.size());
    for (const auto& link : city.turrets)
        EXPECT_EQ(nullptr, link.Get());
}

TEST_F(RMCityWallsTest, ShouldLetItsTurretsClimbByTheDaysSinceItsUpdateOrJumpToTheirTowers)
{
    RMCity& city = Walled();
    city.SetWalls(1.0f);
    city.SetWallLevel(true);
    RMEntityTurret& turret = *city.turrets[1].Get();
    turret.mode = RMEntityTurret::Idle;
    // The turret stands at height 0, so it now has 2.0 to climb.
    city.towerTransforms[1].m[3][1] = 2.0f;
    city.StampUpdateTime();
    // Half a day after the stamp the turret may climb 0.5, one unit a day.
    Game().GetGameTime().Advance(0.5f * Game().GetGameTime().GetMsecInDay());

    city.SetWallLevel(false);
    EXPECT_NEAR(0.5f, turret.GetHeightOffset(), Tolerance);
    // The idle turret is armed again by the same call, although it is still 1.5 below its tower's
    // height.
    EXPECT_EQ(RMEntityTurret::Armed, turret.mode);
    // True skips the climb and puts the turret at its tower's height at once.
    city.SetWallLevel(true);
    EXPECT_NEAR(2.0f, turret.GetHeightOffset(), Tolerance);
    // Down again, never past the tower.
    city.towerTransforms[1].m[3][1] = 1.8f;
    city.SetWallLevel(false);
    EXPECT_NEAR(1.8f, turret.GetHeightOffset(), Tolerance);
}

TEST_F(RMCityWallsTest, ShouldRefuseAMissingTurretTypeAndTakeOutATurretThatFailsToInitialise)
{
    RMCity& city = Walled();
    city.SetWalls(1.0f);
    city.turretSpec = {.className = "turret", .typeName = "nosuchturret"};
    // The lambda turns the exception into its message, and its last return gives a readable text
    // when nothing was thrown.
    EXPECT_EQ("Turret entity not found: nosuchturret, turret", [&] {
        try
        {
            city.SetWallLevel(true);
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return std::string("(nothing thrown)");
    }());

    // This type exists but its turret refuses to initialise, so the failure comes after the turret
    // was made and has to be undone.
    city.turretSpec = RMDefineRefusingTurret(*App());
    try
    {
        city.SetWallLevel(true);
        FAIL() << "expected VX5Exception";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Error initiating city turret.", error.GetMessage());
    }
    // The unplaced turret is gone from the game and from its slot, so the next call tries again.
    EXPECT_TRUE(Game().GetTurrets().empty());
    // Slot 1 is the first to be manned, because point 0 is the gate.
    EXPECT_EQ(nullptr, city.turrets[1].Get());
}
