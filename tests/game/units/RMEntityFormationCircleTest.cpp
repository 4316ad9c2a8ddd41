// Tests of the circle formation: the inner radius, rings and their counts, the facings, the target width and the comparison.
#include "game/units/RMEntityFormationCircle.h"

#include "game/units/RMEntityFormationCircleType.h"
#include "game/units/RMFormationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Rows = std::vector<uint32_t>;

// Checks how the circle formation places its units on rings around a centre, and which way they
// face. Most tests use the Centred key, which puts that centre at the origin so that a slot's
// distance from it is the radius of its ring. A ring with an odd count starts straight ahead,
// while one with an even count starts half a step to the side; the offsets and the radius table
// rest on this. The later tests narrow a circle by a target width, limit its arc and compare
// changed clones.
class RMEntityFormationCircleTest : public RMFormationFixture
{
protected:
    std::unique_ptr<RMEntityFormationCircle> MakeCircle(uint32_t count, const std::string& body = "")
    {
        return Make<RMEntityFormationCircle>(Circle(body), count);
    }
};

constexpr const char* Centred = "<centerformation>true</centerformation>";

TEST_F(RMEntityFormationCircleTest, ShouldStartWithOneUnitAtTheCentreAndRingTheRestARowFurtherOut)
{
    auto circle = MakeCircle(5, Centred);
    // The inner radius is 0, where only one unit fits, so the other four go to a ring one row
    // spacing, 0.48, further out.
    EXPECT_EQ((Rows{1, 4}), circle->GetRowUnits());
    // Four units stand 90 degrees apart and start half a step off, at 45 degrees: 0.48 x 0.7071 =
    // 0.3394. The right slot of a pair comes before the left, and the front pair before the rear.
    EXPECT_TRUE(OffsetsNear({{0.0f, 0.0f}, {0.3394f, 0.3394f}, {-0.3394f, 0.3394f}, {0.3394f, -0.3394f},
                             {-0.3394f, -0.3394f}},
                            *circle));
    EXPECT_EQ(0u, circle->GetPos(0).row);
    EXPECT_EQ(1u, circle->GetPos(4).row);
    // The distance between the outermost slots plus one column spacing; the length adds one row
    // spacing instead.
    EXPECT_NEAR(2.0f * 0.3394f + 0.4f, circle->GetWidth(), 1e-3f);
    EXPECT_NEAR(2.0f * 0.3394f + 0.48f, circle->GetLength(), 1e-3f);
    EXPECT_FLOAT_EQ(circle->GetWidth(), circle->GetMinWidth());
    EXPECT_FLOAT_EQ(circle->GetWidth() * 0.5f, circle->GetHalfWidth());
    EXPECT_FLOAT_EQ(0.0f, circle->GetMaxWidth());
    EXPECT_FALSE(circle->IsBox());
}

TEST_F(RMEntityFormationCircleTest, ShouldPutTheFrontHalfARowBehindTheOriginUnlessCentred)
{
    auto single = MakeCircle(1);
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.24f}}, *single));
    EXPECT_FLOAT_EQ(0.4f, single->GetWidth());
    EXPECT_FLOAT_EQ(0.48f, single->GetLength());

    auto ring = MakeCircle(5);
    // The foremost slots take the place half a row behind the origin, which pushes the centre unit
    // back by a further 0.3394.
    EXPECT_NEAR(-0.24f, ring->GetPos(1).offset.y, 1e-4f);
    EXPECT_NEAR(-0.3394f - 0.24f, ring->GetPos(0).offset.y, 1e-3f);
}

struct RadiusCase
{
    const char* body;
    uint32_t count;
    float innerRadius;
};

class RMEntityFormationCircleRadius : public RMEntityFormationCircleTest,
                                      public testing::WithParamInterface<RadiusCase>
{
};

// The first slot of a ring with an odd count lies straight ahead on the inner radius.
TEST_P(RMEntityFormationCircleRadius, ShouldChooseTheInnerRadiusByMinRowsAndMinRadius)
{
    const RadiusCase& c = GetParam();
    auto circle = MakeCircle(c.count, std::string(Centred) + c.body);
    // The first slot is at angle 0, so its y is the inner radius itself.
    EXPECT_EQ(0.0f, circle->GetPos(0).offset.x);
    EXPECT_NEAR(c.innerRadius, circle->GetPos(0).offset.y, 1e-4f);
}

// With minrows the radius is chosen so that the rings have room for one unit more than the count.
// Seven on one ring give (7 + 1) x 0.4 / 2 pi = 0.5093. Ten on two rings, the second 0.48 further
// out, give 0.1101, and three rings would need less than nothing, so 0 is used. The key minradius
// is a lower bound: 1 replaces 0.5093, but 0.5 does not.
INSTANTIATE_TEST_SUITE_P(Radii, RMEntityFormationCircleRadius,
                         testing::Values(RadiusCase{"", 7, 0.0f}, RadiusCase{"<minrows>1</minrows>", 7, 0.50928f},
                                         RadiusCase{"<minrows>2</minrows>", 10, 0.11013f},
                                         RadiusCase{"<minrows>3</minrows>", 10, 0.0f},
                                         RadiusCase{"<minrows>1</minrows><minradius>1</minradius>", 7, 1.0f},
                                         RadiusCase{"<minrows>1</minrows><minradius>0.5</minradius>", 7, 0.50928f}));

