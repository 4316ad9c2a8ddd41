// RMPathRegion: a navigation region of the campaign map: its polygon, flags, edges with their neighbour links, and the lists other subsystems attach to it.
#pragma once

#include "game/units/RMPathEdge.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <vector>

class RMBrigade;
class RMCity;
class RMEntityBuilding;
class RMPathFinder;
class RMPressurePlate;
class RMWorldObject;
class VX5TerrainRecordReader;

/*
 A simple polygon of at most 255 corners that shares whole edges with its neighbours. It owns one
 RMPathEdge per corner (edge i from corner i to corner (i + 1) mod n), which carries the
 neighbour link; links are one-sided. The map loader reads regions with Read and links them with
 LinkNeighbour; the tests build them with SetOutline and SetEdge or LinkEdges.

 A region has no virtual operations. Through the game's path finder it reaches the game clock for
 its occupancy stamps; a region made without a finder (or whose finder has no game) stamps 0.0.

 Queries on a region without corners answer none, −1 or false (IsOutsideLines: true when a line
 is given). The destructor does not unlink the neighbours' edges that point back here;
 DisconnectNeighbours does.

 A region starts on a cache line of its own, so that what a search reads of it (flags, forest,
 centre, bounding box and edges, side by side at the front) is one line.
*/
class alignas(64) RMPathRegion
{
public:
    static constexpr uint32_t FlagLand = 0x01;
    static constexpr uint32_t FlagWater = 0x02;
    static constexpr uint32_t FlagForest = 0x04;
    static constexpr uint32_t FlagDestinationOnly = 0x08;
    static constexpr uint32_t FlagCity = 0x10;
    static constexpr uint32_t FlagRestricted = 0x40;
    static constexpr uint32_t FlagClosed = 0x80;
    static constexpr uint32_t MediumBits = FlagLand | FlagWater;
    // The oldest and newest map versions whose region records Read knows.
    static constexpr uint32_t FirstVersionWithRegions = 22;
    static constexpr uint32_t LastMapVersion = 54;
    static constexpr uint32_t ShoreVertexSize = 16;

    using WorldObjectLink = VX5PtrListIterTypes::tracked_iterator<RMWorldObject>;
    using BrigadeLink = VX5PtrListIterTypes::tracked_iterator<RMBrigade>;

    // A callback run when a brigade enters the region: function(context1, context2, brigade).
    struct BrigadeCallbackInfo
    {
        using Function = void (*)(void* context1, void* context2, RMBrigade* brigade);
        Function function = nullptr;
        void* context1 = nullptr;
        void* context2 = nullptr;
    };
    // Tracked, so that a registration held elsewhere reads as dead once its region has gone.
    using BrigadeCallbackList =
        VX5PtrList<BrigadeCallbackInfo, VX5PtrListLinkTypes::TrackedLink<BrigadeCallbackInfo>>;

    // An empty region with flags 1 (land).
    explicit RMPathRegion(RMPathFinder* finder = nullptr, uint32_t id = 0);
    RMPathRegion(const RMPathRegion&) = delete;
    RMPathRegion& operator=(const RMPathRegion&) = delete;
    ~RMPathRegion();

    // Reads one region record of a map of that version and updates every edge. Raises
    // VX5Exception for a version it does not know, for a record cut short and for counts the
    // stream cannot hold. Answers true.
    bool Read(VX5TerrainRecordReader& stream, uint32_t mapVersion);

    // The tests' builder: takes the corners (at most 255), makes one edge per corner without a
    // neighbour and sets the centre to the centroid (the mean of the corners when the polygon
    // has no area).
    void SetOutline(std::vector<VX5Vector> points);
    // Edge number edge names the region across it (null for none); raises VX5Exception for an
    // edge the region does not have.
    void SetEdge(uint32_t edge, RMPathRegion* across);
    // Two one-sided links: a's edge to b, b's edge to a.
    static void LinkEdges(RMPathRegion& a, uint32_t edgeA, RMPathRegion& b, uint32_t edgeB);

