// Tests of the operations every polygon shares (hull, thinning, offset, rasterising, distances), on both classes.
#include "vx5/2d/VX5DynamicPoly.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Points = std::vector<VX5Vector>;
using Maker = std::function<std::unique_ptr<VX5Poly>(const Points&)>;

// Both squares list their corners counter-clockwise with y pointing up; the offset and corner
// direction tests expect outward to be away from the centre for this order.
const Points UnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Points Square4 = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

// The polygon is created with room for exactly these points, so a test that adds more also
// exercises its growth.
std::unique_ptr<VX5Poly> MakeStatic(const Points& points)
{
    auto poly = std::make_unique<VX5StaticPoly>(static_cast<uint32_t>(points.size()));
    poly->SetPoints(points);
    return poly;
}

std::unique_ptr<VX5Poly> MakeDynamic(const Points& points)
{
    return std::make_unique<VX5DynamicPoly>(points);
}

// GetPoint throws past the last point, so the loop is bounded by GetCount.
Points PointsOf(const VX5Poly& poly)
{
    Points points;
    for (uint32_t i = 0; i < poly.GetCount(); ++i)
        points.push_back(*poly.GetPoint(i));
    return points;
}

// Takes a std::function so that the lambdas below can capture their spans by reference.
std::string MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.what();
    }
    return "no exception";
}

Points Shifted(const Points& points, float dx, float dy)
{
    Points out;
    for (const VX5Vector& p : points)
        out.emplace_back(p.x + dx, p.y + dy);
    return out;
}

struct PolyKind
{
    const char* name;
    Maker make;
};

// Each test on this fixture runs once for each class through the shared base, so its expectations
// must hold for both.
class VX5PolyShared : public testing::TestWithParam<PolyKind>
{
protected:
    std::unique_ptr<VX5Poly> Make(const Points& points) const { return GetParam().make(points); }
};
} // namespace

// Next, previous and SetPoint wrap positions round the ring, while GetPoint throws. Position 5 of
// 4 is 1, which already holds (4, 0), so the square stays the same. An empty ring has nothing to
// wrap to and answers null.
TEST_P(VX5PolyShared, ShouldWrapAroundTheRing)
{
    std::unique_ptr<VX5Poly> poly = Make(Square4);
    EXPECT_EQ(VX5Vector(0, 0), *poly->GetNextPoint(3));
    EXPECT_EQ(VX5Vector(0, 4), *poly->GetPrevPoint(0));
    EXPECT_EQ(VX5Vector(4, 0), *poly->SetPoint(5, {4, 0}));
    EXPECT_EQ(Square4, PointsOf(*poly));
    EXPECT_THROW(poly->GetPoint(4), VX5Exception);
    std::unique_ptr<VX5Poly> empty = Make({});
    EXPECT_EQ(nullptr, empty->GetNextPoint(0));
    EXPECT_EQ(nullptr, empty->SetPoint(0, {1, 1}));
}

TEST_P(VX5PolyShared, ShouldMeasureAgainstItsOutline)
{
    std::unique_ptr<VX5Poly> poly = Make(Square4);
    EXPECT_EQ(16.0f, poly->GetArea());
    VX5Vector out;
    EXPECT_EQ(VX5Vector(2, 2), poly->GetCentroid(out));
    // The distance is to the outline and not to a corner: from (6, 2) the nearest point is (4, 2)
    // on the right edge, 2 away.
    EXPECT_EQ(2.0f, poly->DistanceToPoint({6, 2}, &out));
    EXPECT_EQ(VX5Vector(4, 2), out);
    EXPECT_TRUE(poly->ContainsPoint({1, 1}));
    EXPECT_TRUE(poly->IntersectsSegment({-1, 1}, {1, 1}));
    // This segment crosses the left edge at (0, 1) and the right edge at (4, 1); the crossing
    // nearer its start is reported.
    EXPECT_TRUE(poly->IntersectsSegment({-1, 1}, {5, 1}, &out));
    EXPECT_EQ(VX5Vector(0, 1), out);
    EXPECT_TRUE(poly->IntersectsPolygon(Points{{3, 3}, {5, 3}, {5, 5}}));
    const Points apart = {{5, 5}, {6, 5}, {6, 6}};
    EXPECT_FALSE(poly->IntersectsPolygon(apart.data(), 3));
}

