// VX5LoftBuilder: the sweep of a loft profile along a 3-D path range into vertex maps and triangle
// indices, with the bands a shadow-volume program extrudes.
#pragma once

#include "vx5/3d/VX5VertexMap.h"

#include <cstdint>
#include <vector>

class VX5PathSegment3D;
struct VX5LoftProfile;
struct VX5Vector3D;

/*
 The path lies in a space whose z is up; mesh coordinates are (path y, path z, path x). Build
 walks the range [start, end] of the chain and makes rings of two vertices per profile point (one
 for each adjacent face): at a joint of two segments an end ring and a start ring, mitred
 (widened along the mean of the two normals); a range short of the whole chain gets a start cap,
 a ring at start, the joints inside, a ring at end and an end cap. The maps are "position",
 "normal", "binormal", "tangent", "texcoord" and "shadownormal", each sized for the most rings
 the chain can need, (2 x segments + 2) rings, and never more than 65536 vertices so that 16-bit
 indices reach them all; the ring walk stops when the next ring would not fit.

 The indices list, in this order, the start cap, the side bands between each start ring and its
 end ring, the end cap, then the shadow bands between every pair of neighbouring rings (the last
 one of a whole closed chain wrapping to the first), which come last so that a draw without
 shadows takes only the first triangles.
*/
class VX5LoftBuilder
{
public:
    static constexpr uint32_t MaxVertices = 65536;

    VX5LoftBuilder(const VX5LoftProfile& profile, bool open, float textureLength);

    // Sweeps the profile; false when no ring could be made (the outputs are then empty).
    bool Build(const VX5PathSegment3D& path, float start, float end);

    VX5VertexMapList& AccessMaps() { return m_maps; }
    std::vector<uint16_t>& AccessIndices() { return m_indices; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    uint32_t GetRingCount() const { return m_rings; }
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_indices.size() / 3); }
    uint32_t GetShadowTriangleCount() const { return m_shadowTriangles; }

private:
    enum class State
    {
        StartCap,
        SegmentStart,
        SegmentEnd,
        Middle,
        EndCap,
    };

    void MakeRing(State state, const VX5PathSegment3D& segment, float d, const VX5PathSegment3D& path);
    void WriteVertex(const VX5Vector3D& position, const VX5Vector3D& normal, const VX5Vector3D& tangent,
                     const VX5Vector3D& binormal, float u, float v);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    void Band(uint32_t a, uint32_t b, uint32_t first, uint32_t step);
    void Cap(uint32_t ring, bool startCap);
    void MakeIndices(bool capped);

    const VX5LoftProfile& m_profile;
    const bool m_open;
    const float m_textureLength;
    VX5VertexMapList m_maps;
    std::vector<uint16_t> m_indices;
    uint32_t m_capacity = 0;
    uint32_t m_vertexCount = 0;
    uint32_t m_rings = 0;
    uint32_t m_shadowTriangles = 0;
};