    // What a link record of the neighbour section did.
    enum class LinkResult
    {
        Linked,
        // A version below 22, or an id that names no region: nothing changes.
        Ignored,
        // The first region has fewer than 3 corners, so it has no edge to give the link.
        TooFewCorners
    };
    // The map's link rule: edge (edge mod a's corner count) of a gets b as its neighbour.
    static LinkResult LinkNeighbour(RMPathRegion* a, RMPathRegion* b, uint32_t edge, uint32_t mapVersion);
    // Numbers the connected forests of the list in order, 1, 2, 3, ...: each forest region still
    // numbered 0 starts AssignForestGroup with the next number.
    static void NumberForests(const std::vector<std::unique_ptr<RMPathRegion>>& regions);
    // When forestGroup is 0: this region and every forest region reached through forest
    // neighbours get the number (depth-first in edge order, with a stack of its own).
    void AssignForestGroup(uint32_t number);
    // Clears the neighbour of every edge (or of the edges leading to only, when given), and lets
    // each such neighbour clear its edges that lead back here.
    void DisconnectNeighbours(const RMPathRegion* only = nullptr);

    uint32_t GetID() const { return m_id; }
    void SetID(uint32_t id) { m_id = id; }
    RMPathFinder* GetFinder() const { return m_finder; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    // No medium bit, or the closed bit.
    bool IsClosed() const { return (m_flags & MediumBits) == 0 || (m_flags & FlagClosed) != 0; }
    uint32_t GetForestGroup() const { return m_forestGroup; }
    void SetForestGroup(uint32_t group) { m_forestGroup = group; }
    bool IsTemporary() const { return m_temporary != 0; }
    void SetTemporary(bool temporary) { m_temporary = temporary ? 1 : 0; }
    const VX5Vector& GetCenter() const { return m_centre; }
    void SetCenter(const VX5Vector& centre) { m_centre = centre; }
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float GetArea() const { return m_area; }
    void SetArea(float area) { m_area = area; }
    uint32_t GetPointCount() const { return static_cast<uint32_t>(m_points.size()); }
    const std::vector<VX5Vector>& GetOutline() const { return m_points; }
    // Corner and edge by index, taken modulo the count (the region must have corners). Most
    // indices are in range already and skip the division.
    const VX5Vector& GetPoint(uint32_t index) const { return m_points[Wrap(index, m_points.size())]; }
    const VX5Vector& GetPreviousPoint(uint32_t index) const { return GetPoint(index + GetPointCount() - 1); }
    const VX5Vector& GetNextPoint(uint32_t index) const { return GetPoint(index + 1); }
    // The corner an edge starts at.
    const VX5Vector& GetEdgePoint(uint32_t edge) const { return GetPoint(edge); }
    RMPathEdge& GetEdge(uint32_t index) const { return m_edges[Wrap(index, m_edges.size())]; }
    RMPathEdge& GetPreviousEdge(uint32_t index) const { return GetEdge(index + GetPointCount() - 1); }
    RMPathEdge& GetNextEdge(uint32_t index) const { return GetEdge(index + 1); }
    // The edges in corner order. They lie side by side, so that a search walking a region's
    // edges reads one run of memory; the view hands out a pointer to each.
    class EdgeList
    {
    public:
        class Iterator
        {
        public:
            explicit Iterator(RMPathEdge* edge) : m_edge(edge) {}
            RMPathEdge* operator*() const { return m_edge; }
            Iterator& operator++()
            {
                ++m_edge;
                return *this;
            }
            bool operator==(const Iterator& other) const { return m_edge == other.m_edge; }
            bool operator!=(const Iterator& other) const { return m_edge != other.m_edge; }

        private:
            RMPathEdge* m_edge;
        };

        EdgeList(RMPathEdge* first, size_t count) : m_first(first), m_count(count) {}
        Iterator begin() const { return Iterator(m_first); }
        Iterator end() const { return Iterator(m_first + m_count); }
        size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        // Edge number index, which must be below size().
        RMPathEdge* operator[](size_t index) const { return m_first + index; }
        RMPathEdge* data() const { return m_first; }

    private:
        RMPathEdge* m_first;
        size_t m_count;
    };
    // The edges, stored side by side in the region: pointers to them hold until the region's
    // corners are replaced (SetOutline, Read, the local meshes' rebuilds), which nothing does
    // while it keeps an edge.
    EdgeList GetEdges() const { return EdgeList(m_edges.data(), m_edges.size()); }
    // The shore mesh records of a water region, 16 bytes each, as read.
    const std::vector<uint8_t>& GetShoreVertices() const { return m_shoreVertices; }
    bool HasShoreVertices() const { return !m_shoreVertices.empty(); }
    // The buildings of the map that stand in the region, as the map reader places them.
    std::vector<RMEntityBuilding*>& GetBuildings() { return m_buildings; }
    uint32_t GetShoreVertexCount() const { return m_shoreVertexCount; }

    // Geometric queries.
    // The polygon's inside test; a point beyond the corners' bounding box is outside without it.
    bool ContainsPoint(const VX5Vector& point) const { return WithinBounds(point) && OutlineHolds(point); }
    // 0 inside, else the distance to the nearest edge; 9e10 without corners.
    float DistanceTo(const VX5Vector& point) const;
    // The corner exactly equal to the point, or −1.
    int32_t IndexOfPoint(const VX5Vector& point) const;
    // The first edge whose neighbour is the region, or null.
    RMPathEdge* FindEdgeTo(const RMPathRegion* region) const;
    // The first edge that segment a–b crosses, with the crossing point; or null.
    RMPathEdge* FindCrossedNeighbour(const VX5Vector& a, const VX5Vector& b, VX5Vector* point) const;
    // The first and the second edge whose lines the line through a and b meets within the edge
    // (tested on the edge's longer axis), with both points; false when there are not two.
    bool FindEntryAndExit(const VX5Vector& a, const VX5Vector& b, RMPathEdge*& entry, VX5Vector& entryPoint,
                          RMPathEdge*& exit, VX5Vector& exitPoint) const;
    // The first edge that the ray's line meets within the edge ahead of the origin; or null.
    RMPathEdge* FindExitAlongRay(const VX5Vector& origin, const VX5Vector& direction, VX5Vector* point) const;
    // Whether this region and its neighbour across the edge may become one convex region.
    bool CanMergeAcross(uint32_t edge) const;
    // Joins the neighbour across the edge into this region: this region's corners up to the
    // edge, the neighbour's corners beyond its edge back, then this region's remaining corners.
    // The neighbour's other edges come over with their neighbours, whose edges to it now lead
    // here; the centre becomes the centroid. Of two different forests the result is no forest.
    // The neighbour is left without edges for the caller to delete. False, and nothing changes,
    // without a neighbour or without an edge of it back here.
    bool MergeAcross(uint32_t edge);
    // Cuts the region along the diagonal between corners a and b (taken modulo the corner count,
    // in either order, the lower as a): this region keeps a to b, the answered new region (same
    // finder and ID, flags and forest) takes b around to a, and the diagonal is an edge the two
    // share; the neighbours of the edges that went over lead to the new region. Both get their
    // area and centroid. Null, and nothing changes, when either part would have 2 corners or fewer.
    std::unique_ptr<RMPathRegion> SplitAlong(uint32_t a, uint32_t b);

    // Lines of three floats (a, b, c): true when every corner lies on the negative side of one
    // line, or when the region has no corners and a line is given.
    bool IsOutsideLines(const float* lines, uint32_t count) const;

    // Occupancy and callbacks.
    // Appends the brigade, stamps the occupancy time, then runs every brigade callback in order.
    void AddBrigade(const BrigadeLink& brigade);
    // Drops every entry of that brigade, of brigades gone and of objects that are not brigades,
    // stamping the occupancy time once per entry dropped.
    void RemoveBrigade(uint32_t brigadeId);
    // Drops every entry of that cargo pile, of piles gone and of objects that are not cargo piles.
    void RemoveCargoPile(uint32_t pileId);
    void TouchOccupancy();
    // The current game time minus the last occupancy stamp.
    float TimeSinceOccupancyChange() const;
    float GetLastOccupancyChange() const { return m_lastOccupancyChange; }

    std::vector<WorldObjectLink>& GetBrigades() { return m_brigades; }
    std::list<WorldObjectLink>& GetHabitations() { return m_habitations; }
    std::vector<RMCity*>& GetCities() { return m_cities; }
    std::list<WorldObjectLink>& GetCargoPiles() { return m_cargoPiles; }
    std::vector<RMPressurePlate*>& GetPlates() { return m_plates; }
    const std::vector<RMPressurePlate*>& GetPlates() const { return m_plates; }
    std::list<WorldObjectLink>& GetBrigadeObjects() { return m_brigadeObjects; }
    BrigadeCallbackList& GetBrigadeCallbacks() { return m_brigadeCallbacks; }

private:
    static size_t Wrap(uint32_t index, size_t count) { return index < count ? index : index % count; }
    // On or inside the bounding box; a point that is not a number is within it, for the polygon
    // test to decide.
    bool WithinBounds(const VX5Vector& point) const
    {
        return !(point.x < m_lowest.x || point.x > m_highest.x || point.y < m_lowest.y || point.y > m_highest.y);
    }
    // The crossing count of the outline (VX5PointInPolygon), read from the crossing table.
    bool OutlineHolds(const VX5Vector& point) const;
    // Makes the crossing table of the corners.
    void RebuildCrossings();
    // Takes the corners, their bounding box and one edge per corner, each updated: the one way
    // the corners change.
    void SetPoints(std::vector<VX5Vector> points);
    // Makes one edge per corner, each updated.
    void RebuildEdges();
    float CurrentGameTime() const;
    // Removes every entry that is gone, not of the kind or of the id; answers how many.
    template <class Entries> static uint32_t RemoveEntries(Entries& entries, uint32_t kind, uint32_t id);

    uint32_t m_id;
    // What a path search reads of every region it reaches, side by side at the front, so that
    // a region seen for the first time costs one cache line.
    uint32_t m_flags = FlagLand;
    uint32_t m_forestGroup = 0;
    uint8_t m_temporary = 0;
    VX5Vector m_centre;
    // The corners' bounding box, smallest and largest coordinates: empty (lowest above highest)
    // without corners, the whole plane when a corner is not a number.
    VX5Vector m_lowest{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    VX5Vector m_highest{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    // Mutable: the queries of a const region hand out edges whose crossing and neighbour the
    // caller may change.
    mutable std::vector<RMPathEdge> m_edges;
    std::vector<VX5Vector> m_points;
    // What the inside test works out of each edge, done once when the corners are set: the
    // crossing count asks of every edge whether the point's y lies above its lower end and at
    // most at its upper end, and only then where the edge crosses that y. An edge whose ends share
    // their y, or with an end whose y is not a number, never counts and is left out; an outline
    // of fewer than 3 corners has no entry. The crossing's x is worked out from the edge's later
    // corner and the earlier corner less it, as the outline's own test works it out, so that both
    // answer alike for every point, on the outline too.
    struct CrossingEdge
    {
        float lowY;
        float highY;
        float x;
        float y;
        float dx;
        float dy;
    };
    std::vector<CrossingEdge> m_crossings;
    RMPathFinder* m_finder;
    float m_radius = 0.0f;
    float m_area = 0.0f;
    float m_lastOccupancyChange = 0.0f;
    std::vector<uint8_t> m_shoreVertices;
    std::vector<RMEntityBuilding*> m_buildings;
    uint32_t m_shoreVertexCount = 0;
    // A run of memory, not a list: the brigades near a region walk it in every update.
    std::vector<WorldObjectLink> m_brigades;
    std::list<WorldObjectLink> m_habitations;
    std::vector<RMCity*> m_cities;
    std::list<WorldObjectLink> m_cargoPiles;
    std::vector<RMPressurePlate*> m_plates;
    std::list<WorldObjectLink> m_brigadeObjects;
    BrigadeCallbackList m_brigadeCallbacks;
};
