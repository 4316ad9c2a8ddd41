// Tests of the forest stretches of a request: which route regions start one and what is gathered, the local mesh over the area, the child request and the finished way through it.
#include "game/units/RMPathRequest.h"

#include "game/units/RMPathChainChecks.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathSubSearch.h"
#include "game/units/RMPathTestSupport.h"
#include "vx5/2d/VX5GeometryTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
/*
 A grid of 5 x 3 land squares of 4 (column c, row r: [4c, 4c + 4] x [4r, 4r + 4]), every two
 beside or above each other linked both ways; column 2 is one forest (group 1). Leaving out a
 square leaves a hole in the map there.
*/
class RMPathRequestForests : public RMPathGraphFixture
{
protected:
    static constexpr uint32_t Columns = 5;
    static constexpr uint32_t Rows = 3;

    void Lay(int32_t missingColumn = -1, int32_t missingRow = -1)
    {
        for (uint32_t r = 0; r < Rows; ++r)
            for (uint32_t c = 0; c < Columns; ++c)
            {
                if (static_cast<int32_t>(c) == missingColumn && static_cast<int32_t>(r) == missingRow)
                    continue;
                const float x = 4.0f * static_cast<float>(c);
                const float y = 4.0f * static_cast<float>(r);
                RMPathRegion* square = Box(1 + r * Columns + c, RMPathRegion::FlagLand, x, y, x + 4.0f, y + 4.0f);
                JoinGridSquare(*square, c == 2, c > 0 ? m_grid[r][c - 1] : nullptr, r > 0 ? m_grid[r - 1][c] : nullptr);
                m_grid[r][c] = square;
            }
    }
    RMPathRegion* At(uint32_t column, uint32_t row) const { return m_grid[row][column]; }

    RMPathRegion* m_grid[Rows][Columns] = {};
};

struct StretchCase
{
    const char* name;
    bool avoidForests;
    VX5Vector start;
    VX5Vector end;
    size_t areaRegions;
    bool hasEntry;
    bool hasExit;
    size_t routeAfter;
};

class RMPathRequestStretches : public RMPathRequestForests, public testing::WithParamInterface<StretchCase>
{
};

