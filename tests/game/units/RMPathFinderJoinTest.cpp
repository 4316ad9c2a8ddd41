// Tests of joining segment chains: an empty path, straight and reversed joints, rounded corners and the offsets of what follows.
#include "game/units/RMPathFinder.h"

#include "game/units/RMMoverTestSupport.h"
#include "vx5/2d/VX5ArcSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// A plain copy of what the cases compare of a segment. An arc's centre and radius are not part of
// it, so a separate test checks those.
struct Shape
{
    VX5PathSegment::VX5PathSegmentType type;
    VX5Vector start;
    VX5Vector end;
    float length;
};

// Follows the next links from the head; a null head gives an empty list.
std::vector<Shape> ShapesOf(const VX5PathSegment* head)
{
    std::vector<Shape> shapes;
    for (const VX5PathSegment* segment = head; segment != nullptr; segment = segment->next)
        shapes.push_back({segment->GetType(), segment->start, segment->end, segment->length});
    return shapes;
}

// Every segment starts where the one before ends, at the distance the one before ends.
void ExpectContinuous(const VX5PathSegment* head)
{
    // A failed assertion leaves only this helper, not the test that called it. It also guards the
    // loop below, which reads the head's next link without a check.
    ASSERT_NE(nullptr, head);
    EXPECT_FLOAT_EQ(0.0f, head->pathOffset);
    EXPECT_EQ(nullptr, head->prev);
    for (const VX5PathSegment* segment = head; segment->next != nullptr; segment = segment->next)
    {
        const VX5PathSegment* following = segment->next;
        EXPECT_EQ(segment, following->prev);
        EXPECT_NEAR(segment->end.x, following->start.x, 1e-4f);
        EXPECT_NEAR(segment->end.y, following->start.y, 1e-4f);
        // Offsets add up along the chain, so a corner that shortens the way must shift the offset
        // of every segment after it.
        EXPECT_NEAR(segment->pathOffset + segment->length, following->pathOffset, 1e-4f);
    }
}

constexpr auto Line = VX5PathSegment::VX5PathSegmentType::Line;
constexpr auto Arc = VX5PathSegment::VX5PathSegmentType::Arc;

struct JoinCase
{
    const char* name;
    // Corner points of the path so far; no points stand for a path that does not exist yet.
    std::vector<VX5Vector> path;
    // Corner points of the chain to add. In each case with a path, the first one is the path's
    // last point.
    std::vector<VX5Vector> chain;
    std::vector<Shape> expected;
};

class RMPathFinderJoin : public testing::TestWithParam<JoinCase>
{
};

TEST_P(RMPathFinderJoin, ShouldJoinTheChainAsItsJointAsks)
{
    // An empty path is passed as a null pointer, not as a chain without segments.
    std::unique_ptr<VX5PathSegment> path = GetParam().path.empty() ? nullptr : LineChain(GetParam().path);
    // The path goes in by reference because the join may have to set its head, as it does when the
    // path is empty. The chain is handed over as a temporary, so the test keeps no pointer to it.
    RMPathFinder::JoinSegmentChains(path, LineChain(GetParam().chain));
    const std::vector<Shape> shapes = ShapesOf(path.get());
    // The count has to match before the loop, which uses the same index for both lists.
    ASSERT_EQ(GetParam().expected.size(), shapes.size());
    for (size_t k = 0; k < shapes.size(); ++k)
    {
        EXPECT_EQ(GetParam().expected[k].type, shapes[k].type) << "segment " << k;
        EXPECT_NEAR(GetParam().expected[k].start.x, shapes[k].start.x, 1e-4f) << "segment " << k;
        EXPECT_NEAR(GetParam().expected[k].start.y, shapes[k].start.y, 1e-4f) << "segment " << k;
        EXPECT_NEAR(GetParam().expected[k].end.x, shapes[k].end.x, 1e-4f) << "segment " << k;
        EXPECT_NEAR(GetParam().expected[k].end.y, shapes[k].end.y, 1e-4f) << "segment " << k;
        EXPECT_NEAR(GetParam().expected[k].length, shapes[k].length, 1e-4f) << "segment " << k;
    }
    ExpectContinuous(path.get());
}

// Length of a quarter circle of radius 1; a case with another radius multiplies it.
const float QuarterArc = std::numbers::pi_v<float> * 0.5f;

