// RMPathSubSearch: the local mesh of a forest stretch: its triangulation, the outline forced into it, the cells outside dropped and the rest merged convex.
#include "game/units/RMPathSubSearch.h"

#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "vx5/2d/VX5GeometryTests.h"

#include <algorithm>
#include <array>
#include <cmath>

RMPathSubSearch::~RMPathSubSearch()
{
    if (child != nullptr)
        child->Release();
}

bool RMPathSubSearch::InArea(const RMPathRegion* region) const
{
    return std::find(area.begin(), area.end(), region) != area.end();
}

RMPathRegion* RMPathSubSearch::FindCell(const VX5Vector& point) const
{
    for (const std::unique_ptr<RMPathRegion>& cell : cells)
        if (cell->ContainsPoint(point))
            return cell.get();
    return nullptr;
}

int32_t RMPathSubSearch::VertexIndexOf(const VX5Vector& point) const
{
    for (size_t k = 0; k < sites.size(); ++k)
        if (vertices[k] == point)
            return static_cast<int32_t>(k);
    return -1;
}

std::list<std::unique_ptr<RMPathRegion>>::iterator RMPathSubSearch::FindListed(const RMPathRegion* cell)
{
    return std::find_if(cells.begin(), cells.end(),
                        [cell](const std::unique_ptr<RMPathRegion>& listed) { return listed.get() == cell; });
}

void RMPathSubSearch::DeleteCell(RMPathRegion* cell)
{
    std::replace(cellOfTriangle.begin(), cellOfTriangle.end(), cell, static_cast<RMPathRegion*>(nullptr));
    cell->DisconnectNeighbours();
    const auto listed = FindListed(cell);
    if (listed != cells.end())
        cells.erase(listed);
}

void RMPathSubSearch::Triangulate(RMPathFinder* finder)
{
    sites.clear();
    const std::vector<const RMPathRegion*> set(area.begin(), area.end());
    for (uint32_t owner = 0; owner < area.size(); ++owner)
    {
        const RMPathRegion& region = *area[owner];
        for (uint32_t i = 0; i < region.GetPointCount(); ++i)
        {
            // A corner whose fan closes within the area lies inside it: only the outline is kept.
            // A corner of an edge that is forced into the mesh stays, or the edge could not be
            // forced (a wall inside the area, or a hole the fan walks round).
            const RMPathEdge& before =
                region.GetEdge((i + region.GetPointCount() - 1) % region.GetPointCount());
            if (region.GetEdge(i).SameMediumFanReaches(RMPathEdge::Corner::Start, &region, &set) &&
                !IsOutlineEdge(region.GetEdge(i)) && !IsOutlineEdge(before))
                continue;
            const VX5Vector& corner = region.GetPoint(i);
            const bool known = std::any_of(sites.begin(), sites.end(),
                                           [&corner](const Site& s) { return s.x == corner.x && s.y == corner.y; });
            if (!known)
                sites.push_back({0, corner.x, corner.y, owner});
        }
    }
    vertices.clear();
    for (const Site& site : sites)
        vertices.emplace_back(site.x, site.y);
    RMPathFinder::Triangulate(vertices, meshEdges, triangles);

    const int32_t siteCount = static_cast<int32_t>(sites.size());
    cellOfTriangle.assign(triangles.size(), nullptr);
    std::vector<RMPathRegion*> made;
    for (uint32_t t = 0; t < triangles.size(); ++t)
    {
        const RMMeshEdge& e0 = meshEdges[triangles[t].e0];
        const RMMeshEdge& e1 = meshEdges[triangles[t].e1];
        // The corner of edge 0 not on edge 1, the corner they share, the other corner of edge 1.
        const bool sharesTo = e0.to == e1.from || e0.to == e1.to;
        const int32_t shared = sharesTo ? e0.to : e0.from;
        const int32_t first = sharesTo ? e0.from : e0.to;
        const int32_t last = e1.from == shared ? e1.to : e1.from;
        const std::array<int32_t, 3> corners = {first, shared, last};
        if (std::any_of(corners.begin(), corners.end(),
                        [&](int32_t c) { return c < 0 || c >= static_cast<int32_t>(vertices.size()); }))
            continue;
        if (first == shared || shared == last || first == last)
            continue;
        if (std::none_of(corners.begin(), corners.end(), [siteCount](int32_t c) { return c < siteCount; }))
            continue;
        auto cell = std::make_unique<RMPathRegion>(finder, t);
        cell->SetTemporary(true);
        std::vector<VX5Vector> outline = {vertices[first], vertices[shared], vertices[last]};
        cell->SetOutline(outline);
        cell->SetCenter((outline[0] + outline[1] + outline[2]) * (1.0f / 3.0f));
        cell->SetArea(VX5PolygonAreaVector(outline));
        cell->SetFlags(RMPathRegion::FlagLand);
        for (const RMPathRegion* region : area)
            if ((region->GetFlags() & RMPathRegion::FlagForest) != 0 && region->ContainsPoint(cell->GetCenter()))
            {
                cell->SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagForest);
                cell->SetForestGroup(region->GetForestGroup());
                break;
            }
        cellOfTriangle[t] = cell.get();
        made.push_back(cell.get());
        cells.push_back(std::move(cell));
    }
    // Links across shared mesh edges: each mesh edge bounds at most two faces.
    std::vector<std::array<int32_t, 2>> facesOfEdge(meshEdges.size(), {-1, -1});
    for (uint32_t t = 0; t < triangles.size(); ++t)
    {
        if (cellOfTriangle[t] == nullptr)
            continue;
        for (const uint32_t e : {triangles[t].e0, triangles[t].e1, triangles[t].e2})
            (facesOfEdge[e][0] < 0 ? facesOfEdge[e][0] : facesOfEdge[e][1]) = static_cast<int32_t>(t);
    }
    for (uint32_t t = 0; t < triangles.size(); ++t)
    {
        RMPathRegion* cell = cellOfTriangle[t];
        if (cell == nullptr)
            continue;
        const std::array<uint32_t, 3> sides = {triangles[t].e0, triangles[t].e1, triangles[t].e2};
        for (uint32_t k = 0; k < 3; ++k)
            for (const int32_t other : facesOfEdge[sides[k]])
                if (other >= 0 && static_cast<uint32_t>(other) != t)
                    cell->SetEdge(k, cellOfTriangle[other]);
    }
    cells.sort([](const std::unique_ptr<RMPathRegion>& a, const std::unique_ptr<RMPathRegion>& b) {
        return a->GetArea() < b->GetArea();
    });
}

