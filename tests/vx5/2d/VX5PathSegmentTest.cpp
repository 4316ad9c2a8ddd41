// Tests of VX5PathSegment and VX5LineSegment: lines, extension past the ends and the walks along a chain.
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// Two lines of length 10: (0, 0) to (10, 0), then (10, 0) to (10, 10). The first owns the second.
struct TwoLineChain
{
    VX5LineSegment first;
    VX5LineSegment& second;
    TwoLineChain() : second(*new VX5LineSegment)
    {
        first.SetPoints(0, 0, 10, 0);
        second.SetPoints(10, 0, 10, 10);
        first.InsertAfter(std::unique_ptr<VX5PathSegment>(&second));
    }
};
} // namespace

TEST(VX5LineSegment, ShouldWorkOutItsLengthAndDirection)
{
    VX5LineSegment line;
    line.SetPoints(1, 1, 4, 5);
    EXPECT_FLOAT_EQ(5.0f, line.length);
    EXPECT_FLOAT_EQ(0.6f, line.direction.x);
    EXPECT_FLOAT_EQ(0.8f, line.direction.y);
    EXPECT_EQ(VX5Vector(1, 1), line.start);
    EXPECT_EQ(VX5Vector(4, 5), line.end);
    VX5Vector out;
    line.GetPointAt(2.5f, out);
    EXPECT_FLOAT_EQ(2.5f, out.x);
    EXPECT_FLOAT_EQ(3.0f, out.y);
    line.GetDirectionAt(100.0f, out);
    EXPECT_EQ(line.direction, out);
}

TEST(VX5LineSegment, ShouldKeepAZeroDirectionForAZeroLength)
{
    VX5LineSegment line;
    line.SetPoints(3, 3, 3, 3);
    EXPECT_EQ(0.0f, line.length);
    EXPECT_EQ(VX5Vector(0, 0), line.direction);
}

struct ExtendedCase
{
    const char* name;
    float distance;
    VX5Vector point;
};

class VX5PathSegmentExtended : public testing::TestWithParam<ExtendedCase>
{
};

TEST_P(VX5PathSegmentExtended, ShouldCarryTheSegmentOnPastItsEnds)
{
    const ExtendedCase& c = GetParam();
    VX5LineSegment line;
    line.SetPoints(2, 1, 5, 5); // length 5, direction (0.6, 0.8)
    VX5Vector out(-9, -9);
    EXPECT_EQ(&out, &line.GetExtendedPointAt(c.distance, out));
    EXPECT_NEAR(c.point.x, out.x, 1e-5f);
    EXPECT_NEAR(c.point.y, out.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, VX5PathSegmentExtended,
                         testing::Values(ExtendedCase{"AtTheStart", 0.0f, {2, 1}},
                                         ExtendedCase{"Inside", 2.5f, {3.5f, 3}},
                                         ExtendedCase{"AtTheEnd", 5.0f, {5, 5}},
                                         ExtendedCase{"BeyondTheEnd", 10.0f, {8, 9}},
                                         ExtendedCase{"BeforeTheStart", -5.0f, {-1, -3}}),
                         [](const testing::TestParamInfo<ExtendedCase>& info) { return info.param.name; });

TEST(VX5PathSegment, ShouldSumTheChainLengthFromTheBack)
{
    TwoLineChain chain;
    EXPECT_FLOAT_EQ(20.0f, chain.first.GetChainLength());
    EXPECT_FLOAT_EQ(10.0f, chain.second.GetChainLength());

    // 4 + 4 is added first: 1e8 + 8 is a float, while 1e8 + 4 would round back to 1e8.
    VX5LineSegment a;
    auto b = std::make_unique<VX5LineSegment>();
    auto c = std::make_unique<VX5LineSegment>();
    a.length = 1e8f;
    b->length = 4.0f;
    c->length = 4.0f;
    a.InsertAfter(std::move(b))->InsertAfter(std::move(c));
    EXPECT_EQ(100000008.0f, a.GetChainLength());
}

struct ChainPointCase
{
    const char* name;
    float distance;
    VX5Vector point;
};

class VX5PathSegmentChainPoint : public testing::TestWithParam<ChainPointCase>
{
};

TEST_P(VX5PathSegmentChainPoint, ShouldFindThePointAtADistanceAlongTheChain)
{
    const ChainPointCase& c = GetParam();
    TwoLineChain chain;
    VX5Vector out(-9, -9);
    chain.first.PointAtDistance(c.distance, out);
    EXPECT_FLOAT_EQ(c.point.x, out.x);
    EXPECT_FLOAT_EQ(c.point.y, out.y);
}

INSTANTIATE_TEST_SUITE_P(Distances, VX5PathSegmentChainPoint,
                         testing::Values(ChainPointCase{"BeforeTheStart", -2.0f, {-2, 0}},
                                         ChainPointCase{"AtTheStart", 0.0f, {0, 0}},
                                         ChainPointCase{"OnTheFirst", 5.0f, {5, 0}},
                                         ChainPointCase{"AtTheJoint", 10.0f, {10, 0}},
                                         ChainPointCase{"OnTheSecond", 15.0f, {10, 5}},
                                         ChainPointCase{"AtTheEnd", 20.0f, {10, 10}},
                                         ChainPointCase{"BeyondTheEnd", 25.0f, {10, 15}}),
                         [](const testing::TestParamInfo<ChainPointCase>& info) { return info.param.name; });

TEST(VX5PathSegment, ShouldExtendTheSegmentAWalkStartsOnBackwards)
{
    TwoLineChain chain;
    VX5Vector out;
    // Called on the second segment, a distance before its start extends it backwards.
    chain.second.PointAtDistance(7.0f, out);
    EXPECT_FLOAT_EQ(10.0f, out.x);
    EXPECT_FLOAT_EQ(-3.0f, out.y);
}

struct ChainDirectionCase
{
    const char* name;
    float distance;
    uint32_t found;
    VX5Vector direction;
};

class VX5PathSegmentChainDirection : public testing::TestWithParam<ChainDirectionCase>
{
};

TEST_P(VX5PathSegmentChainDirection, ShouldFindTheDirectionOnTheSegmentHoldingTheDistance)
{
    const ChainDirectionCase& c = GetParam();
    TwoLineChain chain;
    VX5Vector out(-9, -9);
    EXPECT_EQ(c.found, chain.first.FindDirectionAtDistance(c.distance, out));
    EXPECT_EQ(c.direction, out);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, VX5PathSegmentChainDirection,
    testing::Values(ChainDirectionCase{"AtTheStart", 0.0f, 1, {1, 0}},
                    ChainDirectionCase{"AtTheJointTheEarlierAnswers", 10.0f, 1, {1, 0}},
                    ChainDirectionCase{"OnTheSecond", 15.0f, 1, {0, 1}},
                    ChainDirectionCase{"AtTheEnd", 20.0f, 1, {0, 1}},
                    ChainDirectionCase{"BeyondTheEnd", 25.0f, 0, {-9, -9}},
                    ChainDirectionCase{"BeforeTheStart", -2.0f, 0, {-9, -9}},
                    ChainDirectionCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0, {-9, -9}}),
    [](const testing::TestParamInfo<ChainDirectionCase>& info) { return info.param.name; });
