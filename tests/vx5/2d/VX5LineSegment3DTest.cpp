// Tests of VX5PathSegment3D and VX5LineSegment3D: appending, finding by distance, indices and degenerate lines.
#include "vx5/2d/VX5LineSegment3D.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Goes through SetPoints, which derives the length and the direction from the two points.
std::unique_ptr<VX5LineSegment3D> Line(float x1, float y1, float z1, float x2, float y2, float z2)
{
    auto line = std::make_unique<VX5LineSegment3D>();
    line->SetPoints(x1, y1, z1, x2, y2, z2);
    return line;
}

// A head of length 2 along x with three unit lines appended: offsets 0, 2, 3, 4.
struct Chain
{
    std::unique_ptr<VX5LineSegment3D> head = Line(0, 0, 0, 2, 0, 0);
    Chain()
    {
        // All three calls are made on the head, and each new line lands behind the last one with
        // its offset set from the length before it.
        head->Append(Line(2, 0, 0, 3, 0, 0));
        head->Append(Line(3, 0, 0, 3, 1, 0));
        head->Append(Line(3, 1, 0, 3, 1, 1));
    }
    // Walks the next pointers without checking for the end, so the index must lie within the
    // chain, 0 to 3 here.
    const VX5PathSegment3D* At(uint32_t index) const
    {
        const VX5PathSegment3D* segment = head.get();
        while (index-- > 0)
            segment = segment->next;
        return segment;
    }
};
} // namespace

TEST(VX5LineSegment3D, ShouldStartWithLengthOne)
{
    const VX5LineSegment3D line;
    // Both ends of a new line are at the origin, yet its length is 1 and not 0 until SetPoints
    // computes it.
    EXPECT_EQ(1.0f, line.length);
    EXPECT_EQ(0.0f, line.pathOffset);
    VX5Vector3D out;
    EXPECT_EQ(VX5Vector3D(0, 0, 0), line.GetPointAt(0.5f, out));
}

TEST(VX5LineSegment3D, ShouldAppendAtTheEndWithOffsets)
{
    const Chain chain;
    EXPECT_EQ(0.0f, chain.At(0)->pathOffset);
    EXPECT_EQ(2.0f, chain.At(1)->pathOffset);
    EXPECT_EQ(3.0f, chain.At(2)->pathOffset);
    EXPECT_EQ(4.0f, chain.At(3)->pathOffset);
    EXPECT_EQ(chain.At(2), chain.At(3)->prev);
    // The last offset plus the last length, 4 + 1.
    EXPECT_EQ(5.0f, chain.head->GetChainLength());
    EXPECT_THROW(chain.head->Append(nullptr), VX5Exception);
}

TEST(VX5LineSegment3D, ShouldFindTheEarlierSegmentAtAJoint)
{
    const Chain chain;
    // Distance 2 is both the end of the first segment and the start of the second, and the earlier
    // one wins. Both ends of the whole range count as inside, so 5.0 still finds the last segment.
    EXPECT_EQ(chain.At(0), chain.head->FindSegmentAt(2.0f));
    EXPECT_EQ(chain.At(1), chain.head->FindSegmentAt(2.5f));
    EXPECT_EQ(chain.At(3), chain.head->FindSegmentAt(5.0f));
    EXPECT_EQ(nullptr, chain.head->FindSegmentAt(-0.1f));
    EXPECT_EQ(nullptr, chain.head->FindSegmentAt(5.1f));
    VX5Vector3D out(9, 9, 9);
    // 3.5 lies in the third segment, which starts at offset 3, so the point is half a unit from
    // (3, 0, 0) towards (3, 1, 0).
    EXPECT_TRUE(chain.head->PointAtDistance(3.5f, out));
    EXPECT_EQ(VX5Vector3D(3, 0.5f, 0), out);
    EXPECT_FALSE(chain.head->PointAtDistance(6.0f, out));
    // A distance beyond the end leaves the output as it was, so the previous point is still there.
    EXPECT_EQ(VX5Vector3D(3, 0.5f, 0), out);
}

