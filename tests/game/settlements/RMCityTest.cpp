// Tests of the city: its defaults and kinds, its fires, its residential stages, its area tests, its culling and its small answers.
#include "game/settlements/RMCity.h"

#include "game/settlements/RMCityFixture.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class RMCityTest : public RMCityFixture
{
};

TEST_F(RMCityTest, ShouldStartWithTheDefaultsOfANewCity)
{
    RMCity& city = City();
    EXPECT_EQ(5u, city.totnatpop);
    EXPECT_EQ(5u, city.maxpop);
    EXPECT_EQ(1.0f, city.hitpoints);
    EXPECT_EQ(1.0f, city.wallsdefensemult);
    EXPECT_EQ(100.0f, city.daysUnattacked);
    EXPECT_EQ(0.0f, city.walls);
    EXPECT_EQ(1.0f, city.wallConstructionProgress);
    EXPECT_EQ(1.0f, city.activeTowerProgress);
    EXPECT_TRUE(city.waterAccess);
    EXPECT_EQ(0u, city.supplylevel);
    EXPECT_EQ("loftmesh", city.tallWallSpec.className);
    EXPECT_EQ("WallWhiteTall", city.tallWallSpec.typeName);
    EXPECT_EQ("WallWhiteShort", city.shortWallSpec.typeName);
    EXPECT_EQ("WallTowerSmall", city.shortTowerSpec.typeName);
    EXPECT_EQ("WallTower02", city.tallTowerSpec.typeName);
    EXPECT_EQ("Gate01Short", city.shortGateSpec.typeName);
    EXPECT_EQ("Gate01", city.tallGateSpec.typeName);
    EXPECT_EQ("turret", city.turretSpec.className);
    EXPECT_EQ("smalltowerturret", city.turretSpec.typeName);
    EXPECT_FALSE(city.IsDefunct());
}

// The city takes two numbers from the shared random sequence as it is made, first for the delay,
// then for the angle. Swapping those draws, or adding one before them, would break this test.
TEST_F(RMCityTest, ShouldDrawTheRebellionDelayThenTheMiniatureAngle)
{
    SetRule("constcityrebeldelay", 10.0f);
    // The test draws the two numbers itself, then sets the same seed again so that the city gets
    // the same ones. Two statements keep the order of the draws fixed.
    VX5SRand(33);
    const float first = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    const float second = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    VX5SRand(33);
    RMCity& city = City();
    // The draw gives 0 to 0.999, so the delay lies between a tenth of the rule and just under all
    // of it: with 10, from 1 to 9.991.
    EXPECT_FLOAT_EQ((first * 0.9f + 0.1f) * 10.0f, city.rebellionDelay);
    const VX5Matrix expected = VX5Matrix::RotationY(second * 3.14159265f * 2.0f);
    const VX5Matrix inverse = VX5Matrix::Multiply(city.miniatureRotation, city.miniatureInverseRotation);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_FLOAT_EQ(expected.m[row][column], city.miniatureRotation.m[row][column]);
            EXPECT_NEAR(row == column ? 1.0f : 0.0f, inverse.m[row][column], 1e-6f);
        }
}

TEST_F(RMCityTest, ShouldAnswerForTheKindsOfACity)
{
    RMCity& city = City();
    EXPECT_EQ(6u, city.GetKind());
    for (uint32_t kind : {0u, 1u, 5u, 6u})
        EXPECT_TRUE(city.IsKindOf(kind)) << kind;
    for (uint32_t kind : {2u, 3u, 4u, 7u, 11u})
        EXPECT_FALSE(city.IsKindOf(kind)) << kind;
    EXPECT_TRUE(city.IsCity());
}

TEST_F(RMCityTest, ShouldResetItsAttackAndSupplyState)
{
    RMCity& city = City();
    // Each field gets a value other than the one the reset gives, so a field left out of the reset
    // would show.
    city.daysUnattacked = 0.0f;
    city.garrisonShotStamp = 3.0f;
    city.supplylevel = 2;
    city.cached = true;
    RMBrigade& brigade = Brigade(BrigadeType("spearmen"));
    city.AddHomeBrigade(RMCmdObject::BrigadeLink(brigade.gameListLink));
    city.ResetUpdateState();
    EXPECT_EQ(100.0f, city.daysUnattacked);
    EXPECT_EQ(0.0f, city.garrisonShotStamp);
    EXPECT_EQ(0u, city.supplylevel);
    EXPECT_FALSE(city.cached);
    EXPECT_TRUE(city.GetHomeBrigades().empty());
}

struct FireCase
{
    float daysUnattacked;
    bool rebelling;
    float activeBefore;
    float burnBefore;
    float days;
    float activeAfter;
    float burnAfter;
};

