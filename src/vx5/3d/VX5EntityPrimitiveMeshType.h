// VX5EntityPrimitiveMeshType: the primitive mesh type: geometry made in code from a shape name, coloured
// with one diffuse colour.
#pragma once

#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/types/VX5Colour.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 The definition names the shape ("primitivetype": "plane" 0, "torus" 1, "parabola" 2, "wirebox"
 3, any case; anything else the plane) and its colour ("diffuseclr": up to four floats red,
 green, blue, alpha, missing ones 1, or a "#" colour text; opaque black without it).

 The shape is built at the first RequestVertexStream with a usable shader and kept for the type's
 life; the colour is baked in then, so a later change does not reach the geometry. Only the plane
 has geometry: a 1 x 1 square centred on the origin in the x-z plane (y up), four vertices
 ("position", "texcoord" and "color" maps) drawn as a two-triangle strip whatever
 "primitiveformat" says. The torus, parabola and wirebox are accepted names without geometry:
 their streams never upload, so they draw nothing. Uploaded buffers are flushed and made again
 (FlushVertexStreams, device resets); nothing of its own raises. The class id is "PRIM".

 Main thread only.
*/
class VX5EntityPrimitiveMeshType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("PRIM");

    enum Shape : uint32_t
    {
        Plane = 0,
        Torus = 1,
        Parabola = 2,
        WireBox = 3,
    };

    VX5EntityPrimitiveMeshType(VX5App* application, VX5ConfigNode* node);
    // Releases the resources, deletes the maps and the uploaded streams, drops the index chunk.
    ~VX5EntityPrimitiveMeshType() override;

    // A VX5EntityPrimitiveMesh of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // Builds the shape when it has none yet, uploads the vertex maps into the shader's streams
    // and, for an indexed format, the indices into a chunk; then the base step. False without a
    // shader whose method can be selected, without geometry, or when a buffer cannot be had.
    bool RequestVertexStream(bool force, VX5Shader* shader) override;
    // Deletes the uploaded streams, gives the index chunk's device object back, then the base
    // step.
    bool FlushVertexStreams() override;

    // The shape of a "primitivetype" text (table above).
    static uint32_t ParseShape(std::string text);

    uint32_t GetShape() const { return m_shape; }
    const VX5Colour& GetDiffuse() const { return m_diffuse; }
    uint32_t GetPrimitiveCount() const { return m_primitiveCount; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    const VX5VertexMapList& GetVertexMaps() const { return m_vertexMaps; }
    const VX5CachedVertexStreamList& GetCachedStreams() const { return m_cachedStreams; }
    // Null while the type has no index chunk.
    VX5SharedIBChunk* GetIndexBuffer() const { return m_indexBuffer.Get(); }

private:
    void BuildShape();
    // The plane of cellsX x cellsZ cells; only 1 x 1 is built, other counts build nothing and
    // answer 1.
    uint32_t BuildPlane(uint32_t cellsX, uint32_t cellsZ);
    // Uploads the indices for an indexed format; false when they are missing or cannot be
    // written.
    bool UploadIndices(const std::string& name);

    uint32_t m_primitiveCount = 0;
    std::vector<uint16_t> m_indices;
    VX5ResourceHolder<VX5SharedIBChunk> m_indexBuffer;
    uint32_t m_vertexCount = 0;
    VX5VertexMapList m_vertexMaps;
    VX5CachedVertexStreamList m_cachedStreams;
    uint32_t m_shape = Plane;
    VX5Colour m_diffuse{0.0f, 0.0f, 0.0f, 1.0f};
};
