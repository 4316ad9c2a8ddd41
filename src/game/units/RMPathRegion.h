// RMPathRegion: a navigation region, as far as the running game's reset and its region queries need it.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <optional>
#include <vector>

class RMPressurePlate;

/*
 Stands in for the navigation region until path finding is built: its id, its flag word, its
 outline (a closed ring of 2-D points) with one optional edge record per edge (edge i runs from
 point i to point (i + 1) mod n; a record names the region across the edge, or none, and holds
 its own edge index), the centre (the mean of the outline's points), and
 the two lists the game's reset before a load empties: the pressure plates registered on it (not
 owned) and its attached records, held as untyped entries until their records exist.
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

    explicit RMPathRegion(uint32_t id = 0, uint32_t flags = 0) : m_id(id), m_flags(flags) {}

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
    std::vector<RMPressurePlate*> m_plates;
    std::vector<const void*> m_attached;
};