class RMCityFireTest : public RMCityFixture, public testing::WithParamInterface<FireCase>
{
};

TEST_P(RMCityFireTest, ShouldGrowUnderAttackAndDieDownWhenLeftAlone)
{
    const FireCase& c = GetParam();
    RMCity& city = City();
    city.daysUnattacked = c.daysUnattacked;
    city.SetRebelling(c.rebelling);
    city.activeburnlevel = c.activeBefore;
    city.burnlevel = c.burnBefore;
    city.UpdateFires(c.days);
    EXPECT_FLOAT_EQ(c.activeAfter, city.activeburnlevel);
    EXPECT_FLOAT_EQ(c.burnAfter, city.burnlevel);
}

// Three days at a thirtieth a day add 0.1: 0 becomes 0.1, and 0.95 would be 1.05 but stops at 1.
// The burn level is raised to the active level. When fires die down, the active level falls from
// 0.5 to 0, while the damage goes back slower, from 0.5 to 0.2.
INSTANTIATE_TEST_SUITE_P(
    Fires, RMCityFireTest,
    testing::Values(FireCase{0.1f, false, 0.0f, 0.0f, 3.0f, 0.1f, 0.1f},      // attacked: grows by d / 30
                    FireCase{0.1f, false, 0.95f, 0.2f, 3.0f, 1.0f, 1.0f},     // capped at 1, damage follows
                    FireCase{0.2f, false, 0.5f, 0.5f, 3.0f, 0.5f, 0.5f},      // exactly 0.2: nothing
                    FireCase{1.5f, false, 0.5f, 0.5f, 3.0f, 0.5f, 0.5f},      // exactly 1.5: nothing
                    FireCase{1.6f, false, 0.5f, 0.5f, 3.0f, 0.0f, 0.2f},      // left alone: dies down
                    FireCase{100.0f, true, 0.0f, 0.0f, 3.0f, 0.1f, 0.1f},     // in revolt: grows
                    FireCase{100.0f, false, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f}));  // a new city never burns

TEST_F(RMCityTest, ShouldFillTheResidentialClustersInMapOrder)
{
    RMCity& city = City();
    // 3 of 7 people over ten stages make 4.29, which counts as 5 filled stages. The first cluster
    // takes 4, the second the 1 that is left and the third nothing.
    city.totnatpop = 3;
    city.maxpop = 7;
    RMEntityBuilding& first = Residential(city, 4);
    RMEntityBuilding& land = TradeNode(city, false);
    RMEntityBuilding& second = Residential(city, 4);
    RMEntityBuilding& water = TradeNode(city, true);
    RMEntityBuilding& third = Residential(city, 2);
    TakePost(water);
    ASSERT_EQ(10u, city.totalStages);
    EXPECT_EQ(5.0f, city.GetFilledStages());
    city.UpdateResidentialStages();
    EXPECT_EQ(4.0f, first.stage);
    EXPECT_EQ(1.0f, second.stage);
    EXPECT_EQ(0.0f, third.stage);
    // Trade nodes take no share of the people, though they stand between the clusters: a free one
    // is at 1, a taken one at 2.
    EXPECT_EQ(1.0f, land.stage);
    EXPECT_EQ(2.0f, water.stage);
}

TEST_F(RMCityTest, ShouldStandEveryClusterAtStageZeroWithoutResidentialStages)
{
    RMCity& city = City();
    RMEntityBuilding& land = TradeNode(city, false);
    // With no stages to share out the fill must come to 0. The trade node still gets the 1 of a
    // free node.
    city.totalStages = 0;
    EXPECT_EQ(0.0f, city.GetFilledStages());
    city.UpdateResidentialStages();
    EXPECT_EQ(1.0f, land.stage);
}

TEST_F(RMCityTest, ShouldMeasureItsRadiusFromTheFarthestWallPoint)
{
    EXPECT_EQ(0.0f, City().radius);
    // Wall points are offsets from the anchor, so the anchor's own place does not matter: (3, -4)
    // has length 5 and outreaches (1, 0). Without points the radius is 0.
    EXPECT_FLOAT_EQ(5.0f, City(VX5Vector(5.0f, 5.0f), {VX5Vector(1.0f, 0.0f), VX5Vector(3.0f, -4.0f)}).radius);
}

struct PointCase
{
    VX5Vector point;
    float margin;
    bool inside;
};

class RMCityContainsTest : public RMCityFixture, public testing::WithParamInterface<PointCase>
{
};

