// Tests of VX5PathSegment and VX5LineSegment: lines, extension past the ends and the walks along a chain.
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Two lines of length 10: (0, 0) to (10, 0), then (10, 0) to (10, 10). The first owns the second.
struct TwoLineChain
{
    // This is a plain member, so a test needs no clean-up: the heap segment linked behind it goes
    // when it goes.
    VX5LineSegment first;
    // This reference does not own the segment. It stays valid while first keeps the segment
    // linked, so a test that cuts the chain behind first must not use second afterwards.
    VX5LineSegment& second;
    TwoLineChain() : second(*new VX5LineSegment)
    {
        // Both lines get their points before they are linked, because the offset the second one
        // takes on insertion rests on the length of the first: 0 + 10 = 10.
        first.SetPoints(0, 0, 10, 0);
        second.SetPoints(10, 0, 10, 10);
        first.InsertAfter(std::unique_ptr<VX5PathSegment>(&second));
    }
};
} // namespace

// The line covers (3, 4), a 3-4-5 triangle, so the length is 5 and the direction (0.6, 0.8). At
// distance 2.5 the point is (1 + 2.5 · 0.6, 1 + 2.5 · 0.8) = (2.5, 3). A straight line has one
// direction, so asking at 100, far past its end, still gives the same answer.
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

// Dividing (0, 0) by a length of 0 would give NaN, which equals nothing, so the exact comparison
// with (0, 0) also proves that no such division reached the result.
TEST(VX5LineSegment, ShouldKeepAZeroDirectionForAZeroLength)
{
    VX5LineSegment line;
    line.SetPoints(3, 3, 3, 3);
    EXPECT_EQ(0.0f, line.length);
    EXPECT_EQ(VX5Vector(0, 0), line.direction);
}

// One row of the table below. The name becomes the suffix of the test name, so GoogleTest needs it
// to be unique and made of letters, digits or underscores.
struct ExtendedCase
{
    const char* name;
    float distance;
    VX5Vector point;
};

class VX5PathSegmentExtended : public testing::TestWithParam<ExtendedCase>
{
};