void RMPathSubSearch::InsertOutline()
{
    if (meshEdges.empty() || triangles.empty() || cells.empty())
        return;
    for (const RMPathRegion* region : area)
        for (const std::unique_ptr<RMPathEdge>& edge : region->GetEdges())
            if (IsOutlineEdge(*edge))
                ForceSegment(VertexIndexOf(edge->GetStart()), VertexIndexOf(edge->GetEnd()));
}

bool RMPathSubSearch::IsOutlineEdge(const RMPathEdge& edge) const
{
    const RMPathRegion* neighbour = edge.GetNeighbour();
    return neighbour == nullptr || neighbour->GetFlags() == 0 || !InArea(neighbour);
}

void RMPathSubSearch::ForceSegment(int32_t p, int32_t q)
{
    if (p < 0 || q < 0 || p == q)
        return;
    for (const RMMeshEdge& e : meshEdges)
        if ((e.from == p && e.to == q) || (e.from == q && e.to == p))
            return;
    const VX5Vector a = vertices[p];
    const VX5Vector b = vertices[q];
    RMPathRegion* current = nullptr;
    uint32_t crossed = 0;
    for (const std::unique_ptr<RMPathRegion>& cell : cells)
    {
        const int32_t at = cell->IndexOfPoint(a);
        if (at < 0)
            continue;
        const uint32_t k = static_cast<uint32_t>(at);
        if (std::fabs(VX5Cross2D(a, b, cell->GetNextPoint(k))) < CollinearLimit ||
            std::fabs(VX5Cross2D(a, b, cell->GetPreviousPoint(k))) < CollinearLimit)
            return;
        // The side opposite the corner that the segment crosses.
        for (uint32_t side = 0; side < cell->GetPointCount() && current == nullptr; ++side)
        {
            if (side == k || (side + 1) % cell->GetPointCount() == k)
                continue;
            const RMPathEdge& e = cell->GetEdge(side);
            if (VX5SegmentsIntersect(a, b, e.GetStart(), e.GetEnd(), nullptr))
            {
                current = cell.get();
                crossed = side;
            }
        }
        if (current != nullptr)
            break;
    }
    // Every merge removes a cell, so the walk ends within as many steps as there are cells.
    for (size_t steps = cells.size(); current != nullptr && steps > 0; --steps)
    {
        RMPathRegion* beyond = current->GetEdge(crossed).GetNeighbour();
        const VX5Vector from = current->GetEdge(crossed).GetStart();
        const VX5Vector to = current->GetEdge(crossed).GetEnd();
        if (beyond == nullptr || beyond == current || !current->MergeAcross(crossed))
            return;
        DeleteCell(beyond);
        const int32_t atB = current->IndexOfPoint(b);
        if (atB >= 0)
        {
            std::unique_ptr<RMPathRegion> part =
                current->SplitAlong(static_cast<uint32_t>(current->IndexOfPoint(a)), static_cast<uint32_t>(atB));
            if (part != nullptr)
                cells.push_back(std::move(part));
            return;
        }
        // The next side the segment crosses: not at the first corner and not the one just crossed.
        bool found = false;
        for (uint32_t side = 0; side < current->GetPointCount() && !found; ++side)
        {
            const RMPathEdge& e = current->GetEdge(side);
            if (e.GetStart() == a || e.GetEnd() == a || (e.GetStart() == to && e.GetEnd() == from) ||
                (e.GetStart() == from && e.GetEnd() == to))
                continue;
            if (e.GetNeighbour() != nullptr && VX5SegmentsIntersect(a, b, e.GetStart(), e.GetEnd(), nullptr))
            {
                crossed = side;
                found = true;
            }
        }
        if (!found)
            return;
    }
}