TEST_P(RMPathRequestStretches, ShouldGatherTheAreaTheSettingAdmitsAndTakeItsCrossingsOut)
{
    const StretchCase& c = GetParam();
    Lay();
    App()->GetSettings().avoidForestPaths = c.avoidForests;
    RMPathRequest* request = m_finder.CreatePath(c.start, c.end, false, 1.0f, true, true, true, "test");
    ASSERT_TRUE(request->SearchRegions());
    ASSERT_FALSE(request->GetRoute().empty());
    const std::vector<RMPathEdge*> route = request->GetRoute();
    request->CollectSubSearches();
    ASSERT_EQ(1u, request->GetSubSearches().size());
    const RMPathSubSearch& stretch = *request->GetSubSearches().front();
    EXPECT_EQ(c.areaRegions, stretch.area.size());
    EXPECT_EQ(c.hasEntry, stretch.entryEdge != nullptr);
    EXPECT_EQ(c.hasExit, stretch.exitEdge != nullptr);
    EXPECT_EQ(c.routeAfter, request->GetRoute().size());
    if (stretch.entryEdge != nullptr)
    {
        EXPECT_EQ(route.front(), stretch.entryEdge);
        EXPECT_EQ(stretch.entryEdge->GetMidpoint(), stretch.entryPoint);
    }
    else
        EXPECT_EQ(c.start, stretch.entryPoint);
    if (stretch.exitEdge != nullptr)
    {
        EXPECT_EQ(route.back(), stretch.exitEdge);
        EXPECT_EQ(stretch.exitEdge->GetMidpoint(), stretch.exitPoint);
    }
    else
        EXPECT_EQ(c.end, stretch.exitPoint);
    for (const RMPathRegion* region : stretch.area)
        EXPECT_EQ(1u, std::count(stretch.area.begin(), stretch.area.end(), region)) << "each region once";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RMPathRequestStretches,
    testing::Values(
        // Off: the region beside the forest starts a stretch, and the whole grid is one corner
        // step from the route.
        StretchCase{"OffStartOutside", false, {2, 6}, {18, 6}, 15, false, false, 0},
        // On, from outside every forest: only the forest on the route starts one; open ground
        // beside the route gathers nothing more.
        StretchCase{"OnStartOutside", true, {2, 6}, {18, 6}, 9, true, true, 2},
        StretchCase{"OffStartInside", false, {10, 6}, {18, 6}, 12, false, false, 0},
        // On, from inside the forest: its group is admitted, open ground beyond the route is not.
        StretchCase{"OnStartInside", true, {10, 6}, {18, 6}, 9, false, true, 1}),
    [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

TEST_F(RMPathRequestForests, ShouldMakeNoStretchAwayFromForests)
{
    Lay();
    RMPathRequest* request = m_finder.CreatePath({1, 1}, {3, 9}, false, 1.0f, true, true, true, "test");
    ASSERT_TRUE(request->SearchRegions());
    ASSERT_FALSE(request->GetRoute().empty());
    request->CollectSubSearches();
    EXPECT_TRUE(request->GetSubSearches().empty());
}

// The summed area of the cells, and whether each is temporary and convex.
double CellArea(const RMPathSubSearch& stretch, bool& allConvex)
{
    double total = 0.0;
    allConvex = true;
    for (const std::unique_ptr<RMPathRegion>& cell : stretch.cells)
    {
        EXPECT_TRUE(cell->IsTemporary());
        total += VX5PolygonAreaVector(cell->GetOutline());
        const uint32_t n = cell->GetPointCount();
        for (uint32_t k = 0; k < n; ++k)
            allConvex = allConvex && VX5Cross2D(cell->GetPoint(k), cell->GetPoint(k + 1), cell->GetPoint(k + 2)) >= -1e-4f;
    }
    return total;
}

struct MeshCase
{
    const char* name;
    int32_t missingColumn;
    int32_t missingRow;
    double area;
};

class RMPathRequestMeshes : public RMPathRequestForests, public testing::WithParamInterface<MeshCase>
{
};

TEST_P(RMPathRequestMeshes, ShouldCoverTheAreaWithConvexCellsAndWalkThroughThem)
{
    Lay(GetParam().missingColumn, GetParam().missingRow);
    const VX5Vector start(2, 6);
    const VX5Vector end(18, 6);
    RMPathRequest* request = m_finder.CreatePath(start, end, false, 1.0f, true, true, true, "test");
    m_finder.UpdateRequests(10.0f);
    ASSERT_EQ(RMPathRequest::StateWaitForChildren, request->GetState()) << "it waits a frame for its child";
    ASSERT_EQ(1u, request->GetSubSearches().size());
    const RMPathSubSearch& stretch = *request->GetSubSearches().front();
    ASSERT_NE(nullptr, stretch.child);
    EXPECT_EQ(1, stretch.child->GetRefCount()) << "held by the stretch alone";
    EXPECT_EQ(RMPathRequest::StateDone, stretch.child->GetState()) << "stepped in the same update";
    EXPECT_FALSE(stretch.child->GetBuildSegments() || stretch.child->GetRefine() || stretch.child->GetUseSubSearches());
    EXPECT_EQ(0u, stretch.child->GetID());
    bool convex = false;
    EXPECT_NEAR(GetParam().area, CellArea(stretch, convex), 1e-2);
    EXPECT_TRUE(convex);
    EXPECT_EQ(stretch.sites.size() + 3, stretch.vertices.size());

    m_finder.UpdateRequests(10.0f);
    ASSERT_TRUE(request->HasSucceeded());
    ExpectWalkableChain(request->GetSegments(), start, end);
    const float length = request->GetSegments()->GetChainLength();
    for (float d = 0.0f; d <= length; d += 0.25f)
    {
        VX5Vector point;
        request->GetSegments()->PointAtDistance(d, point);
        EXPECT_NE(nullptr, Game().FindPathRegionAt(point)) << "off the map at " << point.x << ", " << point.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, RMPathRequestMeshes,
                         testing::Values(MeshCase{"WholeGrid", -1, -1, 240.0},
                                         // A hole beside the forest on the route's row: the corners at the hole and
                                         // the map's edge close no fan, so the area is the forest and the columns
                                         // before it, and the stretch ends where the way turns round the hole.
                                         MeshCase{"HoleBesideTheForest", 3, 1, 144.0}),
                         [](const testing::TestParamInfo<MeshCase>& info) { return info.param.name; });

/*
 Areas of squares of side 2.88 laid out as the generated maps lay them, from rows of text (the
 first row on top): 'o' land, 'f' forest (group 1), '.' a hole in the map. Neighbours are linked
 both ways. With nudged corners each square's right and top corners lie two float steps short of
 its neighbours' left and bottom corners, as when every region's corners are computed from its
 own position: the local mesh must take such near twins as one corner, and a point in the
 hair-wide crack between two squares as inside the area.
*/
struct GridAreaCase
{
    const char* name;
    std::vector<std::string> rows;
    bool nudged;
};

class RMPathRequestGridAreas : public RMPathGraphFixture, public testing::WithParamInterface<GridAreaCase>
{
protected:
    static constexpr float Side = 2.88f;
    // The shape starts one square in from the map's corner.
    static constexpr uint32_t Offset = 1;

    void SetUp() override
    {
        RMPathGraphFixture::SetUp();
        const std::vector<std::string>& rows = GetParam().rows;
        const uint32_t height = static_cast<uint32_t>(rows.size());
        m_squares.assign(height, std::vector<RMPathRegion*>(rows.front().size(), nullptr));
        for (uint32_t r = 0; r < height; ++r)
            for (uint32_t c = 0; c < rows.front().size(); ++c)
            {
                const char kind = rows[height - 1 - r][c];
                if (kind == '.')
                    continue;
                const float x0 = static_cast<float>(c + Offset) * Side;
                const float y0 = static_cast<float>(r + Offset) * Side;
                float x1 = static_cast<float>(c + Offset + 1) * Side;
                float y1 = static_cast<float>(r + Offset + 1) * Side;
                if (GetParam().nudged)
                {
                    x1 = std::nextafter(std::nextafter(x1, 0.0f), 0.0f);
                    y1 = std::nextafter(std::nextafter(y1, 0.0f), 0.0f);
                }
                RMPathRegion* square = Box(1 + r * 16 + c, RMPathRegion::FlagLand, x0, y0, x1, y1);
                JoinGridSquare(*square, kind == 'f', c > 0 ? m_squares[r][c - 1] : nullptr,
                               r > 0 ? m_squares[r - 1][c] : nullptr);
                m_squares[r][c] = square;
                ++m_count;
            }
    }
    // The centre of the square in the column and row (row 0 at the bottom).
    static VX5Vector Centre(uint32_t column, uint32_t row)
    {
        return {(static_cast<float>(column + Offset) + 0.5f) * Side, (static_cast<float>(row + Offset) + 0.5f) * Side};
    }
    std::vector<RMPathRegion*> Squares() const
    {
        std::vector<RMPathRegion*> all;
        for (const std::vector<RMPathRegion*>& row : m_squares)
            for (RMPathRegion* square : row)
                if (square != nullptr)
                    all.push_back(square);
        return all;
    }

    std::vector<std::vector<RMPathRegion*>> m_squares;
    uint32_t m_count = 0;
};

// Whether some cell has a side from a to b (either way), corners matched within a hair.
bool HasSide(const RMPathSubSearch& stretch, const VX5Vector& a, const VX5Vector& b)
{
    const auto near = [](const VX5Vector& p, const VX5Vector& q) { return (p - q).Length() < 1e-3f; };
    for (const std::unique_ptr<RMPathRegion>& cell : stretch.cells)
        for (uint32_t k = 0; k < cell->GetPointCount(); ++k)
        {
            const VX5Vector& from = cell->GetPoint(k);
            const VX5Vector& to = cell->GetNextPoint(k);
            if ((near(from, a) && near(to, b)) || (near(from, b) && near(to, a)))
                return true;
        }
    return false;
}

// How many cells the links lead to from the first cell.
size_t LinkedCells(const RMPathSubSearch& stretch)
{
    if (stretch.cells.empty())
        return 0;
    std::unordered_set<const RMPathRegion*> reached = {stretch.cells.front().get()};
    std::vector<const RMPathRegion*> open = {stretch.cells.front().get()};
    while (!open.empty())
    {
        const RMPathRegion* cell = open.back();
        open.pop_back();
        for (uint32_t k = 0; k < cell->GetPointCount(); ++k)
        {
            const RMPathRegion* next = cell->GetEdge(k).GetNeighbour();
            if (next != nullptr && reached.insert(next).second)
                open.push_back(next);
        }
    }
    return reached.size();
}

TEST_P(RMPathRequestGridAreas, ShouldForceTheOutlineAndKeepTheCellsLinked)
{
    RMPathSubSearch stretch;
    stretch.area = Squares();
    stretch.Triangulate(&m_finder);
    for (size_t i = 0; i < stretch.sites.size(); ++i)
        for (size_t j = i + 1; j < stretch.sites.size(); ++j)
            EXPECT_GT((stretch.vertices[i] - stretch.vertices[j]).Length(), 1.0f) << "sites " << i << " and " << j << " are twins";
    stretch.InsertOutline();
    for (const RMPathRegion* square : stretch.area)
        for (const RMPathEdge* edge : square->GetEdges())
            if (edge->GetNeighbour() == nullptr)
                EXPECT_TRUE(HasSide(stretch, edge->GetStart(), edge->GetEnd()))
                    << "outline edge (" << edge->GetStart().x << ", " << edge->GetStart().y << ")-(" << edge->GetEnd().x
                    << ", " << edge->GetEnd().y << ") not in the mesh";
    const double squares = static_cast<double>(m_count) * Side * Side;
    stretch.DropOutsideCells();
    bool convex = false;
    EXPECT_NEAR(squares, CellArea(stretch, convex), 1e-2) << "after dropping the cells outside";
    EXPECT_EQ(stretch.cells.size(), LinkedCells(stretch)) << "after dropping the cells outside";
    stretch.MergeConvexCells();
    stretch.KeepMapLinkDirections();
    EXPECT_NEAR(squares, CellArea(stretch, convex), 1e-2) << "after merging";
    EXPECT_TRUE(convex);
    EXPECT_EQ(stretch.cells.size(), LinkedCells(stretch)) << "after merging";
}

TEST_P(RMPathRequestGridAreas, ShouldCrossTheAreaThroughItsLocalMesh)
{
    // From the top left square to the bottom right one.
    const VX5Vector start = Centre(0, static_cast<uint32_t>(m_squares.size()) - 1);
    const VX5Vector end = Centre(static_cast<uint32_t>(m_squares.front().size()) - 1, 0);
    RMPathRequest* request = m_finder.CreatePath(start, end, false, 1.0f, true, true, true, "test");
    m_finder.UpdateRequests(10.0f);
    ASSERT_FALSE(request->GetSubSearches().empty()) << "in state " << request->GetState();
    for (const std::unique_ptr<RMPathSubSearch>& stretch : request->GetSubSearches())
    {
        ASSERT_NE(nullptr, stretch->child) << "the way in and out lie in cells";
        EXPECT_TRUE(stretch->child->HasReachedEnd());
    }
    m_finder.UpdateRequests(10.0f);
    ASSERT_TRUE(request->HasSucceeded());
    ExpectWalkableChain(request->GetSegments(), start, end);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RMPathRequestGridAreas,
                         testing::Values(
                             // The area of a stretch in the generated maps that its child could not cross.
                             GridAreaCase{"Cross", {"ooo.", "oofo", ".ooo"}, false},
                             GridAreaCase{"CrossNudged", {"ooo.", "oofo", ".ooo"}, true},
                             // Two squares wide, so that its corners inside gather the area.
                             GridAreaCase{"L", {"oo...", "oo...", "ooffo", "ooffo"}, false},
                             GridAreaCase{"LNudged", {"oo...", "oo...", "ooffo", "ooffo"}, true},
                             GridAreaCase{"SquareNudged", {"ooo", "ofo", "ooo"}, true}),
                         [](const testing::TestParamInfo<GridAreaCase>& info) { return info.param.name; });

/*
 Two regions meeting at one corner: a wide one whose bottom edge runs from (-3, 0) through (0, 0)
 to (10, 0), and a small one whose corner (5, -0.4) lies just below that edge, so that the
 triangulation lacks the edge from (0, 0) to (10, 0) and the outline must be forced into it. At
 (0, 0) the smallest triangle has its other corner (-3, 0) on the edge's line behind it.
*/
class RMPathSubSearchForcing : public RMPathGraphFixture
{
};

TEST_F(RMPathSubSearchForcing, ShouldForceAnOutlineEdgeTheTriangulationLacks)
{
    RMPathSubSearch stretch;
    stretch.area = {Polygon(1, RMPathRegion::FlagLand, {{-3, 0}, {0, 0}, {10, 0}, {5, 4}}),
                    Polygon(2, RMPathRegion::FlagLand, {{10, 0}, {5, -0.4f}, {11, -3}})};
    stretch.Triangulate(&m_finder);
    ASSERT_FALSE(HasSide(stretch, {0, 0}, {10, 0})) << "the triangulation already holds the edge";
    stretch.InsertOutline();
    for (const RMPathRegion* region : stretch.area)
        for (const RMPathEdge* edge : region->GetEdges())
            EXPECT_TRUE(HasSide(stretch, edge->GetStart(), edge->GetEnd()))
                << "outline edge (" << edge->GetStart().x << ", " << edge->GetStart().y << ")-(" << edge->GetEnd().x
                << ", " << edge->GetEnd().y << ") not in the mesh";
    stretch.DropOutsideCells();
    bool convex = false;
    EXPECT_NEAR(26.0 + 7.7, CellArea(stretch, convex), 1e-3);
}

TEST_F(RMPathRequestForests, ShouldLetGoOfItsChildWhenItGoes)
{
    Lay();
    RMPathRequest* request = m_finder.CreatePath({2, 6}, {18, 6}, false, 1.0f, true, true, true, "test");
    m_finder.UpdateRequests(10.0f);
    ASSERT_EQ(1u, request->GetSubSearches().size());
    ASSERT_EQ(2u, m_finder.GetRequests().size());
    request->Release();
    // The request goes first, and with it the stretch's hold on the child, which goes next.
    m_finder.UpdateRequests(10.0f);
    EXPECT_TRUE(m_finder.GetRequests().empty());
}
// The path debug view draws the stretches' cells; the preview ribbon is made once the way is found
// and then only rebuilt.
TEST_F(RMPathRequestForests, ShouldOfferItsCellsAndItsRibbonOnceTheWayIsFound)
{
    Lay();
    RMPathRequest* request = m_finder.CreatePath({2, 6}, {18, 6}, false, 1.0f, true, true, true, "test");
    const RMPathMesh::ColourGradient green = {RMPathMesh::ColourKey{0.0f, VX5Colour(0.0f, 1.0f, 0.0f, 1.0f)}};
    EXPECT_TRUE(request->CollectDebugCells().empty()) << "no stretch before the first step";
    m_finder.UpdateRequests(10.0f);
    ASSERT_EQ(RMPathRequest::StateWaitForChildren, request->GetState());
    const RMPathSubSearch& stretch = *request->GetSubSearches().front();
    const std::vector<const RMPathRegion*> cells = request->CollectDebugCells();
    ASSERT_EQ(stretch.cells.size(), cells.size());
    for (const RMPathRegion* cell : cells)
        EXPECT_TRUE(cell->IsTemporary());
    EXPECT_FALSE(request->BuildPathMesh(1.0f, green)) << "no segments while it searches";
    EXPECT_FALSE(request->DrawPath(nullptr)) << "no ribbon to draw";
    EXPECT_EQ(nullptr, request->GetPathMesh());

    m_finder.UpdateRequests(10.0f);
    ASSERT_TRUE(request->HasSucceeded());
    ASSERT_TRUE(request->BuildPathMesh(1.0f, green));
    const RMPathMesh* ribbon = request->GetPathMesh();
    ASSERT_NE(nullptr, ribbon);
    EXPECT_TRUE(request->BuildPathMesh(0.5f, green));
    EXPECT_EQ(ribbon, request->GetPathMesh()) << "rebuilt, not made again";
    EXPECT_TRUE(request->DrawPath(nullptr)) << "without a shader the ribbon itself draws nothing";
    // A requester that takes the chain out leaves nothing to rebuild from; the ribbon stays.
    request->TakeSegments();
    EXPECT_FALSE(request->BuildPathMesh(1.0f, green));
    EXPECT_EQ(ribbon, request->GetPathMesh());
}
} // namespace
