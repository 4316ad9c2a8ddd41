// VX5EntityObjectMesh: one placed object mesh: draws a range of its type's layers, answers its bounds and
// tests rays against its triangles.
#pragma once

#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

class VX5EntityObjectMeshType;

/*
 The layer range (first to last, inclusive) is set by the owner; at creation it is every layer.
 Drawing every layer (or a type without layers) draws all faces from index 0, the shadow faces
 only in passes with the shadow-polys flag; a part of the range draws the summed normal faces of
 its layers from the first layer's first index, then their summed shadow faces likewise, so the
 definitions keep the faces of consecutive layers back to back. A range that leaves the layers
 or runs past the indices draws nothing.

 The type must be cached for the shader first (CacheShaderResources). Main thread only.
*/
class VX5EntityObjectMesh : public VX5EntityMesh
{
public:
    explicit VX5EntityObjectMesh(VX5EntityObjectMeshType* type);

    VX5EntityObjectMeshType* GetObjectType() const;

    // The type's bounds.
    bool GetBounds(float* bounds, bool cache) override;
    // The serial number of the vertex buffer of the type's first cached stream when it is ready;
    // else 0.
    uint32_t GetBufferId() const override;
    // Binds the index chunk (for the indexed formats) and the shader's plain streams.
    bool BindStreams(VX5Shader* shader) override;
    // Draws the layer range (see the class comment) for the pass.
    bool DrawGeometry(VX5Shader* shader, int32_t pass) override;
    using VX5EntityMesh::HitTest;
    // Whether the line through origin along direction (world space) crosses a triangle of the
    // mesh, shadow faces included; false without positions or indices and for a world matrix
    // without an inverse.
    virtual bool HitTest(const VX5Vector3D& origin, const VX5Vector3D& direction);
    virtual uint32_t GetLayerRangeBounds(uint32_t first, uint32_t last, float* bounds);
    virtual uint32_t GetLayerBounds(uint32_t layer, float* bounds, bool cache);

    uint32_t GetFirstLayer() const { return m_firstLayer; }
    uint32_t GetLastLayer() const { return m_lastLayer; }
    void SetLayerRange(uint32_t first, uint32_t last)
    {
        m_firstLayer = first;
        m_lastLayer = last;
    }

private:
    uint32_t m_firstLayer = 0;
    uint32_t m_lastLayer;
};
