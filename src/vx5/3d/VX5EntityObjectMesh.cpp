// VX5EntityObjectMesh: binding, the layer draw, bounds and the ray test.
#include "vx5/3d/VX5EntityObjectMesh.h"

#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5RayIntersectsTriangle.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/Resources/VX5VBResource.h"

namespace
{
// (v, 1) x m, keeping x, y and z.
VX5Vector3D Transform(const VX5Vector3D& v, const VX5Matrix& m)
{
    // A row vector times the matrix: row 3 holds the translation, added in full because w is 1. To
    // move a direction, pass a matrix whose row 3 is zero.
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}
} // namespace

// The range starts as 0 to count - 1. For a type without layers the subtraction wraps to
// 0xFFFFFFFF, which DrawGeometry does not use because it tests for an empty layer list first.
VX5EntityObjectMesh::VX5EntityObjectMesh(VX5EntityObjectMeshType* type)
    : VX5EntityMesh(type), m_lastLayer(static_cast<uint32_t>(type->GetLayers().size()) - 1u)
{
}

// The constructor accepts only an object mesh type, which is what the unchecked cast relies on.
VX5EntityObjectMeshType* VX5EntityObjectMesh::GetObjectType() const
{
    return static_cast<VX5EntityObjectMeshType*>(GetType());
}

bool VX5EntityObjectMesh::GetBounds(float* bounds, bool cache)
{
    return GetObjectType()->GetBounds(bounds, cache) != 0;
}

uint32_t VX5EntityObjectMesh::GetLayerRangeBounds(uint32_t first, uint32_t last, float* bounds)
{
    return GetObjectType()->GetLayerRangeBounds(first, last, bounds);
}

uint32_t VX5EntityObjectMesh::GetLayerBounds(uint32_t layer, float* bounds, bool cache)
{
    return GetObjectType()->GetLayerBounds(layer, bounds, cache);
}

// Only the first cached stream is looked at; 0 stands for no stream, no buffer or a buffer that is
// not cached at the moment.
uint32_t VX5EntityObjectMesh::GetBufferId() const
{
    const VX5CachedVertexStreamList& cached = GetObjectType()->GetCachedStreams();
    if (cached.empty() || cached.front()->GetVertexBuffer() == nullptr || !cached.front()->GetVertexBuffer()->IsCached())
        return 0;
    return cached.front()->GetVertexBuffer()->GetId();
}

bool VX5EntityObjectMesh::BindStreams(VX5Shader* shader)
{
    VX5EntityObjectMeshType* type = GetObjectType();
    const uint32_t format = type->GetPrimitiveFormat();
    // Only the indexed formats need the chunk. The others go straight to the vertex streams, so a
    // missing chunk does not stop them.
    if (format == VX5EntityMeshType::IndexedTriangleList || format == VX5EntityMeshType::IndexedLineList)
    {
        if (type->GetIndexBuffer() == nullptr || !type->GetIndexBuffer()->SetIndices())
            return false;
    }
    return shader->BindVertexStreams(type->GetCachedStreams(), 0);
}

