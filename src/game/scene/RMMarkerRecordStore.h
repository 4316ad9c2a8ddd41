// RMMarkerRecordStore: the marker records of one frame's content markers, which the world scene keeps beside its render lists.
#pragma once

#include "game/scene/RMRenderList.h"

#include <cstdint>
#include <vector>

class VX5Shader;

// What a queued content marker draws with: its world matrix (row-major, translation in elements 12
// to 14), the matrix that maps world directions into its object's space, and its colour (red,
// green, blue, alpha).
struct RMMarkerRecord
{
    float world[16] = {};
    float objectSpace[16] = {};
    float colour[4] = {};
    // The shader it is drawn with in place of its pass's, or null to take the pass's.
    VX5Shader* shader = nullptr;
};

/*
 A render object holds only four 32-bit values, too few for a marker's two matrices and colour, so
 the records live here and the render object carries a reference: the record's index and the
 store's address. The store is emptied together with the render lists, so a reference lives exactly
 as long as the render object that carries it; the store only grows while a frame is filed and
 keeps its room afterwards, so a steady frame allocates nothing.
 The markers share their passes with the strategy map's miniatures, whose shaders know nothing of
 a marker's colour, so the store also keeps the markers' own shaders (owned by the shader
 manager), which outlive a frame: ContentMarkerShaderFile for the marker pass, and
 ContentMarkerShadowShaderFile for the copy pass that lays their shadows on the map.
 Main thread only.
*/
class RMMarkerRecordStore
{
public:
    static constexpr const char* ContentMarkerShaderFile = "ContentMarker.shd";
    static constexpr const char* ContentMarkerShadowShaderFile = "ContentMarkerShadow.shd";

    RMMarkerRecordStore() = default;
    // A copy would carry references to the original.
    RMMarkerRecordStore(const RMMarkerRecordStore&) = delete;
    RMMarkerRecordStore& operator=(const RMMarkerRecordStore&) = delete;

    // Keeps the record and answers the reference a render object carries to it.
    RenderRecord Add(const RMMarkerRecord& record);
    // The record a reference made by Add names, or null for a reference of no store or an index
    // beyond its store's records (a store emptied since).
    static const RMMarkerRecord* Find(const RenderRecord& reference);

    // Empties the records; the shaders stay.
    void Clear() { m_records.clear(); }
    // The markers' own shaders of the marker pass and of the copy pass (null: the pass's own).
    void SetShaders(VX5Shader* marker, VX5Shader* shadow)
    {
        m_markerShader = marker;
        m_shadowShader = shadow;
    }
    VX5Shader* GetMarkerShader() const { return m_markerShader; }
    VX5Shader* GetShadowShader() const { return m_shadowShader; }
    size_t GetCount() const { return m_records.size(); }
    const RMMarkerRecord& Get(size_t index) const { return m_records[index]; }

private:
    std::vector<RMMarkerRecord> m_records;
    VX5Shader* m_markerShader = nullptr;
    VX5Shader* m_shadowShader = nullptr;
};