// The point is start + distance · direction with no clamping. For 10 that is (2 + 6, 1 + 8) = (8,
// 9), and for -5 it is (2 - 3, 1 - 4) = (-1, -3).
TEST_P(VX5PathSegmentExtended, ShouldCarryTheSegmentOnPastItsEnds)
{
    const ExtendedCase& c = GetParam();
    VX5LineSegment line;
    line.SetPoints(2, 1, 5, 5); // length 5, direction (0.6, 0.8)
    // (-9, -9) is not an expected point of any row, so an output left unwritten shows up as a
    // failure.
    VX5Vector out(-9, -9);
    // The addresses are compared: the call must return the caller's own vector, not a copy of it.
    EXPECT_EQ(&out, &line.GetExtendedPointAt(c.distance, out));
    // 0.6 and 0.8 have no exact float form, hence a tolerance here instead of equality.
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

// The sum starts at the segment it is called on and leaves out those before it, so the second
// segment answers 10 and not 20.
TEST(VX5PathSegment, ShouldSumTheChainLengthFromTheBack)
{
    TwoLineChain chain;
    EXPECT_FLOAT_EQ(20.0f, chain.first.GetChainLength());
    EXPECT_FLOAT_EQ(10.0f, chain.second.GetChainLength());

    // 4 + 4 is added first: 1e8 + 8 is a float, while 1e8 + 4 would round back to 1e8.
    VX5LineSegment a;
    auto b = std::make_unique<VX5LineSegment>();
    auto c = std::make_unique<VX5LineSegment>();
    // The lengths are set directly, with no points behind them: the sum reads the length fields,
    // and this allows values that no sensible line would have.
    a.length = 1e8f;
    b->length = 4.0f;
    c->length = 4.0f;
    // InsertAfter returns the last segment it linked, so the second call puts c behind b, giving
    // a, b, c.
    a.InsertAfter(std::move(b))->InsertAfter(std::move(c));
    // This must be the exact comparison. Floats near 1e8 lie 8 apart, so the wrong sum of 1e8 is
    // just one step away, and EXPECT_FLOAT_EQ, which accepts four steps, would let it pass.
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

// The walk moves on to the segment holding the distance and takes off that segment's offset: 15
// falls on the second line, 15 - 10 = 5 along it, at (10, 5). Outside the chain the end segments
// are extended: -2 runs the first line back to (-2, 0), and 25 runs the last one 15 units up to
// (10, 15).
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

// Distances count from the start of the whole chain even when the walk begins further along. The
// second segment has offset 10, so 7 means 7 - 10 = -3 along (0, 1) from (10, 0), which is (10,
// -3). The walk does not step back to the first segment, where 7 would be (7, 0).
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
    // 1 when a segment holds the distance, 0 when none does. On 0 the two vectors below repeat the
    // (-9, -9) the test starts with, because the output must stay untouched.
    uint32_t found;
    VX5Vector direction;
    VX5Vector point;
};

class VX5PathSegmentChainDirection : public testing::TestWithParam<ChainDirectionCase>
{
};

// Unlike PointAtDistance, the Find methods do not extend the chain: outside 0 to 20 they return 0.
// Both are asked the same distance and must agree on whether it was found.
TEST_P(VX5PathSegmentChainDirection, ShouldFindTheDirectionAndThePointOnTheSegmentHoldingTheDistance)
{
    const ChainDirectionCase& c = GetParam();
    TwoLineChain chain;
    VX5Vector direction(-9, -9);
    EXPECT_EQ(c.found, chain.first.FindDirectionAtDistance(c.distance, direction));
    EXPECT_EQ(c.direction, direction);
    VX5Vector point(-9, -9);
    EXPECT_EQ(c.found, chain.first.FindPointAtDistance(c.distance, point));
    EXPECT_EQ(c.point, point);
}

TEST_P(VX5PathSegmentChainDirection, ShouldFindThePointOnTheSegmentHoldingTheDistance)
{
    const ChainDirectionCase& c = GetParam();
    TwoLineChain chain;
    VX5Vector out(-9, -9);
    EXPECT_EQ(c.found, chain.first.FindPointAtDistance(c.distance, out));
    EXPECT_EQ(c.point, out);
}

// Both ends of a segment belong to it, so 10 is answered by the first line with direction (1, 0),
// and 20 is still found. NaN compares false with everything, so no segment can hold it and it ends
// as not found.
INSTANTIATE_TEST_SUITE_P(
    Distances, VX5PathSegmentChainDirection,
    testing::Values(ChainDirectionCase{"AtTheStart", 0.0f, 1, {1, 0}, {0, 0}},
                    ChainDirectionCase{"AtTheJointTheEarlierAnswers", 10.0f, 1, {1, 0}, {10, 0}},
                    ChainDirectionCase{"OnTheSecond", 15.0f, 1, {0, 1}, {10, 5}},
                    ChainDirectionCase{"AtTheEnd", 20.0f, 1, {0, 1}, {10, 10}},
                    ChainDirectionCase{"BeyondTheEnd", 25.0f, 0, {-9, -9}, {-9, -9}},
                    ChainDirectionCase{"BeforeTheStart", -2.0f, 0, {-9, -9}, {-9, -9}},
                    ChainDirectionCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0, {-9, -9}, {-9, -9}}),
    [](const testing::TestParamInfo<ChainDirectionCase>& info) { return info.param.name; });

namespace
{
// A chain of lines through the points, built with InsertAfter.
std::unique_ptr<VX5PathSegment> LineChain(const std::vector<VX5Vector>& points)
{
    // This stays null when there are fewer than two points, as no line can be drawn then. The loop
    // tests i + 1 < size() because size() - 1 would wrap round to a huge number for an empty list.
    std::unique_ptr<VX5PathSegment> head;
    // A non-owning pointer to the tail. Inserting there spares a walk from the head for each line
    // and leaves no later offsets to shift.
    VX5PathSegment* last = nullptr;
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        if (last)
            last = last->InsertAfter(std::move(line));
        else
        {
            // The pointer is taken from head after the move, since line is empty by then.
            head = std::move(line);
            last = head.get();
        }
    }
    return head;
}

// Counts from the given segment onwards, not from the start of its chain; null counts as 0.
uint32_t CountSegments(const VX5PathSegment* head)
{
    uint32_t count = 0;
    for (; head; head = head->next)
        ++count;
    return count;
}
} // namespace

