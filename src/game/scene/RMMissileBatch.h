// RMMissileBatch: the missiles of a frame gathered into one vertex and index list for a single draw.
#pragma once

#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <vector>

/*
 The staging arrays of the missile draw: each missile's vertices (position moved into the world,
 normal as it is, texture coordinates) and its triangle indices offset by the vertices already
 held. Both lists stay at most Limit - 1 long, so a missile that would pass that is left out and
 the rest still go in. The arrays are made on the first missile offered, not before: a frame
 without a drawable missile allocates nothing.
*/
class RMMissileBatch
{
public:
    // The missile buffers hold this many vertices and indices.
    static constexpr uint32_t Capacity = 6000;
    // Totals stay below this.
    static constexpr uint32_t Limit = 5999;

    // 32 bytes: position, normal, one texture-coordinate pair.
    struct Vertex
    {
        float position[3];
        float normal[3];
        float uv[2];
    };
    static_assert(sizeof(Vertex) == 32, "the missile vertex buffer's stride");

    // One missile's geometry: vertexCount positions, normals and texture coordinates, and
    // 3 × triangleCount indices into them.
    struct Mesh
    {
        const VX5Vector3D* positions = nullptr;
        const VX5Vector3D* normals = nullptr;
        const VX5Vector* uvs = nullptr;
        uint32_t vertexCount = 0;
        const uint16_t* indices = nullptr;
        uint32_t triangleCount = 0;
    };

    // Makes the staging arrays if they are not made yet (the first drawable missile does).
    void Allocate();
    // Adds the mesh placed by world; false, nothing added, when it does not fit.
    bool Add(const Mesh& mesh, const VX5Matrix& world);

    bool IsAllocated() const { return !m_vertices.empty(); }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    uint32_t GetIndexCount() const { return m_indexCount; }
    const Vertex* GetVertices() const { return m_vertices.data(); }
    const uint16_t* GetIndices() const { return m_indices.data(); }

private:
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    uint32_t m_vertexCount = 0;
    uint32_t m_indexCount = 0;
};