// A corner is cut at the same distance on both legs, 1 or the shorter leg if that is less. At a
// right angle this distance is also the radius: a new leg of 0.6 gives a line to x = 3.4 and an
// arc of radius 0.6 with no line after it. In the 45 degree case the old leg is about 0.707 long
// and is used up, so the radius is 0.707 / tan(22.5 degrees), about 1.707. Slight bends and a full
// reversal get no arc. Corners inside the added chain stay sharp, as at (4, 3).
INSTANTIATE_TEST_SUITE_P(
    Joints, RMPathFinderJoin,
    testing::Values(
        JoinCase{"EmptyPathTakesTheChain",
                 {},
                 {VX5Vector(0, 0), VX5Vector(3, 0), VX5Vector(3, 2)},
                 {{Line, VX5Vector(0, 0), VX5Vector(3, 0), 3.0f}, {Line, VX5Vector(3, 0), VX5Vector(3, 2), 2.0f}}},
        JoinCase{"CollinearChainIsAppended",
                 {VX5Vector(0, 0), VX5Vector(2, 0)},
                 {VX5Vector(2, 0), VX5Vector(5, 0.04f)},
                 {{Line, VX5Vector(0, 0), VX5Vector(2, 0), 2.0f},
                  {Line, VX5Vector(2, 0), VX5Vector(5, 0.04f), std::hypot(3.0f, 0.04f)}}},
        JoinCase{"ReversalOnTheLineIsAppended",
                 {VX5Vector(0, 0), VX5Vector(4, 0)},
                 {VX5Vector(4, 0), VX5Vector(1, 0)},
                 {{Line, VX5Vector(0, 0), VX5Vector(4, 0), 4.0f}, {Line, VX5Vector(4, 0), VX5Vector(1, 0), 3.0f}}},
        JoinCase{"NearlyStraightJointIsAppended",
                 {VX5Vector(0, 0), VX5Vector(4, 0)},
                 {VX5Vector(4, 0), VX5Vector(8, 0.15f)},
                 {{Line, VX5Vector(0, 0), VX5Vector(4, 0), 4.0f},
                  {Line, VX5Vector(4, 0), VX5Vector(8, 0.15f), std::hypot(4.0f, 0.15f)}}},
        JoinCase{"RightAngleBecomesLineQuarterArcLine",
                 {VX5Vector(0, 0), VX5Vector(4, 0)},
                 {VX5Vector(4, 0), VX5Vector(4, 3)},
                 {{Line, VX5Vector(0, 0), VX5Vector(3, 0), 3.0f},
                  {Arc, VX5Vector(3, 0), VX5Vector(4, 1), QuarterArc},
                  {Line, VX5Vector(4, 1), VX5Vector(4, 3), 2.0f}}},
        JoinCase{"ShortLegLeavesOutTheFirstLine",
                 {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(4.5f, 0.5f)},
                 {VX5Vector(4.5f, 0.5f), VX5Vector(6.5f, 0.5f)},
                 {{Line, VX5Vector(0, 0), VX5Vector(4, 0), 4.0f},
                  {Arc, VX5Vector(4, 0), VX5Vector(4.5f + std::sqrt(0.5f), 0.5f),
                   std::sqrt(0.5f) / std::tan(std::numbers::pi_v<float> / 8.0f) * std::numbers::pi_v<float> / 4.0f},
                  {Line, VX5Vector(4.5f + std::sqrt(0.5f), 0.5f), VX5Vector(6.5f, 0.5f), 2.0f - std::sqrt(0.5f)}}},
        JoinCase{"ShortNewLegLeavesOutTheLastLine",
                 {VX5Vector(0, 0), VX5Vector(4, 0)},
                 {VX5Vector(4, 0), VX5Vector(4, 0.6f)},
                 {{Line, VX5Vector(0, 0), VX5Vector(3.4f, 0), 3.4f},
                  {Arc, VX5Vector(3.4f, 0), VX5Vector(4, 0.6f), 0.6f * QuarterArc}}},
        JoinCase{"FollowersStartAfterTheCorner",
                 {VX5Vector(0, 0), VX5Vector(4, 0)},
                 {VX5Vector(4, 0), VX5Vector(4, 3), VX5Vector(6, 3)},
                 {{Line, VX5Vector(0, 0), VX5Vector(3, 0), 3.0f},
                  {Arc, VX5Vector(3, 0), VX5Vector(4, 1), QuarterArc},
                  {Line, VX5Vector(4, 1), VX5Vector(4, 3), 2.0f},
                  {Line, VX5Vector(4, 3), VX5Vector(6, 3), 2.0f}}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST(RMPathFinderJoinArc, ShouldRoundTheCornerOnACircleTouchingBothLegs)
{
    std::unique_ptr<VX5PathSegment> path = LineChain({VX5Vector(0, 0), VX5Vector(4, 0)});
    RMPathFinder::JoinSegmentChains(path, LineChain({VX5Vector(4, 0), VX5Vector(4, 3)}));
    // The corner is replaced by an arc between the two shortened lines, so the arc is the second
    // segment. The cast gives null for any other type, and also if nothing follows the first line.
    const auto* arc = dynamic_cast<const VX5ArcSegment*>(path->next);
    ASSERT_NE(nullptr, arc);
    EXPECT_NEAR(1.0f, arc->radius, 1e-5f);
    // The centre (3, 1) lies 1 above the first leg and 1 to the left of the second, so the circle
    // touches the legs at (3, 0) and (4, 1).
    EXPECT_NEAR(3.0f, arc->centre.x, 1e-5f);
    EXPECT_NEAR(1.0f, arc->centre.y, 1e-5f);
    // Halfway round the arc lies on the circle, inside the corner.
    VX5Vector middle;
    // Checking the ends alone would not show which way the arc turns. The right middle is about
    // (3.71, 0.29), on the corner's side of the chord, whose middle is (3.5, 0.5). Going the long
    // way round would put it near (2.29, 1.71).
    arc->GetPointAt(arc->length * 0.5f, middle);
    EXPECT_NEAR(1.0f, VX5Vector::Distance(middle, arc->centre), 1e-4f);
    EXPECT_GT(middle.x, 3.5f);
    EXPECT_LT(middle.y, 0.5f);
}

TEST(RMPathFinderJoinArc, ShouldKeepAnAppendedChainWhenThereIsNothingToJoin)
{
    std::unique_ptr<VX5PathSegment> path = LineChain({VX5Vector(0, 0), VX5Vector(4, 0)});
    // A null chain is valid input and leaves the path with its single line.
    RMPathFinder::JoinSegmentChains(path, nullptr);
    EXPECT_EQ(1u, ShapesOf(path.get()).size());
}
} // namespace