TEST(VX5LineSegment3D, ShouldCountIndicesFromHereAndAnswerTheLastForStrangers)
{
    const Chain chain;
    EXPECT_EQ(0u, chain.head->IndexOf(chain.head.get()));
    EXPECT_EQ(2u, chain.head->IndexOf(chain.At(2)));
    EXPECT_EQ(1u, chain.At(1)->IndexOf(chain.At(2)));
    const VX5LineSegment3D stranger;
    // A segment outside the chain gives the index of the last one, so an answer of 3 alone does
    // not prove that the segment belongs to it.
    EXPECT_EQ(3u, chain.head->IndexOf(&stranger));
}

TEST(VX5LineSegment3D, ShouldTurnTheNormalInThePlane)
{
    VX5Vector3D out;
    // The normal turns x and y by a quarter and keeps z: (x, y, z) becomes (−y, x, z). A line
    // along z therefore gives its own direction back.
    EXPECT_EQ(VX5Vector3D(0, 0, 1), Line(0, 0, 0, 0, 0, 4)->GetNormalAt(1.0f, out));
    EXPECT_EQ(VX5Vector3D(-0.0f, 1, 0), Line(0, 0, 0, 3, 0, 0)->GetNormalAt(1.0f, out));
}

TEST(VX5LineSegment3D, ShouldGiveAZeroDirectionAndItsStartForEqualPoints)
{
    const std::unique_ptr<VX5LineSegment3D> line = Line(1, 2, 3, 1, 2, 3);
    EXPECT_EQ(0.0f, line->length);
    // Dividing by a length of 0 would give NaN. With a zero direction every distance leads back to
    // the start.
    EXPECT_EQ(VX5Vector3D(0, 0, 0), line->direction);
    VX5Vector3D out;
    EXPECT_EQ(VX5Vector3D(1, 2, 3), line->GetPointAt(2.0f, out));
}

TEST(VX5LineSegment3D, ShouldEditItsEndAndClone)
{
    std::unique_ptr<VX5LineSegment3D> line = Line(0, 0, 0, 0, 3, 4);
    // Also lengthens: the direction (0, 0.6, 0.8) times 10 puts the end at (0, 6, 8), twice the
    // original length of 5.
    line->TruncateAt(10.0f);
    EXPECT_EQ(VX5Vector3D(0, 6, 8), line->end);
    EXPECT_FLOAT_EQ(10.0f, line->length);
    const std::unique_ptr<VX5LineSegment3D> other = Line(5, 5, 5, 7, 5, 5);
    line->ExtendToEndOf(*other);
    EXPECT_EQ(VX5Vector3D(7, 5, 5), line->end);
    // Takes the start from the first segment and the end from the second; passing the same one
    // twice copies its points.
    line->SpanSegments(*other, *other);
    EXPECT_EQ(VX5Vector3D(5, 5, 5), line->start);
    EXPECT_EQ(VX5Vector3D(1, 0, 0), line->direction);
    line->Append(Line(7, 5, 5, 8, 5, 5));
    const std::unique_ptr<VX5PathSegment3D> copy = line->Clone();
    // Clone copies the segment by itself, not the line appended to it just above.
    EXPECT_EQ(nullptr, copy->next);
    EXPECT_EQ(line->length, copy->length);
    EXPECT_EQ(VX5Vector3D(1, 0, 0), dynamic_cast<const VX5LineSegment3D&>(*copy).direction);
}

TEST(VX5LineSegment3D, ShouldFreeAVeryLongChainWithoutRecursion)
{
    auto head = Line(0, 0, 0, 1, 0, 0);
    VX5PathSegment3D* last = head.get();
    // Freeing this many segments through nested destructor calls could exhaust the stack. The
    // lengths and coordinates are whole numbers well below 2^24, so a float holds them exactly.
    for (int i = 1; i < 300000; ++i)
    {
        auto line = Line(static_cast<float>(i), 0, 0, static_cast<float>(i + 1), 0, 0);
        // The plain pointer is taken before the move empties the unique pointer. Appending to the
        // last segment each time also avoids a walk from the head for every one of them.
        VX5PathSegment3D* const added = line.get();
        last->Append(std::move(line));
        last = added;
    }
    EXPECT_FLOAT_EQ(300000.0f, head->GetChainLength());
    head.reset();
}