TEST_F(RMEntityFormationCircleTest, ShouldFaceOutwardsInwardsOrForwards)
{
    const float radius = 0.50928f;
    auto outwards = MakeCircle(7, std::string(Centred) + "<minrows>1</minrows>");
    EXPECT_EQ((Rows{7}), outwards->GetRowUnits());
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), outwards->GetPos(0).dir);
    for (const auto& pos : outwards->GetPositions())
    {
        EXPECT_NEAR(radius, pos.offset.Length(), 1e-4f);
        // Dividing the offset by the radius gives the unit vector away from the centre, which is
        // the expected facing.
        EXPECT_NEAR(pos.offset.x / radius, pos.dir.x, 1e-4f);
        EXPECT_NEAR(pos.offset.y / radius, pos.dir.y, 1e-4f);
    }
    EXPECT_GT(outwards->GetPos(1).offset.x, 0.0f);

    auto inwards = MakeCircle(7, std::string(Centred) + "<minrows>1</minrows><faceoutwards>false</faceoutwards>");
    // The same rule for a single unit: (1 + 1) x 0.4 / 2 pi = 0.1273, behind the centre.
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.12732f}}, *MakeCircle(1, std::string(Centred) +
                                                                  "<minrows>1</minrows><faceoutwards>false</faceoutwards>")));
    // Facing inwards, the first slot moves to the rear of the ring, so that it still looks
    // straight ahead.
    EXPECT_NEAR(-radius, inwards->GetPos(0).offset.y, 1e-4f);
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), inwards->GetPos(0).dir);
    for (uint32_t i = 1; i < inwards->GetNumPositions(); ++i)
    {
        const auto& pos = inwards->GetPos(i);
        EXPECT_NEAR(-pos.offset.x / radius, pos.dir.x, 1e-4f);
        EXPECT_NEAR(-pos.offset.y / radius, pos.dir.y, 1e-4f);
    }

    auto forwards = MakeCircle(7, std::string(Centred) + "<minrows>1</minrows><faceforwards>true</faceforwards>");
    // Facing forwards changes the directions only; the slots stay where they are.
    EXPECT_EQ(Offsets(*outwards), Offsets(*forwards));
    for (const auto& pos : forwards->GetPositions())
        EXPECT_EQ(VX5Vector(0.0f, 1.0f), pos.dir);
}

TEST_F(RMEntityFormationCircleTest, ShouldMoveTheUnitsOfAnEvenRingTooWideForTheTargetToTheNextRing)
{
    auto wide = MakeCircle(3, Centred);
    EXPECT_EQ((Rows{1, 2}), wide->GetRowUnits());
    // Two units stand 180 degrees apart and start half a step off, which puts them exactly right
    // and left.
    EXPECT_TRUE(OffsetsNear({{0.0f, 0.0f}, {0.48f, 0.0f}, {-0.48f, 0.0f}}, *wide));

    wide->Resize(0.1f, 0);
    EXPECT_EQ((Rows{1, 2, 1}), wide->GetRowUnits());
    // The pair would span 0.96 + 0.4 = 1.36, far more than 0.1, so the units line up straight
    // ahead, one row spacing apart.
    EXPECT_TRUE(OffsetsNear({{0.0f, 0.0f}, {0.0f, 0.48f}, {0.0f, 0.96f}}, *wide));
    EXPECT_FLOAT_EQ(0.1f, wide->GetTargetWidth());
    // A negative width means no target, and the width reached is recorded instead.
    wide->Resize(-1.0f, 0);
    EXPECT_FLOAT_EQ(wide->GetWidth(), wide->GetTargetWidth());
}

TEST_F(RMEntityFormationCircleTest, ShouldKeepTheArcWithinMaxAngle)
{
    // A quarter circle: 3 units over 1.6 radians on a ring of radius 1, at 0 and +-0.533.
    auto arc = MakeCircle(3, std::string(Centred) + "<maxangle>1.6</maxangle><minradius>1</minradius><minrows>1</minrows>");
    EXPECT_EQ((Rows{3}), arc->GetRowUnits());
    // The angle is divided by the count, not by the gaps between units, so the outer slots stop at
    // 0.533, short of the arc's ends at 0.8.
    const float step = 1.6f / 3.0f;
    EXPECT_TRUE(OffsetsNear({{0.0f, 1.0f}, {std::sin(step), std::cos(step)}, {-std::sin(step), std::cos(step)}}, *arc));
}

TEST_F(RMEntityFormationCircleTest, ShouldCompareStartRadiusAndRings)
{
    auto a = MakeCircle(5);
    std::unique_ptr<RMEntityFormationCircle> b(a->Clone());
    EXPECT_TRUE(a->IsEqual(*b));
    b->SetStartRadius(0.5f);
    EXPECT_FALSE(a->IsEqual(*b));
    // A fresh clone, because b already differs by its start radius and could not show that the
    // rings count too.
    std::unique_ptr<RMEntityFormationCircle> c(a->Clone());
    EXPECT_FLOAT_EQ(0.0f, c->GetStartRadius());
    c->SetRowUnits({5});
    EXPECT_TRUE(a->IsDifferent(*c));
}
} // namespace