// Here only corners count, not the edges between them. The closest pair is (1, 0) and (3, 0), 2
// apart, and (4, 5) is measured from (1, 1) as √(9 + 16) = 5.
TEST_P(VX5PolyShared, ShouldMeasureBetweenVertices)
{
    std::unique_ptr<VX5Poly> poly = Make(UnitSquare);
    std::unique_ptr<VX5Poly> other = Make({{3, 0}, {4, 0}});
    float mean = -1.0f;
    EXPECT_FLOAT_EQ(2.0f, poly->MinDistanceToPolygon(*other, &mean));
    // Sum over the 8 pairs, divided by this polygon's 4 points.
    const float sum = 3 + 4 + 2 + 3 + std::sqrt(5.0f) + std::sqrt(10.0f) + std::sqrt(10.0f) + std::sqrt(17.0f);
    EXPECT_NEAR(sum / 4, mean, 1e-5f);
    EXPECT_FLOAT_EQ(4.0f, poly->MinDistanceSquaredToPolygon(*other, nullptr));
    EXPECT_FLOAT_EQ(5.0f, poly->MinDistanceToPoint({4, 5}));
    EXPECT_FLOAT_EQ(25.0f, poly->MinDistanceSquaredToPoint({4, 5}));
    std::unique_ptr<VX5Poly> empty = Make({});
    // With no points to compare, the minimum keeps its starting value of 1e10 and the mean is 0,
    // so callers must not take 1e10 for a real distance.
    EXPECT_EQ(1e10f, empty->MinDistanceToPoint({0, 0}));
    EXPECT_EQ(1e10f, empty->MinDistanceToPolygon(*poly, &mean));
    EXPECT_EQ(0.0f, mean);
}

// The order is smallest x, smallest y, largest x, largest y. An empty polygon writes zeros over
// what the caller had there.
TEST_P(VX5PolyShared, ShouldBoundItsPoints)
{
    float rect[4] = {9, 9, 9, 9};
    Make({})->GetBoundingRect(rect);
    EXPECT_EQ(0.0f, rect[0]);
    EXPECT_EQ(0.0f, rect[2]);
    Make({{3, -1}, {-2, 5}, {1, 1}})->GetBoundingRect(rect);
    EXPECT_EQ(-2.0f, rect[0]);
    EXPECT_EQ(-1.0f, rect[1]);
    EXPECT_EQ(3.0f, rect[2]);
    EXPECT_EQ(5.0f, rect[3]);
}

// Two corners share the lowest y, and the left one, (0, 0), starts the hull. The inner points (2,
// 2) and (1, 3) drop out, and the order of the input does not change the result.
TEST_P(VX5PolyShared, ShouldWrapTheHullCounterClockwiseFromTheLowestPoint)
{
    Points hull;
    Make({{4, 4}, {2, 2}, {0, 0}, {4, 0}, {0, 4}})->GetConvexHull(hull);
    EXPECT_EQ(Points({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), hull);
    Points again;
    Make({{2, 2}, {0, 4}, {0, 0}, {4, 4}, {4, 0}, {1, 3}})->GetConvexHull(again);
    EXPECT_EQ(Points({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), again);
}

TEST_P(VX5PolyShared, ShouldDropPointsThatMakeNoCorner)
{
    std::unique_ptr<VX5Poly> poly = Make({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}});
    poly->RemoveCollinearPoints(0.01f);
    EXPECT_EQ(Square4, PointsOf(*poly));
    // Three points in a line are left as they are: dropping the middle one would leave fewer than
    // a polygon needs.
    std::unique_ptr<VX5Poly> triangle = Make({{0, 0}, {2, 0}, {4, 0}});
    triangle->RemoveCollinearPoints(0.01f);
    EXPECT_EQ(3u, triangle->GetCount());
    // The middle point stands 0.5 off the line between its neighbours, well beyond what a
    // tolerance of 0.01 forgives, so it stays.
    std::unique_ptr<VX5Poly> kept = Make({{0, 0}, {2, 0.5f}, {4, 0}, {4, 4}, {0, 4}});
    kept->RemoveCollinearPoints(0.01f);
    EXPECT_EQ(5u, kept->GetCount());
}

// A corner moves by the given distance along its diagonal, so an offset of 1 adds √0.5 ≈ 0.707 to
// x and y: (1, 1) goes to (1.707, 1.707). The edges therefore move out by 0.707 and not by 1.
TEST_P(VX5PolyShared, ShouldOffsetEachCornerAlongItsDiagonal)
{
    std::unique_ptr<VX5Poly> poly = Make(UnitSquare);
    poly->Offset(1.0f);
    const float d = std::sqrt(0.5f);
    const Points expected = {{-d, -d}, {1 + d, -d}, {1 + d, 1 + d}, {-d, 1 + d}};
    const Points moved = PointsOf(*poly);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(expected[i].x, moved[i].x, 1e-6f) << i;
        EXPECT_NEAR(expected[i].y, moved[i].y, 1e-6f) << i;
    }
    // Two points form no corner, so the call leaves them where they are.
    std::unique_ptr<VX5Poly> line = Make({{0, 0}, {1, 0}});
    line->Offset(1.0f);
    EXPECT_EQ(Points({{0, 0}, {1, 0}}), PointsOf(*line));
}

