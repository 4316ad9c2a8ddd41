// Tests of the Catmull-Rom, Hermite and Bezier segments, against points worked out independently.
#include "vx5/2d/VX5BezierSegment.h"
#include "vx5/2d/VX5HermiteSegment.h"
#include "vx5/2d/VX5SplineSegment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Each axis is compared on its own with an absolute tolerance, so a point may be off by up to 1e-4
// in x and in y at once.
void ExpectNear(const VX5Vector& expected, const VX5Vector& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
}

// The parameter is not clamped: a t above 1 runs past b. The reference curve needs this for t =
// 1.5.
VX5Vector Lerp(const VX5Vector& a, const VX5Vector& b, float t)
{
    return VX5Vector(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

// De Casteljau's construction, independent of the polynomial form.
VX5Vector DeCasteljau(const VX5Vector& p0, const VX5Vector& p1, const VX5Vector& p2, const VX5Vector& p3, float t)
{
    // Points go in here in curve order, both controls between the ends, whereas Set takes the end
    // before the second control. For the arch at t = 0.5 the first round gives (0, 5), (5, 10),
    // (10, 5), the second (2.5, 7.5), (7.5, 7.5), the last (5, 7.5).
    const VX5Vector a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

// The example arch: (0, 0) to (10, 0) with the controls (0, 10) and (10, 10).
VX5BezierSegment Arch()
{
    VX5BezierSegment bezier;
    bezier.Set({0, 0}, {0, 10}, {10, 0}, {10, 10});
    return bezier;
}
} // namespace

TEST(VX5BezierSegment, ShouldMapDistanceToTheParameterByTheChord)
{
    const VX5BezierSegment bezier = Arch();
    EXPECT_EQ(10.0f, bezier.length);
    EXPECT_EQ(10.0f, bezier.parameterLength);
    VX5Vector out;
    // Distance 5 of a chord of 10 is t = 0.5. The curve itself is longer than its chord, so these
    // distances are not arc lengths.
    ExpectNear({5, 7.5f}, bezier.GetPointAt(5.0f, out));
    ExpectNear({1, 0}, bezier.GetDirectionAt(5.0f, out));
    ExpectNear({0, 1}, bezier.GetDirectionAt(0.0f, out));
    ExpectNear({0, -1}, bezier.GetDirectionAt(10.0f, out));
}

class VX5BezierSegmentPoints : public testing::TestWithParam<float>
{
};

TEST_P(VX5BezierSegmentPoints, ShouldAgreeWithDeCasteljau)
{
    const float t = GetParam();
    VX5BezierSegment bezier;
    bezier.Set({1, 2}, {4, 9}, {11, 3}, {7, -5});
    VX5Vector out;
    // GetPointAt takes a distance, so t is scaled up by the chord first and the segment's own
    // division brings it back.
    bezier.GetPointAt(t * bezier.parameterLength, out);
    ExpectNear(DeCasteljau({1, 2}, {4, 9}, {7, -5}, {11, 3}, t), out);
}

// 1.5 lies past the end: the segment must carry on along the same cubic and not stop at its end
// point.
INSTANTIATE_TEST_SUITE_P(Parameters, VX5BezierSegmentPoints, testing::Values(0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f, 1.5f));

TEST(VX5BezierSegment, ShouldKeepItsShapeWhenTruncated)
{
    VX5BezierSegment bezier = Arch();
    // Only length shrinks. Dividing by it instead of parameterLength would make distance 5 mean t
    // = 1 and give (10, 0).
    bezier.TruncateAt(5.0f);
    EXPECT_EQ(5.0f, bezier.length);
    EXPECT_EQ(10.0f, bezier.parameterLength);
    VX5Vector out;
    ExpectNear({5, 7.5f}, bezier.GetPointAt(5.0f, out));
    // Truncating beyond the present length must not lengthen the segment again.
    bezier.TruncateAt(8.0f);
    EXPECT_EQ(5.0f, bezier.length);
}

TEST(VX5BezierSegment, ShouldStayAtItsStartWhenItsChordIsZero)
{
    VX5BezierSegment bezier;
    // Start and end coincide, so the parameter length is 0 and distance over length has no value;
    // the start is expected instead.
    bezier.Set({2, 2}, {5, 5}, {2, 2}, {6, 1});
    VX5Vector out;
    EXPECT_EQ(VX5Vector(2, 2), bezier.GetPointAt(3.0f, out));
    bezier.GetDirectionAt(3.0f, out);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
}

TEST(VX5BezierSegment, ShouldCloneItsParameterLength)
{
    VX5BezierSegment bezier = Arch();
    // Truncating first makes the two lengths differ, so a copy that worked length out again from
    // the chord would give 10 and fail.
    bezier.TruncateAt(2.0f);
    const std::unique_ptr<VX5PathSegment> copy = bezier.Clone();
    const auto& clone = dynamic_cast<const VX5BezierSegment&>(*copy);
    EXPECT_EQ(10.0f, clone.parameterLength);
    EXPECT_EQ(2.0f, clone.length);
    EXPECT_EQ(VX5Vector(0, 10), clone.FirstControl());
    EXPECT_EQ(VX5Vector(10, 10), clone.SecondControl());
    EXPECT_EQ(VX5PathSegment::VX5PathSegmentType::Bezier, clone.GetType());
}

TEST(VX5HermiteSegment, ShouldRunFromStartToEndWithItsTangents)
{
    VX5HermiteSegment hermite;
    // The same arch in Hermite form: each tangent is three times the step between an end and its
    // control, such as 3 · (0, 10) = (0, 30).
    hermite.Set({0, 0}, {0, 30}, {10, 0}, {0, -30});
    VX5Vector out;
    ExpectNear({0, 0}, hermite.GetPointAt(0.0f, out));
    ExpectNear({10, 0}, hermite.GetPointAt(10.0f, out));
    // At s = 0.5: (start + end) / 2 + (startTangent − endTangent) / 8 = (5, 7.5).
    ExpectNear({5, 7.5f}, hermite.GetPointAt(5.0f, out));
    ExpectNear({0, 1}, hermite.GetDirectionAt(0.0f, out));
    ExpectNear({0, -1}, hermite.GetDirectionAt(10.0f, out));
    ExpectNear({1, 0}, hermite.GetDirectionAt(5.0f, out));
    EXPECT_EQ(VX5PathSegment::VX5PathSegmentType::Hermite, hermite.GetType());
}

TEST(VX5SplineSegment, ShouldPassThroughItsInnerPoints)
{
    VX5SplineSegment spline;
    // Set takes start, previous, end, next. The curve runs from start to end only; the outer two
    // points just shape the tangents.
    spline.Set({0, 0}, {-10, 0}, {10, 0}, {20, 10});
    EXPECT_EQ(VX5Vector(-10, 0), spline.PreviousPoint());
    EXPECT_EQ(VX5Vector(20, 10), spline.NextPoint());
    VX5Vector out;
    ExpectNear({0, 0}, spline.GetPointAt(0.0f, out));
    ExpectNear({10, 0}, spline.GetPointAt(10.0f, out));
    // At s = 0.5: (−p0 + 9·p1 + 9·p2 − p3) / 16 = (5, −0.625).
    ExpectNear({5, -0.625f}, spline.GetPointAt(5.0f, out));
    // The tangent at the start is (end − previous) / 2 = (10, 0).
    ExpectNear({1, 0}, spline.GetDirectionAt(0.0f, out));
    // At the end it is (next − start) / 2 = (10, 5).
    ExpectNear(VX5Vector(2, 1) * (1.0f / std::sqrt(5.0f)), spline.GetDirectionAt(10.0f, out));
}

TEST(VX5SplineSegment, ShouldDoNothingOnSpanOrExtend)
{
    VX5SplineSegment spline, other;
    spline.Set({0, 0}, {-1, 0}, {1, 0}, {2, 0});
    other.Set({5, 5}, {4, 5}, {6, 5}, {7, 5});
    spline.SpanSegments(other, other);
    spline.ExtendToEndOf(other);
    // Had either call taken effect, the end would be (6, 5), the end of the other spline.
    EXPECT_EQ(VX5Vector(1, 0), spline.end);
    float offset = 0.0f;
    // The point asked about is the spline's own start, so a real measurement would give 0 and not
    // NoDistance.
    EXPECT_EQ(VX5PathSegment::NoDistance, spline.DistanceSquaredTo({0, 0}, offset, nullptr));
}
