// VX5EntityPrimitiveMesh: binding and drawing the type's geometry.
#include "vx5/3d/VX5EntityPrimitiveMesh.h"

#include "vx5/3d/VX5EntityPrimitiveMeshType.h"
#include "vx5/3d/VX5Shader.h"

// Supplies the two geometry steps of the mesh base's draw sequence: one makes the type's streams
// and index chunk current, the other issues the draw. Streams, indices and counts are all read
// from the type, so its entities share one set of buffers and hold none themselves.
VX5EntityPrimitiveMesh::VX5EntityPrimitiveMesh(VX5EntityPrimitiveMeshType* type) : VX5EntityMesh(type)
{
}

VX5EntityPrimitiveMeshType* VX5EntityPrimitiveMesh::GetPrimitiveType() const
{
    return static_cast<VX5EntityPrimitiveMeshType*>(GetMeshType());
}

bool VX5EntityPrimitiveMesh::BindStreams(VX5Shader* shader)
{
    VX5EntityPrimitiveMeshType* type = GetPrimitiveType();
    const uint32_t format = type->GetPrimitiveFormat();
    // A strip, such as the plane, skips this block, so a null index chunk is no failure for it.
    if (format == VX5EntityMeshType::IndexedTriangleList || format == VX5EntityMeshType::IndexedLineList)
    {
        if (type->GetIndexBuffer() == nullptr)
            return false;
        // Whether the indices took is not looked at: the draw answers for it.
        type->GetIndexBuffer()->SetIndices();
    }
    return shader != nullptr && shader->BindVertexStreams(type->GetCachedStreams(), 0);
}

bool VX5EntityPrimitiveMesh::DrawGeometry(VX5Shader*, int32_t)
{
    const VX5EntityPrimitiveMeshType* type = GetPrimitiveType();
    return DrawPrimitives(type->GetPrimitiveCount(), type->GetVertexCount(), type->GetIndexBuffer(), 0);
}