// A square wall of half-side 2 around the anchor (5, 5).
TEST_P(RMCityContainsTest, ShouldTestTheWallPolygonByTheEvenOddRule)
{
    const PointCase& c = GetParam();
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {VX5Vector(-2.0f, -2.0f), VX5Vector(2.0f, -2.0f), VX5Vector(2.0f, 2.0f),
                                                 VX5Vector(-2.0f, 2.0f)});
    EXPECT_EQ(c.inside, city.ContainsPoint(c.point, c.margin));
}

INSTANTIATE_TEST_SUITE_P(
    Points, RMCityContainsTest,
    testing::Values(PointCase{VX5Vector(5.0f, 5.0f), 0.0f, true}, PointCase{VX5Vector(7.5f, 5.0f), 0.0f, false},
                    // On the bottom edge (y = 3): the crossing rule counts p.y > b.y strictly.
                    PointCase{VX5Vector(5.0f, 3.0f), 0.0f, false},
                    // On the top edge (y = 7): p.y <= a.y takes it in.
                    PointCase{VX5Vector(5.0f, 7.0f), 0.0f, true},
                    // The corners move out along their own direction: (2, 2) by 1 reaches 2.707.
                    PointCase{VX5Vector(7.6f, 7.6f), 1.0f, true}, PointCase{VX5Vector(7.8f, 7.8f), 1.0f, false},
                    // Along an edge's middle the grown square reaches only 2.707 too, not 3.
                    PointCase{VX5Vector(7.5f, 5.0f), 1.0f, true}, PointCase{VX5Vector(7.9f, 5.0f), 1.0f, false}));

TEST_F(RMCityTest, ShouldContainNoPointWithFewerThanThreeWallPoints)
{
    // Two points enclose no area, so even the middle of the line between them is outside, and a
    // margin of 10 does not help a city without points.
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {VX5Vector(-2.0f, -2.0f), VX5Vector(2.0f, 2.0f)});
    EXPECT_FALSE(city.ContainsPoint(VX5Vector(5.0f, 5.0f), 0.0f));
    EXPECT_FALSE(City().ContainsPoint(VX5Vector(5.0f, 5.0f), 10.0f));
}

TEST_F(RMCityTest, ShouldAskItsRegionWhenItHasOne)
{
    // This city has no wall points and by its polygon would contain nothing, so the true answer
    // below can come only from the region.
    RMCity& city = City();
    city.SetRegion(m_region);
    EXPECT_TRUE(city.ContainsPoint(VX5Vector(10.0f, 10.0f), 0.0f));
    EXPECT_FALSE(city.ContainsPoint(VX5Vector(20.0f, 10.0f), 0.0f));
}

TEST_F(RMCityTest, ShouldBeCulledOnlyBeyondItsRadiusAndMargin)
{
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {VX5Vector(3.0f, 0.0f)});
    EXPECT_FALSE(city.IsOutsidePlanes(nullptr, 0));
    // x - 10 > -(3 + 2): the anchor at 5 lies exactly on the margin and stays.
    const RMWorldObject::Plane2D planes[] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, -10.0f}};
    EXPECT_FALSE(city.IsOutsidePlanes(planes, 2));
    // 5 - 10.1 is -5.1, beyond the -5 of radius and margin. One such plane is enough; the first
    // plane still has the city inside.
    const RMWorldObject::Plane2D beyond[] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, -10.1f}};
    EXPECT_TRUE(city.IsOutsidePlanes(beyond, 2));
}

TEST_F(RMCityTest, ShouldListTheRegionsNearItOrSayWhyNot)
{
    // Has to stand before the call so that the text is caught. The city has been given no region,
    // so the list stays empty and the reason is written with the city's name.
    ScopedDebugCapture debug;
    RMCity& city = City();
    city.SetName(L"Aldmoor");
    city.BuildNearbyRegions();
    EXPECT_EQ("Could not find region to build nearby region list for city Aldmoor\n", debug.Text());
    EXPECT_TRUE(city.nearRegions.empty());
}