TEST_P(VX5PolyShared, ShouldPointCornersOutward)
{
    const float d = std::sqrt(0.5f);
    const VX5Vector corner = Make(UnitSquare)->GetCornerDirection(2);
    EXPECT_NEAR(d, corner.x, 1e-6f);
    EXPECT_NEAR(d, corner.y, 1e-6f);
}

TEST_P(VX5PolyShared, ShouldRasteriseRowsOfCellsIncludingTheEndColumn)
{
    // The entry already in the list must survive, as spans are appended and the list is not
    // cleared.
    std::vector<VX5PolySpan> spans = {{-1, -1, -1}};
    Make(Square4)->Rasterize(spans, 1.0f);
    // A span is a row, its first column and its last column, both included. The right edge at x =
    // 4 falls in column 4, so a square 4 wide covers columns 0 to 4.
    const std::vector<VX5PolySpan> expected = {{-1, -1, -1}, {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}};
    EXPECT_EQ(expected, spans);

    std::vector<VX5PolySpan> raised;
    Make(Shifted(Square4, 0, 0.3f))->Rasterize(raised, 1.0f);
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(1, raised.front().row);
    // The centre of row 0 (y 0.5) is covered, but rows start at ⌈0.3⌉; the last centre is 3.5.
    EXPECT_EQ(3, raised.back().row);

    std::vector<VX5PolySpan> dented;
    Make({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}})->Rasterize(dented, 1.0f);
    // Rows are cut at their centres. At y = 1.5 the notch runs from x = 1.67 to 2.33, giving
    // columns 0 to 1 and 2 to 4. At 2.5 it runs from 1 to 3, and at 3.5 from 0.33 to 3.67. Row 0,
    // at 0.5, passes below the notch and stays whole.
    const std::vector<VX5PolySpan> rows = {{0, 0, 4}, {1, 0, 1}, {1, 2, 4}, {2, 0, 1}, {2, 3, 4}, {3, 0, 0},
                                           {3, 3, 4}};
    EXPECT_EQ(rows, dented);
}

TEST_P(VX5PolyShared, ShouldRefuseToRasteriseFewPointsOrNoCellSize)
{
    std::vector<VX5PolySpan> spans;
    EXPECT_EQ("Cannot scanline a poly with less than 3 points.",
              MessageOf([&] { Make({{0, 0}, {1, 1}})->Rasterize(spans, 1.0f); }));
    EXPECT_EQ("Cannot scanline a poly with a cell size that is not above 0.",
              MessageOf([&] { Make(Square4)->Rasterize(spans, 0.0f); }));
    EXPECT_EQ("Cannot scanline a poly that lies this far from the origin.",
              MessageOf([&] { Make(Shifted(Square4, 0, 1e12f))->Rasterize(spans, 1.0f); }));
    // The refusals come before the first span is added, so a caller's list is unchanged after the
    // exception.
    EXPECT_TRUE(spans.empty());
}

