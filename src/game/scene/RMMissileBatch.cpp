// RMMissileBatch: gathering missile meshes into the staging arrays.
#include "game/scene/RMMissileBatch.h"

// Collects missile meshes into fixed-size staging arrays for one draw. Add calls Allocate itself,
// then checks both totals before writing, so a refused mesh leaves the batch unchanged.
void RMMissileBatch::Allocate()
{
    if (IsAllocated())
        return;
    m_vertices.resize(Capacity);
    m_indices.resize(Capacity);
}

bool RMMissileBatch::Add(const Mesh& mesh, const VX5Matrix& world)
{
    Allocate();
    const uint64_t indexCount = 3ull * mesh.triangleCount;
    // With 5990 vertices held, a mesh of 8 fits and one of 9 is refused. Totals stay below Limit,
    // so the subtractions cannot wrap.
    if (mesh.vertexCount >= Limit - m_vertexCount || indexCount >= Limit - m_indexCount)
        return false;
    for (uint32_t i = 0; i < mesh.vertexCount; ++i)
    {
        const VX5Vector3D placed = VX5Matrix::TransformCoord(mesh.positions[i], world);
        const VX5Vector3D& normal = mesh.normals[i];
        const VX5Vector& uv = mesh.uvs[i];
        m_vertices[m_vertexCount + i] = Vertex{{placed.x, placed.y, placed.z}, {normal.x, normal.y, normal.z}, {uv.x, uv.y}};
    }
    // The indices are 16 bits: the offset wraps like the buffer's own indices would.
    for (uint64_t i = 0; i < indexCount; ++i)
        m_indices[m_indexCount + i] = static_cast<uint16_t>(mesh.indices[i] + m_vertexCount);
    // Raised only now, because the index loop needs the old count as its offset.
    m_vertexCount += mesh.vertexCount;
    m_indexCount += static_cast<uint32_t>(indexCount);
    return true;
}
