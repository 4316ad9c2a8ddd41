// RMPathRegion: a navigation region, as far as the running game's reset and its region queries need it.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <optional>
#include <vector>

class RMCity;
class RMEntityBuilding;
class RMPressurePlate;
class VX5TerrainRecordReader;

/*
 Stands in for the navigation region until path finding is built: its id, its flag word, its
 outline (a closed ring of 2-D points) with one optional edge record per edge (edge i runs from
 point i to point (i + 1) mod n; a record names the region across the edge, or none, and holds
 its own edge index), the centre (the mean of the outline's points, or the one the map file gives),
 the bounding radius, the raw shore vertices of a water region (16 bytes each, kept for the world
 scene), the forest group number (0 for none), the cities and buildings the map puts on it (not
 owned), and the two lists the game's reset before a load empties: the pressure plates registered
 on it (not owned) and its attached records, held as untyped entries until their records exist.
*/
class RMPathRegion
{
public:
    // What lies across one edge: the region (null for none); edge is the record's own edge index.
    struct EdgeRecord
    {
        RMPathRegion* region = nullptr;
        uint32_t edge = 0;
    };

    // Flag bits of the map file.
    static constexpr uint32_t FlagLand = 0x01;
    static constexpr uint32_t FlagWater = 0x02;
    static constexpr uint32_t FlagForest = 0x04;
    static constexpr uint32_t FlagCity = 0x10;
    static constexpr uint32_t FlagClosed = 0x80;
    static constexpr uint32_t ShoreVertexSize = 16;

    explicit RMPathRegion(uint32_t id = 0, uint32_t flags = 0) : m_id(id), m_flags(flags) {}

    // Reads one region record of the map file of that version (id; the flag word from version 42,
    // a sign-extended flag byte from 24, else a forest byte giving 4 or 1; a corner count byte and
    // the corners; from version 41 the centre, the radius and the shore vertices). Every count is
    // checked against the bytes left; an early end raises VX5Exception.
    void Read(VX5TerrainRecordReader& in, uint32_t version);
    // Numbers this region and, depth-first in edge order, every forest neighbour reached from it
    // with the group; a region numbered already stops the walk.
    void AssignForestGroup(uint32_t group);
    uint32_t GetForestGroup() const { return m_forestGroup; }
    float GetRadius() const { return m_radius; }
    // The shore vertices as read (ShoreVertexSize bytes each).
    const std::vector<uint8_t>& GetShoreVertices() const { return m_shoreVertices; }
    bool HasShoreVertices() const { return !m_shoreVertices.empty(); }
    std::vector<RMCity*>& GetCities() { return m_cities; }
    std::vector<RMEntityBuilding*>& GetBuildings() { return m_buildings; }

    uint32_t GetID() const { return m_id; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }

    // Replaces the outline; every edge starts without a record, and the centre is recomputed.
    void SetOutline(std::vector<VX5Vector> points);
    const std::vector<VX5Vector>& GetOutline() const { return m_outline; }
    const std::vector<std::optional<EdgeRecord>>& GetEdges() const { return m_edges; }
    // Gives one edge a record naming the region across it (null for none); raises VX5Exception
    // for an edge the outline does not have.
    void SetEdge(uint32_t edge, RMPathRegion* across);
    // Joins this region's edge to the other's edge both ways.
    static void LinkEdges(RMPathRegion& a, uint32_t edgeA, RMPathRegion& b, uint32_t edgeB);

    bool ContainsPoint(const VX5Vector& point) const;
    const VX5Vector& GetCenter() const { return m_centre; }
    // The record of the edge that faces the given region, or null when no edge does.
    const EdgeRecord* FindNeighbourById(const RMPathRegion* region) const;

    std::vector<RMPressurePlate*>& GetPlates() { return m_plates; }
    const std::vector<RMPressurePlate*>& GetPlates() const { return m_plates; }
    std::vector<const void*>& GetAttachedRecords() { return m_attached; }

private:
    uint32_t m_id;
    uint32_t m_flags;
    std::vector<VX5Vector> m_outline;
    std::vector<std::optional<EdgeRecord>> m_edges;
    VX5Vector m_centre;
    float m_radius = 0.0f;
    uint32_t m_forestGroup = 0;
    std::vector<uint8_t> m_shoreVertices;
    std::vector<RMCity*> m_cities;
    std::vector<RMEntityBuilding*> m_buildings;
    std::vector<RMPressurePlate*> m_plates;
    std::vector<const void*> m_attached;
};