bool VX5EntityObjectMesh::DrawGeometry(VX5Shader* shader, int32_t pass)
{
    VX5EntityObjectMeshType* type = GetObjectType();
    // A negative pass selects no pass, and the shadow faces are then left out.
    const VX5ShaderPass* selected = pass >= 0 ? shader->GetPass(static_cast<size_t>(pass)) : nullptr;
    const bool shadows = selected != nullptr && (selected->GetFlags() & VX5ShaderPass::FlagShadowPolys) != 0;
    const auto& layers = type->GetLayers();
    const uint32_t vertices = type->GetVertexCount();
    VX5SharedIBChunk* indices = type->GetIndexBuffer();
    if (layers.empty() || (m_firstLayer == 0 && m_lastLayer == layers.size() - 1))
    {
        // Leaving the shadow faces out just shortens the run from index 0, so they must be the
        // last faces in the index list. With 6 faces of which 2 are shadow faces, an ordinary pass
        // draws the first 4 and a shadow pass all 6.
        const uint32_t faces = shadows ? type->GetFaceCount() : type->GetFaceCount() - type->GetShadowFaceCount();
        return DrawPrimitives(faces, vertices, indices, 0);
    }
    if (m_firstLayer > m_lastLayer || m_lastLayer >= layers.size())
        return false;
    // For layers (first 0, 2 faces, shadow first 12, 1 face) and (6, 2, 15, 1) the sums are 4
    // normal faces from index 0 and 2 shadow faces from index 12. The first indices of the later
    // layers are not consulted. The sums are 64-bit so that adding many layers cannot overflow.
    int64_t normalFaces = 0;
    int64_t shadowFaces = 0;
    for (uint32_t layer = m_firstLayer; layer <= m_lastLayer; ++layer)
    {
        normalFaces += layers[layer].faceCount;
        shadowFaces += layers[layer].shadowFaceCount;
    }
    const VX5ObjectMeshLayer& first = layers[m_firstLayer];
    // Each layer lies inside the indices; their sum from the first one need not.
    const int64_t indexCount = static_cast<int64_t>(type->GetFaceCount()) * 3;
    // Both runs are tested before anything is drawn, so a bad shadow run also stops the normal
    // faces, even in a pass without shadows.
    if (first.firstIndex + normalFaces * 3 > indexCount || first.firstShadowIndex + shadowFaces * 3 > indexCount)
        return false;
    if (normalFaces > 0 &&
        !DrawPrimitives(static_cast<uint32_t>(normalFaces), vertices, indices, static_cast<uint32_t>(first.firstIndex)))
        return false;
    if (shadowFaces > 0 && shadows)
        return DrawPrimitives(static_cast<uint32_t>(shadowFaces), vertices, indices,
                              static_cast<uint32_t>(first.firstShadowIndex));
    return true;
}

// Takes the line into mesh space once instead of moving every triangle to world space. All indexed
// faces are tested, whatever the layer range, and the first hit ends the search.
bool VX5EntityObjectMesh::HitTest(const VX5Vector3D& origin, const VX5Vector3D& direction)
{
    const VX5EntityObjectMeshType* type = GetObjectType();
    const VX5VertexMap* positions = type->GetPositionMap();
    const std::vector<uint16_t>& indices = type->GetIndices();
    if (positions == nullptr || positions->GetDimension() < 3 || indices.empty() || type->GetVertexCount() == 0 ||
        type->GetFaceCount() == 0)
        return false;
    VX5Matrix inverse;
    // The direction must not pick up the mesh's position, so it goes through the inverse of the
    // world matrix with its translation cleared. Turning and scaling still apply to it.
    VX5Matrix turnOnly = GetWorldMatrix();
    turnOnly.m[3][0] = turnOnly.m[3][1] = turnOnly.m[3][2] = 0.0f;
    VX5Matrix inverseTurn;
    if (!VX5Matrix::Inverse(inverse, GetWorldMatrix()) || !VX5Matrix::Inverse(inverseTurn, turnOnly))
        return false;
    const VX5Vector3D localOrigin = Transform(origin, inverse);
    const VX5Vector3D localDirection = Transform(direction, inverseTurn);
    // Index values were checked against the vertex count when the type was filled, and
    // GetPositionMap answers only a map with that many vertices, so the lookup stays inside the
    // map.
    const auto corner = [&](uint16_t vertex) {
        return VX5Vector3D(positions->GetFloat(vertex, 0), positions->GetFloat(vertex, 1),
                           positions->GetFloat(vertex, 2));
    };
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
    {
        if (VX5RayIntersectsTriangle(localOrigin, localDirection, corner(indices[k]), corner(indices[k + 1]),
                                     corner(indices[k + 2]), nullptr))
            return true;
    }
    return false;
}
