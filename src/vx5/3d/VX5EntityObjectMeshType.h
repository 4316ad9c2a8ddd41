// VX5EntityObjectMeshType: the object mesh type: an indexed triangle mesh loaded from its definition,
// with its vertex maps, 16-bit indices, shadow faces and layers, uploaded per shader, with its bounds
// and its definition written back.
#pragma once

#include "vx5/3d/VX5CachedVertexStream.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5ObjectMeshLayer.h"
#include "vx5/3d/VX5VertexMap.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedIBChunk.h"

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

/*
 The definition gives, after the mesh type's keys: "numfaces" (else "numpolys"), the face count,
 shadow faces included; "indices", three 16-bit vertex indices a face; "numvertices";
 "numshadowpolys", the last faces of the list, drawn only by passes with the shadow-polys flag;
 "layer" (repeatable), six integers: first index, face count, first shadow index, shadow face
 count and two carried values; "vertexmap" (repeatable), kept when it has data for exactly the
 vertex count. Without a kept map the older keys "vertices", "normals" and "uv1" make the
 position, normal and texture-coordinate maps.

 Outside data is checked as it is read: a face, vertex or shadow count out of range, an index
 list or older vertex list shorter than the counts need, an index at or past the vertex count
 and a layer whose runs leave the index array raise VX5Exception, so no later step reads past
 what the type holds or uploads values the definition never gave.

 Streams and indices are uploaded at the first CacheShaderResources with each new shader (the
 indices into a chunk of a shared index buffer) and dropped by ReleaseResources; the host copies
 and the bounds caches stay. Main thread only.
*/
class VX5EntityObjectMeshType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("OBJM");
    // 16-bit indices reach this many vertices.
    static constexpr uint32_t MaxVertices = 65536;

    using Bounds = std::array<float, 6>;

    VX5EntityObjectMeshType(VX5App* application, VX5ConfigNode* node);
    // Releases the resources.
    ~VX5EntityObjectMeshType() override;

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    // Uploads the vertex streams of the shader's method and the indices, then the base step.
    // False without a device, for a null shader or one without a method, when a stream cannot be
    // cached, without indices, or when the index chunk cannot be had or locked.
    bool RequestVertexStream(bool force, VX5Shader* shader) override;
    // Drops the index chunk and every cached stream record, then the base step.
    bool FlushVertexStreams() override;

    // Bounds of the positions (id 1 or the position usage) as minimum x, maximum x, minimum y,
    // maximum y, minimum z, maximum z; the inverted box (minimum 3.4028235e38, maximum its
    // negation) without positions. With cache the answer is kept and answered from then on. 1,
    // or 0 for a null bounds.
    virtual uint32_t GetBounds(float* bounds, bool cache);
    // The union of the layers' bounds (each cached), the inverted box when first > last. Raises
    // as GetLayerBounds for a layer past the last.
    virtual uint32_t GetLayerRangeBounds(uint32_t first, uint32_t last, float* bounds);
    // Bounds of the vertices the layer's normal faces name; layer 0 of a type without layers is
    // the whole mesh. Raises "Cannot calculate bounds for undefined layer. (%d, %s, %s)" and
    // "Indices must be cached to calculate layer bounds. (%s %s)".
    virtual uint32_t GetLayerBounds(uint32_t layer, float* bounds, bool cache);

    // Writes the type as an "objectmesh" definition that reads back equal (the shadow face count
    // included); an empty name writes the type's own type name.
    void WriteDefinition(std::ostream& out, const std::string& typeName) const;
    // Replaces the geometry of a type made in code (no shadow faces), checked as a definition
    // read is; what was cached for it is released first.
    void SetGeometry(uint32_t vertexCount, std::vector<uint16_t> indices, std::vector<VX5ObjectMeshLayer> layers,
                     VX5VertexMapList vertexMaps);

    uint32_t GetVertexCount() const { return m_vertexCount; }
    uint32_t GetFaceCount() const { return m_faceCount; }
    uint32_t GetShadowFaceCount() const { return m_shadowFaceCount; }
    // Three a face; empty when the definition has none.
    const std::vector<uint16_t>& GetIndices() const { return m_indices; }
    const std::vector<VX5ObjectMeshLayer>& GetLayers() const { return m_layers; }
    const VX5VertexMapList& GetVertexMaps() const { return m_vertexMaps; }
    const VX5CachedVertexStreamList& GetCachedStreams() const { return m_cachedStreams; }
    VX5SharedIBChunk* GetIndexBuffer() const { return m_indexBuffer.Get(); }
    // The kept position map (id 1) with data for exactly the vertex count, or null.
    const VX5VertexMap* GetPositionMap() const;

private:
    void ReadDefinition(VX5ConfigNode& node);
    void ReadOlderVertexLists(VX5ConfigNode& node);
    // Raises when a count, index or layer read does not fit what the type holds.
    void CheckDefinition() const;
    bool UploadIndices();
    // Widens bounds by the first three components of every position of the listed vertices (all
    // of them when vertices is null).
    void WidenByPositions(Bounds& bounds, const uint16_t* vertices, size_t count) const;
    std::string ResourceName() const;

    uint32_t m_vertexCount = 0;
    uint32_t m_shadowFaceCount = 0;
    uint32_t m_faceCount = 0;
    std::vector<uint16_t> m_indices;
    VX5ResourceHolder<VX5SharedIBChunk> m_indexBuffer;
    std::vector<VX5ObjectMeshLayer> m_layers;
    VX5VertexMapList m_vertexMaps;
    VX5CachedVertexStreamList m_cachedStreams;
    std::unique_ptr<Bounds> m_bounds;
};