// With a zero direction, start + distance · direction is the start for whatever finite distance is
// asked. Truncating to 2 therefore leaves the end at (3, 4), and the nearest point to (0, 0) is
// the start, at 9 + 16 = 25 squared.
TEST(VX5LineSegment, ShouldAnswerItsStartEverywhereWhenOfLengthZero)
{
    VX5LineSegment line;
    line.SetPoints(3, 4, 3, 4);
    VX5Vector out(-1, -1);
    EXPECT_EQ(VX5Vector(3, 4), line.GetPointAt(0.0f, out));
    EXPECT_EQ(VX5Vector(3, 4), line.GetPointAt(5.0f, out));
    line.TruncateAt(2.0f);
    EXPECT_EQ(VX5Vector(3, 4), line.end);
    EXPECT_EQ(VX5Vector(0, 0), line.direction);
    float offset = -1.0f;
    // The last argument, the closest point, is optional and may be null.
    EXPECT_FLOAT_EQ(25.0f, line.DistanceSquaredTo({0, 0}, offset, nullptr));
    EXPECT_EQ(0.0f, offset);
}

struct LineDistanceCase
{
    const char* name;
    VX5Vector point;
    float squared;
    float offset;
    VX5Vector closest;
};

// The point is projected on the line and the result clamped to 0 and 10. (4, -3) projects to 4 and
// lies 3 away, giving 9. (-3, 4) would project to -3, so the start answers with 9 + 16 = 25, and
// (13, 4) mirrors that at the end.
class VX5LineSegmentDistance : public testing::TestWithParam<LineDistanceCase>
{
};

TEST_P(VX5LineSegmentDistance, ShouldAnswerTheSquaredDistanceInEveryBranch)
{
    const LineDistanceCase& c = GetParam();
    VX5LineSegment line;
    line.SetPoints(0, 0, 10, 0);
    float offset = -1.0f;
    VX5Vector closest(-9, -9);
    EXPECT_FLOAT_EQ(c.squared, line.DistanceSquaredTo(c.point, offset, &closest));
    EXPECT_FLOAT_EQ(c.offset, offset);
    EXPECT_EQ(c.closest, closest);
}

INSTANTIATE_TEST_SUITE_P(Points, VX5LineSegmentDistance,
                         testing::Values(LineDistanceCase{"BeforeTheStart", {-3, 4}, 25.0f, 0.0f, {0, 0}},
                                         LineDistanceCase{"AtTheStart", {0, 2}, 4.0f, 0.0f, {0, 0}},
                                         LineDistanceCase{"Alongside", {4, -3}, 9.0f, 4.0f, {4, 0}},
                                         LineDistanceCase{"AtTheEnd", {10, 1}, 1.0f, 10.0f, {10, 0}},
                                         LineDistanceCase{"BeyondTheEnd", {13, 4}, 25.0f, 10.0f, {10, 0}}),
                         [](const testing::TestParamInfo<LineDistanceCase>& info) { return info.param.name; });

TEST(VX5LineSegment, ShouldExtendOnlyAboveTheCosineLimit)
{
    // cos 8.1096° = 0.99; a point just inside that angle extends, one just outside does not.
    VX5LineSegment line;
    line.SetPoints(0, 0, 10, 0);
    // The angle is measured at the line's end, not its start: from (10, 0) the target lies 10
    // across and 10 · tan 8° up, so the step makes 8° with the line. Its cosine, 0.9903, is above
    // the limit, while 8.2° gives 0.9898.
    const float inside = std::tan(8.0f * 3.14159265f / 180.0f);
    EXPECT_TRUE(line.TryExtendTo({20, 10 * inside}));
    EXPECT_EQ(VX5Vector(20, 10 * inside), line.end);

    // A fresh line is needed because the successful call moved the end of the first one. Refusals
    // leave the end alone, so this one serves for the remaining checks.
    VX5LineSegment other;
    other.SetPoints(0, 0, 10, 0);
    const float outside = std::tan(8.2f * 3.14159265f / 180.0f);
    EXPECT_FALSE(other.TryExtendTo({20, 10 * outside}));
    EXPECT_EQ(VX5Vector(10, 0), other.end);
    // Exactly 0.99 is not above it: (0.99, √(1 − 0.99²)) gives a dot product of 0.99 or less.
    EXPECT_FALSE(other.TryExtendTo({10.99f, std::sqrt(1.0f - 0.99f * 0.99f)}));
    // The point where the line ends already gives no direction at all.
    EXPECT_FALSE(other.TryExtendTo({10, 0}));
}

