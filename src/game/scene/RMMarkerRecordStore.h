// RMMarkerRecordStore: the marker records of one frame's content markers, which the world scene keeps beside its render lists.
#pragma once

#include "game/scene/RMRenderList.h"

#include <cstdint>
#include <vector>

// What a queued content marker draws with: its world matrix (row-major, translation in elements 12
// to 14), the matrix that maps world directions into its object's space, and its colour (red,
// green, blue, alpha).
struct RMMarkerRecord
{
    float world[16] = {};
    float objectSpace[16] = {};
    float colour[4] = {};
};

/*
 A render object holds only four 32-bit values, too few for a marker's two matrices and colour, so
 the records live here and the render object carries a reference: the record's index and the
 store's address. The store is emptied together with the render lists, so a reference lives exactly
 as long as the render object that carries it; the store only grows while a frame is filed and
 keeps its room afterwards, so a steady frame allocates nothing. Main thread only.
*/
class RMMarkerRecordStore
{
public:
    RMMarkerRecordStore() = default;
    // A copy would carry references to the original.
    RMMarkerRecordStore(const RMMarkerRecordStore&) = delete;
    RMMarkerRecordStore& operator=(const RMMarkerRecordStore&) = delete;

    // Keeps the record and answers the reference a render object carries to it.
    RenderRecord Add(const RMMarkerRecord& record);
    // The record a reference made by Add names, or null for a reference of no store or an index
    // beyond its store's records (a store emptied since).
    static const RMMarkerRecord* Find(const RenderRecord& reference);

    void Clear() { m_records.clear(); }
    size_t GetCount() const { return m_records.size(); }
    const RMMarkerRecord& Get(size_t index) const { return m_records[index]; }

private:
    std::vector<RMMarkerRecord> m_records;
};