void RMPathSubSearch::DropOutsideCells()
{
    std::vector<RMPathRegion*> outside;
    for (const std::unique_ptr<RMPathRegion>& cell : cells)
        if (std::none_of(area.begin(), area.end(),
                         [&cell](const RMPathRegion* region) { return region->ContainsPoint(cell->GetCenter()); }))
            outside.push_back(cell.get());
    for (RMPathRegion* cell : outside)
        DeleteCell(cell);
}

std::vector<RMPathSubSearch::Wall> RMPathSubSearch::CollectWalls() const
{
    std::vector<Wall> walls;
    for (const RMPathRegion* region : area)
    {
        const float sense = VX5PolygonAreaVector(region->GetOutline());
        for (const std::unique_ptr<RMPathEdge>& edge : region->GetEdges())
        {
            // Only an edge that another area region shares lies inside the area; the rest is outline,
            // beyond which there are no cells.
            const auto shares = [&edge, region](const RMPathRegion* other) {
                return other != region && other->IndexOfPoint(edge->GetStart()) >= 0 &&
                       other->IndexOfPoint(edge->GetEnd()) >= 0;
            };
            if (edge->GetNeighbour() == nullptr && std::any_of(area.begin(), area.end(), shares))
                walls.push_back({edge->GetStart(), edge->GetEnd(), sense});
        }
    }
    return walls;
}

bool RMPathSubSearch::Wall::Holds(const VX5Vector& a, const VX5Vector& b) const
{
    // How far a cell's corner may lie off a region's edge and still be on it.
    constexpr float OnEdge = 1e-3f;
    return VX5DistancePointSegment(a, start, end, nullptr) < OnEdge &&
           VX5DistancePointSegment(b, start, end, nullptr) < OnEdge;
}

bool RMPathSubSearch::Wall::HasOnOwnerSide(const VX5Vector& point) const
{
    const VX5Vector along = end - start;
    const VX5Vector toPoint = point - start;
    return (along.x * toPoint.y - along.y * toPoint.x) * ownerSense > 0.0f;
}

void RMPathSubSearch::KeepMapLinkDirections()
{
    const std::vector<Wall> walls = CollectWalls();
    for (const std::unique_ptr<RMPathRegion>& cell : cells)
        for (uint32_t k = 0; k < cell->GetPointCount(); ++k)
            // A cell on the side of the wall's own region: that region leads nowhere there.
            for (const Wall& wall : walls)
                if (cell->GetEdge(k).GetNeighbour() != nullptr &&
                    wall.Holds(cell->GetPoint(k), cell->GetNextPoint(k)) && wall.HasOnOwnerSide(cell->GetCenter()))
                    cell->SetEdge(k, nullptr);
}

void RMPathSubSearch::MergeConvexCells()
{
    // No cell grows across a wall inside the area, so that each cell stays on one side of it.
    const std::vector<Wall> walls = CollectWalls();
    for (;;)
    {
        bool merged = false;
        for (auto listed = cells.begin(); listed != cells.end() && !merged; ++listed)
        {
            RMPathRegion* cell = listed->get();
            for (uint32_t i = 0; i < cell->GetPointCount(); ++i)
            {
                RMPathRegion* neighbour = cell->GetEdge(i).GetNeighbour();
                const auto onWall = [&](const Wall& wall) {
                    return wall.Holds(cell->GetPoint(i), cell->GetNextPoint(i));
                };
                if (neighbour == nullptr || neighbour == cell || !cell->CanMergeAcross(i) ||
                    std::any_of(walls.begin(), walls.end(), onWall) || !cell->MergeAcross(i))
                    continue;
                DeleteCell(neighbour);
                // The joined cell goes to the back, so that the others get their turn first.
                const auto moved = FindListed(cell);
                cells.splice(cells.end(), cells, moved);
                merged = true;
                break;
            }
        }
        if (!merged)
            return;
    }
}
