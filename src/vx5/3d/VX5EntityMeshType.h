// VX5EntityMeshType: the base of every mesh type: its primitive format, its shader parameters, the shaders
// its vertex streams are ready for, and the upload of vertex maps into a shader's vertex streams.
#pragma once

#include "vx5/3d/VX5CachedVertexStream.h"
#include "vx5/3d/VX5ShaderParamList.h"
#include "vx5/3d/VX5VertexMap.h"
#include "vx5/Entities/VX5EntityBaseType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VX5Shader;
class VX5VertexStream;

/*
 What all meshes of one definition share. The definition gives the primitive format
 ("primitiveformat": "indexedtrilist" 0, "trilist" 1, "strip" 2, "fan" 3, "indexedlinelist" 4,
 "linelist" 5, any case; anything else 0) and the type's shader parameters ("floatparam",
 "vectorparam", "matrixparam", "textureparam"), which the type owns.

 Drawing code calls CacheShaderResources before it draws meshes of the type with a shader: it
 caches the textures of the parameters once (CacheShader) and makes the vertex streams ready
 for that shader (RequestVertexStream, which derived types extend with their own buffers; here it
 only records the shader). ReleaseResources brings the type back to nothing cached; the next
 CacheShaderResources builds everything again. The older caching entry CacheResources raises.

 Main thread only.
*/
class VX5EntityMeshType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("MESH");

    enum PrimitiveFormat : uint32_t
    {
        IndexedTriangleList = 0,
        TriangleList = 1,
        TriangleStrip = 2,
        TriangleFan = 3,
        IndexedLineList = 4,
        LineList = 5,
    };

    VX5EntityMeshType(VX5App* application, VX5ConfigNode* node);
    ~VX5EntityMeshType() override;

    // A plain VX5EntityMesh of this type, which never draws.
    VX5EntityBase* CreateEntity() override;
    // Raises "Old cacheresources function called on mesh. New shader version should be used
    // instead.": meshes cache per shader.
    bool CacheResources(uint32_t argument) override;
    // Flushes the vertex streams, releases the textures and clears the cached flags; true.
    bool ReleaseResources() override;
    bool IsKindOf(uint32_t classId) const override;

    // Makes the vertex streams ready for the shader; here records a non-null shader. True.
    virtual bool RequestVertexStream(bool force, VX5Shader* shader);
    // Forgets every shader the streams were ready for; true.
    virtual bool FlushVertexStreams();
    // Caches the textures of the parameters (once, or again with force); false without a
    // display device or when a texture cannot be had.
    virtual bool CacheShader(bool force);
    // Clears the shader-cached flag and drops the textures of the texture parameters; true.
    virtual bool ReleaseShader();
    // CacheShader when needed (or forced), then RequestVertexStream, then the cached flag; true
    // when the textures and the streams for the shader are ready.
    virtual bool CacheShaderResources(bool force, VX5Shader* shader);

    // The resource id of the texture held by the texture parameter of that name; 0 when there is
    // no such parameter or it holds no texture.
    uint32_t GetTextureParamId(const std::string& name) const;

    /*
     Uploads the vertex maps into one vertex buffer per shader stream whose morph flag equals
     morph (0 plain, 1 morph), reusing the cached record of the same key and skipping records
     whose buffer is ready; new records are appended to cached. Every element is filled from the
     map that feeds it, values beyond the map's dimension or vertex count as zeros, an element
     without a map with zeros; the vertex count is the first map's. True when every selected
     stream has a ready buffer: at once without shader streams, false without vertex maps.
     Raises "Error attempting to write beyond vertex buffer size." when a locked buffer is
     smaller than the stream.
    */
    static bool CacheVertexStreams(VX5App* application,
                                   const std::vector<std::unique_ptr<VX5VertexStream>>& streams,
                                   VX5CachedVertexStreamList& cached, const VX5VertexMapList& maps,
                                   uint8_t morph, const std::string& resourceName);
    // Whether every shader stream of the morph selection has a cached record with a ready buffer.
    static bool AreStreamsReady(const std::vector<std::unique_ptr<VX5VertexStream>>& streams,
                                const VX5CachedVertexStreamList& cached, uint8_t morph);

    uint32_t GetPrimitiveFormat() const { return m_primitiveFormat; }
    VX5ShaderParamList& GetParams() { return m_params; }
    bool IsShaderCached() const { return m_shaderCached; }
    // Whether the streams were made ready for the shader since the last flush.
    bool IsCachedForShader(VX5Shader* shader) const { return m_cachedShaders.count(shader) != 0; }

    // The format of a "primitiveformat" text (table above).
    static uint32_t ParsePrimitiveFormat(std::string text);

protected:
    // For types whose geometry decides how it is drawn, whatever the definition says.
    void SetPrimitiveFormat(uint32_t format) { m_primitiveFormat = format; }

private:
    std::map<VX5Shader*, bool> m_cachedShaders;
    bool m_shaderCached = false;
    VX5ShaderParamList m_params;
    uint32_t m_primitiveFormat = IndexedTriangleList;
};