// One point plus four makes five. For the static class this needs more room than it was created
// with, so appending has to grow it.
TEST_P(VX5PolyShared, ShouldAppendTheOtherPolygonsPoints)
{
    std::unique_ptr<VX5Poly> poly = Make({{9, 9}});
    poly->AppendPoints(*Make(UnitSquare));
    EXPECT_EQ(5u, poly->GetCount());
    EXPECT_EQ(VX5Vector(0, 1), *poly->GetPoint(4));
}

INSTANTIATE_TEST_SUITE_P(Kinds, VX5PolyShared,
                         testing::Values(PolyKind{"Static", MakeStatic}, PolyKind{"Dynamic", MakeDynamic}),
                         [](const testing::TestParamInfo<PolyKind>& info) { return info.param.name; });

TEST(VX5DynamicPoly, ShouldAppendOrIgnorePositionsAtOrPastTheEnd)
{
    VX5DynamicPoly poly(Square4);
    // Position 9 lies past the end of 4 points, so the point is appended at index 4 and no gap is
    // left.
    EXPECT_EQ(VX5Vector(7, 7), *poly.InsertPoint(9, {7, 7}));
    EXPECT_EQ(5u, poly.GetCount());
    EXPECT_EQ(VX5Vector(7, 7), *poly.GetPoint(4));
    poly.InsertPoint(1, {1, 0});
    EXPECT_EQ(VX5Vector(1, 0), *poly.GetPoint(1));
    EXPECT_EQ(VX5Vector(4, 0), *poly.GetPoint(2));
    // There are 6 points here, so 6 is the first position past the end, and removing it does
    // nothing.
    poly.RemovePoint(6);
    EXPECT_EQ(6u, poly.GetCount());
    poly.RemovePoint(1);
    EXPECT_EQ(VX5Vector(4, 0), *poly.GetPoint(1));
    poly.SetPoints({{1, 1}});
    EXPECT_EQ(1u, poly.GetCount());
    poly.Clear();
    EXPECT_EQ(0u, poly.GetCount());
    EXPECT_EQ(nullptr, poly.GetPoints());
}

// The first command creates the polygon. Capitals take the values as a position and small letters
// add them to the current point: M gives (2, 3), l gives (4, 6), C goes back to (2, 3) and c on to
// (4, 6).
TEST(VX5DynamicPoly, ShouldBuildFromPathCommands)
{
    std::unique_ptr<VX5Poly> poly;
    VX5Vector current(0, 0);
    const float values[2] = {2, 3};
    EXPECT_TRUE(VX5AddPathCommandToPoly('M', current, values, 2, &poly));
    ASSERT_NE(nullptr, dynamic_cast<VX5DynamicPoly*>(poly.get()));
    EXPECT_TRUE(VX5AddPathCommandToPoly('l', current, values, 2, &poly));
    EXPECT_TRUE(VX5AddPathCommandToPoly('C', current, values, 2, &poly));
    EXPECT_TRUE(VX5AddPathCommandToPoly('c', current, values, 2, &poly));
    // Too few values, an unknown letter and a null target are refused with false, and neither the
    // points nor the current position change.
    EXPECT_FALSE(VX5AddPathCommandToPoly('L', current, values, 1, &poly));
    EXPECT_FALSE(VX5AddPathCommandToPoly('Z', current, values, 2, &poly));
    EXPECT_FALSE(VX5AddPathCommandToPoly('M', current, values, 2, nullptr));
    EXPECT_EQ(Points({{2, 3}, {4, 6}, {2, 3}, {4, 6}}), PointsOf(*poly));
    EXPECT_EQ(VX5Vector(4, 6), current);
}

TEST(VX5StaticPoly, ShouldGrowByTheGivenCountKeepingItsPoints)
{
    // The constructor's number sets both capacity and count, so index 1 can be written straight
    // away.
    VX5StaticPoly poly(2);
    poly.SetPoint(1, {5, 5});
    // The argument is how many to add, not the new total: 2 + 3 = 5. The count stays 2, and the
    // new slots hold (0, 0), which is read through the raw array because index 4 is beyond the
    // count.
    poly.Grow(3);
    EXPECT_EQ(5u, poly.GetCapacity());
    EXPECT_EQ(2u, poly.GetCount());
    EXPECT_EQ(VX5Vector(5, 5), *poly.GetPoint(1));
    EXPECT_EQ(VX5Vector(0, 0), poly.GetPoints()[4]);
}
