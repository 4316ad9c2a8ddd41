// VX5EntityPrimitiveMesh: one placed primitive mesh: it binds and draws its type's geometry.
#pragma once

#include "vx5/3d/VX5EntityMesh.h"

class VX5EntityPrimitiveMeshType;

// Draws through the mesh base's sequence (Draw): the type's uploaded streams, and for an indexed
// format its index chunk, then the type's primitives in each pass. The type must be cached for
// the shader first (CacheShaderResources); before that nothing draws. Main thread only.
class VX5EntityPrimitiveMesh : public VX5EntityMesh
{
public:
    explicit VX5EntityPrimitiveMesh(VX5EntityPrimitiveMeshType* type);

    VX5EntityPrimitiveMeshType* GetPrimitiveType() const;

    // For an indexed format the type's index chunk must exist and is made current; then the
    // type's streams are bound. False when either is not to be had.
    bool BindStreams(VX5Shader* shader) override;
    // The type's primitives, from its index chunk for an indexed format.
    bool DrawGeometry(VX5Shader* shader, int32_t pass) override;
};
