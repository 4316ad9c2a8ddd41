// RMPathSubSearch: a forest stretch of a path request's route, with the local mesh a child request crosses it over.
#pragma once

#include "game/units/RMPathTriangulation.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class RMPathEdge;
class RMPathFinder;
class RMPathRegion;
class RMPathRequest;

/*
 One stretch of a route through or along forests: the map regions gathered around it (area), the
 way in and out of it, and the temporary cells of its local mesh, made by the steps of
 BuildLocalMesh in order (Triangulate, InsertOutline, DropOutsideCells, MergeConvexCells,
 KeepMapLinkDirections). The stretch owns its cells and holds one reference on its child request,
 which it lets go of when it is destroyed; the finder deletes the child later.
*/
class RMPathSubSearch
{
public:
    // An outline corner to triangulate (kind 0) and the index of the area region it came from.
    struct Site
    {
        uint32_t kind = 0;
        float x = 0.0f;
        float y = 0.0f;
        uint32_t owner = 0;
    };

    // Below this |cross| a side at the first corner runs along a forced segment, which is then
    // left alone.
    static constexpr float CollinearLimit = 0.1f;

    RMPathSubSearch() = default;
    RMPathSubSearch(const RMPathSubSearch&) = delete;
    RMPathSubSearch& operator=(const RMPathSubSearch&) = delete;
    ~RMPathSubSearch();

    // The area's outline corners as sites, their triangulation, and one cell of land (of forest,
    // with its group, when its centre lies in a forest of the area) for every triangle with a
    // site and three distinct corners, linked across shared mesh edges and listed smallest first.
    void Triangulate(RMPathFinder* finder);
    // Forces every outline edge of the area (no neighbour, a neighbour of flags 0 or one outside
    // the area) into the mesh.
    void InsertOutline();
    // Deletes the cells whose centre lies in no region of the area.
    void DropOutsideCells();
    // Cuts each link that leads out of a cell across an edge of its region without neighbour (a
    // wall between two area regions, or the far side of a one-sided link), so that the mesh leads
    // only where the map does; the cell beyond keeps its own link, which the map may allow. Runs
    // after the merge, which would not repoint a link that has no link back.
    void KeepMapLinkDirections();
    // Joins neighbouring cells while two may become one convex cell, never across an edge of an
    // area region without neighbour.
    void MergeConvexCells();

    // The first cell that holds the point, or null.
    RMPathRegion* FindCell(const VX5Vector& point) const;
    // Whether the region is one of the area.
    bool InArea(const RMPathRegion* region) const;

    std::vector<RMPathRegion*> area;
    std::list<std::unique_ptr<RMPathRegion>> cells;
    RMPathEdge* entryEdge = nullptr;
    RMPathEdge* exitEdge = nullptr;
    VX5Vector entryPoint;
    VX5Vector exitPoint;
    std::vector<Site> sites;
    // The sites' positions followed by the enclosing triangle's three corners.
    std::vector<VX5Vector> vertices;
    std::vector<RMMeshEdge> meshEdges;
    std::vector<RMMeshTriangle> triangles;
    // The cell made of each triangle while it lives; null for triangles without one.
    std::vector<RMPathRegion*> cellOfTriangle;
    RMPathRequest* child = nullptr;

private:
    // An edge without neighbour that two area regions share, and the sign of its own region's signed area, so
    // that its inside is told from the other side.
    struct Wall
    {
        VX5Vector start;
        VX5Vector end;
        float ownerSense = 0.0f;
        // Whether the segment from a to b lies along the wall.
        bool Holds(const VX5Vector& a, const VX5Vector& b) const;
        // Whether the point lies on the side of the wall's own region.
        bool HasOnOwnerSide(const VX5Vector& point) const;
    };
    std::vector<Wall> CollectWalls() const;
    // Forces the segment between vertices p and q into the mesh by joining the cells it crosses
    // and cutting the join along it.
    void ForceSegment(int32_t p, int32_t q);
    // Whether the edge of an area region bounds the area: no neighbour, a neighbour of flags 0 or
    // one outside the area. Such edges are forced into the mesh, so their corners are sites.
    bool IsOutlineEdge(const RMPathEdge& edge) const;
    // Unlinks the cell, forgets it as a triangle's cell and deletes it.
    void DeleteCell(RMPathRegion* cell);
    // Unlinks the listed cell, forgets it as a triangle's cell, deletes it and answers the cell
    // listed after it.
    std::list<std::unique_ptr<RMPathRegion>>::iterator DeleteListed(std::list<std::unique_ptr<RMPathRegion>>::iterator listed);
    // Unlinks the cell and forgets it as a triangle's cell; it stays listed.
    void ForgetCell(RMPathRegion* cell);
    std::list<std::unique_ptr<RMPathRegion>>::iterator FindListed(const RMPathRegion* cell);
};