TEST(VX5LineSegment, ShouldSpanAndExtendAndTruncate)
{
    VX5LineSegment first, last, line;
    first.SetPoints(1, 1, 2, 2);
    last.SetPoints(5, 5, 4, 5);
    // The span takes the start of one segment and the end of the other and ignores the points
    // between: (1, 1) to (4, 5), again a 3-4-5 triangle of length 5.
    line.SpanSegments(first, last);
    EXPECT_EQ(VX5Vector(1, 1), line.start);
    EXPECT_EQ(VX5Vector(4, 5), line.end);
    EXPECT_FLOAT_EQ(5.0f, line.length);
    // TruncateAt sets the length in either direction. Here it lengthens 5 to 10, and the end moves
    // to (1 + 6, 1 + 8) = (7, 9).
    line.TruncateAt(10.0f);
    EXPECT_EQ(VX5Vector(7, 9), line.end);
    EXPECT_FLOAT_EQ(10.0f, line.length);
    line.ExtendToEndOf(first);
    EXPECT_EQ(VX5Vector(2, 2), line.end);
    EXPECT_FALSE(line.IsCurved());
}

// A chain of lengths 5 and 2 goes between two lines of lengths 10 and 5. The offsets become 0, 10,
// 15 and 17, and the total 10 + 5 + 2 + 5 = 22.
TEST(VX5PathSegment, ShouldShiftOffsetsWhenInsertingInTheMiddle)
{
    std::unique_ptr<VX5PathSegment> head = LineChain({{0, 0}, {10, 0}, {10, 5}});
    ASSERT_EQ(2u, CountSegments(head.get()));
    EXPECT_EQ(10.0f, head->next->pathOffset);

    std::unique_ptr<VX5PathSegment> inserted = LineChain({{10, 0}, {13, 4}, {13, 6}});
    // The raw pointer is kept because the move below empties inserted, while the segment itself
    // lives on in the chain.
    VX5PathSegment* const insertedHead = inserted.get();
    VX5PathSegment* const last = head->InsertAfter(std::move(inserted));
    ASSERT_EQ(4u, CountSegments(head.get()));
    EXPECT_EQ(insertedHead, head->next);
    // The links must hold in both directions at the front joint here and at the back joint below.
    EXPECT_EQ(head.get(), insertedHead->prev);
    EXPECT_EQ(10.0f, insertedHead->pathOffset);
    EXPECT_EQ(15.0f, last->pathOffset);
    // The old second segment moved behind the 7 units inserted.
    EXPECT_EQ(17.0f, last->next->pathOffset);
    EXPECT_EQ(last, last->next->prev);
    EXPECT_FLOAT_EQ(22.0f, head->GetChainLength());
}

// Each row cuts a chain of three lines of length 10 and gives the number of segments left and the
// length of the last one.
struct TruncateCase
{
    const char* name;
    float distance;
    uint32_t segments;
    float lastLength;
};

class VX5PathSegmentTruncate : public testing::TestWithParam<TruncateCase>
{
};

