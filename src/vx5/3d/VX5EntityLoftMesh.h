// VX5EntityLoftMesh: one loft: its own path and covered range, and the geometry swept along them.
#pragma once

#include "vx5/3d/VX5CachedVertexStream.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5VertexMap.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedIBChunk.h"

#include <cstdint>
#include <memory>
#include <vector>

class VX5EntityLoftMeshType;
class VX5PathSegment3D;

/*
 The owner (a city's walls, say) appends segments to the path (AddPathSegment) and sets the range
 of path distance the loft covers (SetRange, SetFullRange); both mark the geometry dirty. Each
 frame the owner calls the type's CacheShaderResources, then CacheGeometry, then Draw (of the
 mesh base) with the same shader: CacheGeometry sweeps the type's first profile along the range
 when dirty (VX5LoftBuilder), uploads the vertex maps into the shader's streams (chunks of the
 shared vertex pools) and the indices into a chunk of the shared index pool, and afterwards only
 uploads again what a release or a device reset let go.

 Draw takes the triangles without the shadow bands, or all of them in passes that ask for shadow
 polygons ("rendershadowpolys"). The mesh owns its path, maps, indices and chunks. Main thread
 only.
*/
class VX5EntityLoftMesh : public VX5EntityMesh
{
public:
    explicit VX5EntityLoftMesh(VX5EntityLoftMeshType* type);
    ~VX5EntityLoftMesh() override;

    VX5EntityLoftMeshType* GetLoftType() const;

    // Makes the index chunk current when the format is indexed (false without one), then binds
    // the cached streams.
    bool BindStreams(VX5Shader* shader) override;
    bool DrawGeometry(VX5Shader* shader, int32_t pass) override;
    // Builds (when dirty or forced) and uploads the geometry for the shader. False without a
    // device, a profile, points or a path, with a shader without a usable method, when no ring
    // could be made or a buffer cannot be had or locked; a failed build stays dirty.
    virtual bool CacheGeometry(bool force, VX5Shader* shader);
    // Lets the index chunk's device object go and deletes the cached streams; true.
    virtual bool ReleaseGeometry();

    // Takes the segment to the end of the path.
    void AddPathSegment(std::unique_ptr<VX5PathSegment3D> segment);
    void SetRange(float start, float end);
    void SetFullRange();
    float GetPathLength() const;
    const VX5PathSegment3D* GetPath() const { return m_path.get(); }
    bool HasPath() const { return m_path != nullptr; }
    bool IsDirty() const { return m_dirty; }
    void SetDirty() { m_dirty = true; }

    float GetStart() const { return m_start; }
    float GetEnd() const { return m_end; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    uint32_t GetTriangleCount() const { return m_triangleCount; }
    uint32_t GetShadowTriangleCount() const { return m_shadowTriangleCount; }
    const std::vector<uint16_t>& GetIndices() const { return m_indices; }
    const VX5VertexMapList& GetVertexMaps() const { return m_vertexMaps; }
    const VX5CachedVertexStreamList& GetCachedStreams() const { return m_cachedStreams; }
    VX5SharedIBChunk* GetIndexBuffer() const { return m_indexBuffer.Get(); }

private:
    bool LoftMesh();
    bool UploadIndices();

    uint32_t m_vertexCount = 0;
    uint32_t m_triangleCount = 0;
    uint32_t m_shadowTriangleCount = 0;
    std::vector<uint16_t> m_indices;
    VX5ResourceHolder<VX5SharedIBChunk> m_indexBuffer;
    VX5VertexMapList m_vertexMaps;
    VX5CachedVertexStreamList m_cachedStreams;
    std::unique_ptr<VX5PathSegment3D> m_path;
    float m_start = 0.0f;
    float m_end = 0.0f;
    bool m_dirty = false;
};