TEST_F(RMCityTest, ShouldGiveTheSmallAnswersOfACity)
{
    SetRule("constcityviewrange", 80.0f);
    RMCity& city = City(VX5Vector(5.0f, 6.0f), {VX5Vector(3.0f, 4.0f)});
    EXPECT_EQ(7.0f, city.GetSelectionRadius());
    EXPECT_EQ(nullptr, city.GetMiniatureMesh());
    EXPECT_EQ(4.0f, city.GetSpacing());
    EXPECT_EQ(10000.0f, city.GetMaxRange());
    EXPECT_EQ(80.0f, city.GetAreaRadius());
    EXPECT_EQ(5.0f, city.GetRangeValue());
    EXPECT_EQ(7, city.GetPortraitSlot());
    EXPECT_EQ(5u, city.GetKindIndex());
    EXPECT_EQ(3u, city.GetOwnerObject());
    EXPECT_EQ(0.0f, city.GetBrigadeValue());
    EXPECT_FALSE(city.CanBeCommanded(0));
    EXPECT_FALSE(city.CanBeTargeted(0));
    EXPECT_EQ(0u, city.GetTargetCommandCode({}));
    EXPECT_EQ(RMCity::WallsAlreadyRuined, city.GetCommandCodeB());
    city.SetWalls(0.5f);
    EXPECT_EQ(0u, city.GetCommandCodeB());
    EXPECT_EQ(5.0f, city.GetAnchorPoint(0).x);
    EXPECT_EQ(6.0f, city.GetAnchorPos().y);
    VX5Vector3D where;
    city.GetPosition3D(where, 0);
    // The axes change places: the map's y becomes x, the map's x becomes z, and the height goes
    // into y.
    EXPECT_EQ(6.0f, where.x);
    EXPECT_EQ(2.0f, where.y);
    EXPECT_EQ(5.0f, where.z);
    // -1 means no icon. The last entry asks for index 10, one past the last icon with a slot.
    constexpr int32_t Slots[] = {48, 4, 43, 29, 27, -1, 6, 71, 4, 26, -1};
    for (uint32_t k = 0; k < std::size(Slots); ++k)
        EXPECT_EQ(Slots[k], city.GetIconSlot(k)) << k;
    // The range is compared with the days since the last attack, not with a distance, and must be
    // strictly greater.
    city.daysUnattacked = 2.0f;
    EXPECT_TRUE(city.IsWithinRange(2.5f));
    EXPECT_FALSE(city.IsWithinRange(2.0f));
}

TEST_F(RMCityTest, ShouldFillItsTwoRolloverBars)
{
    SetRule("constcityrebeldelay", 10.0f);
    SetRule("constwall1defenseval", 2.0f);
    RMCity& city = City();
    // Unrest is measured against the rule, 5 of 10, and not against the city's own rebellionDelay,
    // which is drawn below 10.
    city.unrest = 5.0f;
    city.SetWalls(1.0f);
    city.hitpoints = 10.0f;
    float bars[2][3] = {};
    ASSERT_EQ(2u, city.GetRolloverBars(bars));
    EXPECT_EQ(277.0f, bars[0][0]);
    EXPECT_EQ(156.0f, bars[0][1]);
    // (min(max garrison 0, garrison 0) + 10) x 2 x 1 x 1 = 20.
    EXPECT_FLOAT_EQ(0.5f, bars[0][2]);
    EXPECT_EQ(308.0f, bars[1][0]);
    EXPECT_EQ(158.0f, bars[1][1]);
    EXPECT_FLOAT_EQ(0.5f, bars[1][2]);
    // A value that neither bar uses, so that an untouched cell can be told from a written one.
    uint32_t cell = 99;
    EXPECT_EQ(0.0f, city.GetAmountFor(1, cell));
    EXPECT_EQ(99u, cell) << "no bar leaves the cell alone";
    EXPECT_FLOAT_EQ(0.5f, city.GetAmountFor(2, cell));
    EXPECT_EQ(12u, cell) << "the unrest bar";
    // Without walls the greatest defence is 0; the share must come out as 0 rather than divide by
    // it, and the cell is still set.
    city.SetWalls(0.0f);
    EXPECT_EQ(0.0f, city.GetAmountFor(0, cell));
    EXPECT_EQ(10u, cell) << "the defence bar";
}

TEST_F(RMCityTest, ShouldKeepItsSoundLayersQuietOutOfView)
{
    RMCity& city = City();
    city.activeburnlevel = 0.5f;
    EXPECT_EQ(0.0f, city.GetSoundLayerLevel(RMCity::LayerFire));
    // The same fire turns audible once the city is in view. The level is a switch: 0.5 gives the
    // full 1, and 0.33 is still silent.
    city.viewState = 2;
    EXPECT_EQ(1.0f, city.GetSoundLayerLevel(RMCity::LayerFire));
    EXPECT_EQ(0.0f, city.GetSoundLayerLevel(RMCity::LayerConstruction));
    city.activeburnlevel = 0.33f;
    EXPECT_EQ(0.0f, city.GetSoundLayerLevel(RMCity::LayerFire));
}

TEST_F(RMCityTest, ShouldStillBeFoundByName)
{
    RMCity& city = City();
    city.SetName(L"Aldmoor");
    EXPECT_EQ(&city, Game().FindCityByName(L"Aldmoor"));
    EXPECT_EQ(&city, city.GetGameListLink().Get());
}
} // namespace