TEST_P(VX5PathSegmentTruncate, ShouldCutTheChainAtAPathDistance)
{
    const TruncateCase& c = GetParam();
    std::unique_ptr<VX5PathSegment> head = LineChain({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
    head->TruncateChainAt(c.distance);
    EXPECT_EQ(c.segments, CountSegments(head.get()));
    EXPECT_FLOAT_EQ(c.lastLength, head->GetLast()->length);
    EXPECT_EQ(nullptr, head->GetLast()->next);
}

// A remainder of less than half a unit is not kept as a segment: 10.4 would leave 0.4 of the
// second line, so the chain ends at the joint, while 10.5 keeps a piece of 0.5. A cut at 40, past
// the end, changes nothing and does not lengthen the last line.
INSTANTIATE_TEST_SUITE_P(Distances, VX5PathSegmentTruncate,
                         testing::Values(TruncateCase{"InTheFirst", 4.0f, 1, 4.0f},
                                         TruncateCase{"AtTheFirstJoint", 10.0f, 1, 10.0f},
                                         TruncateCase{"JustIntoTheSecond", 10.4f, 1, 10.0f},
                                         TruncateCase{"HalfAUnitIntoTheSecond", 10.5f, 2, 0.5f},
                                         TruncateCase{"InTheThird", 25.0f, 3, 5.0f},
                                         TruncateCase{"BeyondTheEnd", 40.0f, 3, 10.0f}),
                         [](const testing::TestParamInfo<TruncateCase>& info) { return info.param.name; });

TEST(VX5PathSegment, ShouldFindTheClosestPointOfTheChainTheEarlierOnTies)
{
    std::unique_ptr<VX5PathSegment> head = LineChain({{0, 0}, {10, 0}, {10, 10}});
    float offset = -1.0f;
    VX5Vector closest;
    EXPECT_FLOAT_EQ(4.0f, head->ClosestPointOnChain({12, 6}, offset, &closest));
    // The offset is measured along the chain, not within the segment: 10 for the first line plus 6
    // up the second.
    EXPECT_FLOAT_EQ(16.0f, offset);
    EXPECT_EQ(VX5Vector(10, 6), closest);
    // (12, -2) is as near the joint from either segment: the first answers.
    EXPECT_FLOAT_EQ(8.0f, head->ClosestPointOnChain({12, -2}, offset, &closest));
    EXPECT_FLOAT_EQ(10.0f, offset);
}

TEST(VX5PathSegment, ShouldWalkBothWaysToDirectionsAndNormals)
{
    std::unique_ptr<VX5PathSegment> head = LineChain({{0, 0}, {10, 0}, {10, 10}});
    VX5Vector out;
    head->DirectionAtDistance(15.0f, out);
    EXPECT_EQ(VX5Vector(0, 1), out);
    head->NormalAtDistance(5.0f, out);
    // The normal is the direction turned a quarter counter-clockwise, (-y, x), so (1, 0) becomes
    // (-0, 1).
    EXPECT_EQ(VX5Vector(-0.0f, 1), out);
    // Past the end the last segment's direction answers, where FindDirectionAtDistance would
    // report nothing found.
    head->DirectionAtDistance(99.0f, out);
    EXPECT_EQ(VX5Vector(0, 1), out);
    head->GetEndPoint(out);
    EXPECT_EQ(VX5Vector(10, 10), out);
    head->GetEndDirection(out);
    EXPECT_EQ(VX5Vector(0, 1), out);
}

TEST(VX5PathSegment, ShouldBoundAChainBySamplesAndItsEnd)
{
    float box[4] = {-1, -1, -1, -1};
    // No chain gives a box of zeros, not an untouched one; the -1 values show the difference.
    GetChainBounds(box, nullptr, 4);
    EXPECT_EQ(0.0f, box[0]);
    EXPECT_EQ(0.0f, box[3]);

    std::unique_ptr<VX5PathSegment> head = LineChain({{1, 2}, {5, -3}});
    // The box holds the smallest x and y, then the largest. The end point supplies -3 and 5, so
    // leaving it out would lose two sides of the box.
    GetChainBounds(box, head.get(), 1);
    EXPECT_EQ(1.0f, box[0]);
    EXPECT_EQ(-3.0f, box[1]);
    EXPECT_EQ(5.0f, box[2]);
    EXPECT_EQ(2.0f, box[3]);
}

TEST(VX5PathSegment, ShouldWalkReadAndFreeAVeryLongChainWithoutRecursion)
{
    // Deep enough to overflow the stack of a recursive walk.
    constexpr uint32_t Count = 300000;
    auto head = std::make_unique<VX5LineSegment>();
    head->SetPoints(0, 0, 1, 0);
    VX5PathSegment* last = head.get();
    for (uint32_t i = 1; i < Count; ++i)
    {
        auto line = std::make_unique<VX5LineSegment>();
        // Whole numbers up to 2^24 are exact in a float, so at 300000 every line still has a
        // length of exactly 1.
        line->SetPoints(static_cast<float>(i), 0, static_cast<float>(i + 1), 0);
        last = last->InsertAfter(std::move(line));
    }
    EXPECT_FLOAT_EQ(static_cast<float>(Count), head->GetChainLength());
    EXPECT_FLOAT_EQ(10.0f, head->GetSpeedLimit(0.0f, 5.0f, 10.0f, 1.0f, -1.0f));
    // This frees the other 299999 segments in one call, while the head stays usable with a null
    // next.
    head->DeleteNext();
    EXPECT_EQ(nullptr, head->next);
}

// Null is refused with an exception instead of being taken as an empty chain.
TEST(VX5PathSegment, ShouldRefuseToInsertNothing)
{
    VX5LineSegment line;
    EXPECT_THROW(line.InsertAfter(nullptr), VX5Exception);
}
