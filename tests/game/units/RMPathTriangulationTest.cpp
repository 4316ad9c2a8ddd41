// Tests of the Delaunay triangulation of a point set: the empty-circle property, agreement with qdelaunay, the enclosing triangle, and degenerate input.
#include "game/units/RMPathFinder.h"

#include "support/QDelaunay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

namespace
{
using Triangle = std::array<uint32_t, 3>;

// Carries the points, edges and triangles through one call. Triangulate appends its three
// enclosing corners to points, so n input points keep indices 0 to n - 1 and the corners take n, n
// + 1 and n + 2. The tests tell the two kinds apart by comparing an index with n.
struct Triangulation
{
    std::vector<VX5Vector> points;
    std::vector<RMMeshEdge> edges;
    // A triangle names three edges by index, not three points; Corners turns them back into point
    // indices.
    std::vector<RMMeshTriangle> triangles;
};

Triangulation Triangulated(std::vector<VX5Vector> points)
{
    Triangulation result{std::move(points), {}, {}};
    RMPathFinder::Triangulate(result.points, result.edges, result.triangles);
    return result;
}

// Draws points in a 50 x 50 square and throws away any that falls too near an earlier one. The
// same count and seed give the same points again, so both tests of a case work on one set. The
// loop ends only when count points fit, so a much larger count needs a larger square.
std::vector<VX5Vector> RandomPoints(uint32_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(0.0f, 50.0f);
    std::vector<VX5Vector> points;
    // No two closer than 0.1, so that no two are matched as one edge end.
    while (points.size() < count)
    {
        const VX5Vector p(coordinate(random), coordinate(random));
        if (std::none_of(points.begin(), points.end(),
                         [&p](const VX5Vector& q) { return VX5Vector::DistanceSquared(p, q) < 0.01f; }))
            points.push_back(p);
    }
    return points;
}

// The sorted point indices of a triangle; asserts that its three edges close.
Triangle Corners(const Triangulation& t, const RMMeshTriangle& triangle)
{
    // Edges may run either way round a triangle, so both ends of each are gathered and the repeats
    // dropped: edges 0-1, 2-1 and 2-0 give the corners 0, 1 and 2.
    std::multiset<int32_t> ends;
    for (const uint32_t e : {triangle.e0, triangle.e1, triangle.e2})
    {
        EXPECT_LT(e, t.edges.size());
        ends.insert(t.edges[e].from);
        ends.insert(t.edges[e].to);
    }
    const std::set<int32_t> distinct(ends.begin(), ends.end());
    EXPECT_EQ(3u, distinct.size()) << "three edges of three corners, each met twice";
    // The set yields its indices in ascending order, so corners[0] is the smallest and corners[2]
    // the largest. Callers rely on this: corners[2] < n means input points alone, corners[0] >= n
    // means enclosing corners alone. The bound on k keeps a face with too many ends from writing
    // past the array.
    Triangle corners{};
    size_t k = 0;
    for (const int32_t index : distinct)
        if (k < 3)
            corners[k++] = static_cast<uint32_t>(index);
    return corners;
}

// Whether d lies strictly inside the circle through a, b and c (in either turning order).
bool InsideCircumcircle(const VX5Vector& a, const VX5Vector& b, const VX5Vector& c, const VX5Vector& d, double slack)
{
    const double ax = a.x - d.x, ay = a.y - d.y;
    const double bx = b.x - d.x, by = b.y - d.y;
    const double cx = c.x - d.x, cy = c.y - d.y;
    // The in-circle determinant with d moved to the origin; it is positive for d inside when a, b,
    // c turn counter-clockwise. For (1, 0), (0, 1), (-1, 0) and d at (0, 0) it is 1 - 0 + 1 = 2.
    const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
                       (cx * cx + cy * cy) * (ax * by - bx * ay);
    const double orientation = (b.x - a.x) * static_cast<double>(c.y - a.y) - (b.y - a.y) * static_cast<double>(c.x - a.x);
    // A clockwise triangle flips the determinant's sign, so it is flipped back here. A positive
    // slack asks for d to be clearly inside; a negative one also counts a d on the circle or
    // barely outside it.
    return (orientation > 0.0 ? det : -det) > slack;
}

// The triangles of input points only, as sorted corner indices.
std::set<Triangle> InnerTriangles(const Triangulation& t, size_t n)
{
    std::set<Triangle> inner;
    for (const RMMeshTriangle& triangle : t.triangles)
    {
        const Triangle corners = Corners(t, triangle);
        if (corners[2] < n)
            inner.insert(corners);
    }
    return inner;
}

// One random point set; the name becomes the test's suffix, so it must be unique and made of
// letters and digits.
struct RandomCase
{
    const char* name;
    uint32_t count;
    uint32_t seed;
};

class RMPathTriangulationRandom : public testing::TestWithParam<RandomCase>
{
};

TEST_P(RMPathTriangulationRandom, ShouldLeaveEveryCircumcircleEmptyAndCloseEveryFace)
{
    const uint32_t n = GetParam().count;
    const Triangulation t = Triangulated(RandomPoints(n, GetParam().seed));
    ASSERT_EQ(n + 3u, t.points.size());
    // Points in general position all enter: V = n + 3 corners with a triangular hull.
    EXPECT_EQ(3u * n + 3u, t.edges.size());
    // These counts satisfy Euler's formula: (n + 3) - (3n + 3) + (2n + 2) = 2. For n = 3 that is 6
    // corners, 12 edges and 8 faces.
    EXPECT_EQ(2u * n + 2u, t.triangles.size()) << "the outer face included";
    for (const RMMeshEdge& edge : t.edges)
    {
        EXPECT_GE(edge.from, 0);
        EXPECT_GE(edge.to, 0);
        EXPECT_NE(edge.from, edge.to);
    }
    std::set<Triangle> seen;
    uint32_t outer = 0;
    for (const RMMeshTriangle& triangle : t.triangles)
    {
        const Triangle c = Corners(t, triangle);
        EXPECT_TRUE(seen.insert(c).second) << "a face reported twice";
        // The smallest index is already an enclosing corner, so this is the outer face. Its circle
        // surrounds all the input points, and the empty-circle check cannot apply to it.
        if (c[0] >= n)
        {
            ++outer;
            continue;
        }
        // The enclosing corners are tried as well as the input points, and faces that touch one or
        // two of those corners are checked too. The slack of 1e-3 forgives rounding for points
        // almost on a circle.
        for (size_t d = 0; d < t.points.size(); ++d)
        {
            if (d != c[0] && d != c[1] && d != c[2])
            {
                ASSERT_FALSE(InsideCircumcircle(t.points[c[0]], t.points[c[1]], t.points[c[2]], t.points[d], 1e-3))
                    << "point " << d << " inside the circle of " << c[0] << " " << c[1] << " " << c[2];
            }
        }
    }
    EXPECT_EQ(1u, outer) << "only the outer face is made of the enclosing corners alone";
}

TEST_P(RMPathTriangulationRandom, ShouldAgreeWithQDelaunayWhereTheEnclosingCornersDoNotReach)
{
    ASSERT_TRUE(QDelaunayInstalled()) << "scripts/install-deps.sh installs qhull-bin";
    const uint32_t n = GetParam().count;
    const std::vector<VX5Vector> input = RandomPoints(n, GetParam().seed);
    const Triangulation t = Triangulated(input);
    const std::set<Triangle> ours = InnerTriangles(t, n);
    if (n < 4)
    {
        // qdelaunay lifts the points into space and needs four of them.
        EXPECT_EQ((std::set<Triangle>{{0, 1, 2}}), ours);
        return;
    }
    const std::vector<Triangle> theirs = RunQDelaunay(input);
    ASSERT_FALSE(theirs.empty());
    // Triangles are compared element by element, so both sides must list their corners in
    // ascending order of the input's indices.
    const std::set<Triangle> reference(theirs.begin(), theirs.end());
    // This direction has no exception: a circle empty of all n + 3 points is also empty of the n
    // input points, so the triangle must appear in the reference.
    for (const Triangle& triangle : ours)
        EXPECT_TRUE(reference.count(triangle)) << triangle[0] << " " << triangle[1] << " " << triangle[2];
    // A thin triangle on the hull whose circle holds an enclosing corner is rightly not ours.
    for (const Triangle& triangle : reference)
    {
        // The negative slack treats an enclosing corner on or just outside the circle as reaching
        // it, so a borderline triangle is excused rather than reported as lacking.
        bool reached = false;
        for (size_t corner = n; corner < n + 3; ++corner)
            reached = reached || InsideCircumcircle(t.points[triangle[0]], t.points[triangle[1]],
                                                    t.points[triangle[2]], t.points[corner], -1e-3);
        if (!reached)
        {
            EXPECT_TRUE(ours.count(triangle)) << triangle[0] << " " << triangle[1] << " " << triangle[2];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, RMPathTriangulationRandom,
                         testing::Values(RandomCase{"Three", 3, 1}, RandomCase{"Ten", 10, 2},
                                         RandomCase{"FiftyA", 50, 3}, RandomCase{"FiftyB", 50, 4},
                                         RandomCase{"TwoHundred", 200, 5}, RandomCase{"FiveHundred", 500, 6}),
                         [](const testing::TestParamInfo<RandomCase>& info) { return info.param.name; });

TEST(RMPathTriangulation, ShouldLayTheEnclosingTriangleAroundTheWidenedBox)
{
    const Triangulation t = Triangulated({VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(0, 2)});
    ASSERT_EQ(6u, t.points.size());
    // The box (-1, -1)-(5, 3): 6 wide, 4 high.
    EXPECT_EQ(VX5Vector(2, -5), t.points[3]);
    // The corners follow from the box: the lowest lies one height below it at mid-width (-1 - 4 =
    // -5), and the other two lie level with its top, one width out on either side (-1 - 6 = -7 and
    // 5 + 6 = 11).
    EXPECT_EQ(VX5Vector(-7, 3), t.points[4]);
    EXPECT_EQ(VX5Vector(11, 3), t.points[5]);
    EXPECT_EQ(8u, t.triangles.size());
    EXPECT_EQ((std::set<Triangle>{{0, 1, 2}}), InnerTriangles(t, 3)) << "one triangle of the points alone";
}

TEST(RMPathTriangulation, ShouldAnswerNothingAndAddNothingForFewerThanThreePoints)
{
    for (const std::vector<VX5Vector>& points :
         {std::vector<VX5Vector>{}, std::vector<VX5Vector>{VX5Vector(1, 1)},
          std::vector<VX5Vector>{VX5Vector(1, 1), VX5Vector(3, 2)}})
    {
        // The edge and triangle lists start with leftover entries, so the test shows that they are
        // emptied even when there is nothing to triangulate. The points must come back without
        // enclosing corners.
        Triangulation t{points, {{1, 2}}, {{0, 1, 2}}};
        RMPathFinder::Triangulate(t.points, t.edges, t.triangles);
        EXPECT_EQ(points.size(), t.points.size());
        EXPECT_TRUE(t.edges.empty());
        EXPECT_TRUE(t.triangles.empty());
    }
}

TEST(RMPathTriangulation, ShouldEnterPointsWithinAMillionthOnceUnderTheLastIndex)
{
    const Triangulation t = Triangulated({VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(0, 4), VX5Vector(4, 0),
                                 VX5Vector(1.0000001f, 1), VX5Vector(1, 1)});
    // Four distinct points: 3 * 4 + 3 edges and 2 * 4 + 2 faces, within room for 2 * 6 + 2.
    EXPECT_EQ(15u, t.edges.size());
    EXPECT_EQ(10u, t.triangles.size());
    for (const RMMeshEdge& edge : t.edges)
        for (const int32_t end : {edge.from, edge.to})
        {
            EXPECT_NE(1, end) << "the later copy's index is the one matched";
            EXPECT_NE(4, end);
        }
    // Point 5 lies inside the triangle 0, 3, 2 and splits it into three. The limit passed is 6,
    // not 4, because the duplicates still hold their places in the point list.
    EXPECT_EQ((std::set<Triangle>{{0, 3, 5}, {0, 2, 5}, {2, 3, 5}}), InnerTriangles(t, 6));
}

// Two entered points closer than the matching distance (0.001 squared) answer as the later one;
// the pairs straddle that distance along x, where the matching looks for neighbours.
struct MatchCase
{
    float dx;
    float dy;
    bool matched;
};

class RMPathTriangulationMatch : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(RMPathTriangulationMatch, ShouldAnswerAPointWithinTheMatchingDistanceAsTheLaterOne)
{
    const MatchCase c = GetParam();
    const Triangulation t = Triangulated(
        {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(0, 4), VX5Vector(1, 1), VX5Vector(1 + c.dx, 1 + c.dy)});
    bool earlierNamed = false;
    bool laterNamed = false;
    for (const RMMeshEdge& edge : t.edges)
        for (const int32_t end : {edge.from, edge.to})
        {
            earlierNamed = earlierNamed || end == 3;
            laterNamed = laterNamed || end == 4;
        }
    // Index 3 may appear in the edges only when the two points stay separate; index 4 must appear
    // either way.
    EXPECT_EQ(!c.matched, earlierNamed);
    EXPECT_TRUE(laterNamed);
}

// The limit is the square root of 0.001, about 0.03162. Squared, 0.0316 gives 0.000999 and
// matches, while 0.0317 gives 0.001005 and does not. On the diagonal, 0.022 gives 0.000968 and
// 0.023 gives 0.001058, which shows that both axes count.
INSTANTIATE_TEST_SUITE_P(Distances, RMPathTriangulationMatch,
                         ::testing::Values(MatchCase{0.0316f, 0.0f, true}, MatchCase{-0.0316f, 0.0f, true},
                                           MatchCase{0.0317f, 0.0f, false}, MatchCase{0.0f, 0.0317f, false},
                                           MatchCase{0.022f, 0.022f, true}, MatchCase{0.023f, 0.023f, false}));

TEST(RMPathTriangulation, ShouldSplitTheEdgeAPointFallsOn)
{
    // (2, 2) lies on the edge from (4, 0) to (0, 4) of the first triangle.
    const Triangulation t = Triangulated({VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(0, 4), VX5Vector(2, 2)});
    EXPECT_EQ(15u, t.edges.size());
    EXPECT_EQ(10u, t.triangles.size());
    // An edge may be stored in either direction, so its ends are ordered before the comparison.
    for (const RMMeshEdge& edge : t.edges)
        EXPECT_FALSE(std::min(edge.from, edge.to) == 1 && std::max(edge.from, edge.to) == 2) << "the split edge is gone";
    EXPECT_EQ((std::set<Triangle>{{0, 1, 3}, {0, 2, 3}}), InnerTriangles(t, 4));
}

TEST(RMPathTriangulation, ShouldSwapNothingForAFourthPointOnTheCircle)
{
    // The fourth point lies exactly on the circle of the first three: the diagonal 0-2 stays.
    const Triangulation t = Triangulated({VX5Vector(1, 0), VX5Vector(0, 1), VX5Vector(-1, 0), VX5Vector(0, -1)});
    // The other diagonal, 1-3, would leave the circles just as empty. The result is fixed only
    // because a tie, where the in-circle determinant is exactly 0, causes no swap.
    EXPECT_EQ((std::set<Triangle>{{0, 1, 2}, {0, 2, 3}}), InnerTriangles(t, 4));
}

TEST(RMPathTriangulation, ShouldKeepItsOutputBoundedOnCollinearAndFarApartPoints)
{
    std::vector<VX5Vector> line;
    for (uint32_t k = 0; k < 40; ++k)
        line.emplace_back(static_cast<float>(k), static_cast<float>(k) * 0.5f);
    line.emplace_back(1e7f, -1e7f);
    // This point is within the matching distance of point 0, and the one before it stretches the
    // box enormously. With 42 points the limits are 86 faces and 129 edges; they are upper bounds
    // because matched points add none.
    line.emplace_back(-1e-7f, 3e-7f);
    const size_t n = line.size();
    const Triangulation t = Triangulated(line);
    EXPECT_LE(t.triangles.size(), 2 * n + 2);
    EXPECT_LE(t.edges.size(), 3 * n + 3);
    // Only the sizes and the edge indices are checked here, not the shape of the faces or their
    // circles.
    for (const RMMeshTriangle& triangle : t.triangles)
        for (const uint32_t e : {triangle.e0, triangle.e1, triangle.e2})
            EXPECT_LT(e, t.edges.size());
}
} // namespace
