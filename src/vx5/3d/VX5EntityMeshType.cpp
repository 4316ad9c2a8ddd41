// VX5EntityMeshType: definition, the caching steps and the upload of vertex maps into vertex streams.
#include "vx5/3d/VX5EntityMeshType.h"

#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5VertexStaging.h"
#include "vx5/3d/VX5VertexStream.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstring>

namespace
{
// Keeps the two things a mesh type must have ready before drawing: the textures of its parameters,
// tracked by one flag, and vertex streams, tracked per shader. CacheShaderResources drives both,
// textures first, and ReleaseResources undoes both. Separately, the static CacheVertexStreams
// turns vertex maps into interleaved data in a staging block, then copies that into one buffer per
// stream, keeping the buffers in a list supplied by the caller. AreStreamsReady checks such a list
// without building anything.
bool HasDevice(const VX5App* application)
{
    return application != nullptr && application->GetDisplay() != nullptr &&
           application->GetDisplay()->GetDevice() != nullptr;
}

// Writes the vertices of one stream into the staging block, element after element.
void FillStream(uint8_t* staging, const VX5VertexStream& stream, const VX5VertexMapList& maps,
                uint32_t vertexCount)
{
    // The map for each element is looked up once here instead of once per vertex. The list stays
    // parallel to the stream's elements, with null where no map feeds an element.
    std::vector<const VX5VertexMap*> elementMaps;
    for (const VX5VertexElement& element : stream.GetElements())
        elementMaps.push_back(VX5FindVertexMapForElement(maps, element));
    uint8_t* out = staging;
    for (uint32_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        for (size_t e = 0; e < elementMaps.size(); ++e)
        {
            const uint32_t floats = stream.GetElements()[e].floatCount;
            const VX5VertexMap* map = elementMaps[e];
            // Clearing first gives the unfilled floats a defined value. With a three-float element
            // and a two-dimensional map, 12 bytes are cleared, 8 are copied and the third float
            // stays zero.
            std::memset(out, 0, 4u * floats);
            // A map shorter than the first one, or narrower than the element, leaves zeros.
            if (map != nullptr && vertex < map->GetVertexCount())
            {
                const uint32_t copied = std::min(floats, map->GetDimension());
                // Map values lie packed by vertex, so vertex 5 of a two-dimensional map starts at
                // value 10. They are copied as raw 32-bit words, without conversion.
                const uint32_t* values = map->GetData().data() + static_cast<size_t>(vertex) * map->GetDimension();
                std::memcpy(out, values, 4u * copied);
            }
            // The step is the element's full width, whatever was copied, which keeps later
            // elements at their places in the vertex.
            out += 4u * floats;
        }
    }
}

bool IsReady(const VX5CachedVertexStream& record)
{
    return record.GetVertexBuffer() != nullptr && record.GetVertexBuffer()->IsCached();
}
} // namespace

VX5EntityMeshType::VX5EntityMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node == nullptr)
        return;
    if (node->FirstChild("primitiveformat") != 0)
    {
        std::string text;
        node->ReadChildString(text);
        m_primitiveFormat = ParsePrimitiveFormat(text);
    }
    // Without an application or a shader manager the parameters are not loaded, and the type is
    // still constructed with its primitive format.
    if (application != nullptr && application->GetShaderManager() != nullptr)
        application->GetShaderManager()->LoadParams(*node, m_params);
}

VX5EntityMeshType::~VX5EntityMeshType() = default;

uint32_t VX5EntityMeshType::ParsePrimitiveFormat(std::string text)
{
    // The position in this array is the returned format, so the order must match the
    // PrimitiveFormat enum. "Fan" is lowered to "fan", found at position 3 and returned as
    // TriangleFan.
    static const char* const names[] = {"indexedtrilist", "trilist", "strip", "fan", "indexedlinelist", "linelist"};
    VX5StringToLower(text);
    for (uint32_t format = 0; format < std::size(names); ++format)
    {
        if (text == names[format])
            return format;
    }
    return IndexedTriangleList;
}

VX5EntityBase* VX5EntityMeshType::CreateEntity()
{
    return new VX5EntityMesh(this);
}

bool VX5EntityMeshType::CacheResources(uint32_t)
{
    VX5_THROW(VX5Exception, "Old cacheresources function called on mesh. New shader version should be used instead.");
}

bool VX5EntityMeshType::ReleaseResources()
{
    // Both calls are virtual, so a derived type that keeps its own buffers can drop them by
    // overriding FlushVertexStreams.
    FlushVertexStreams();
    ReleaseShader();
    VX5EntityBaseType::ReleaseResources();
    return true;
}

bool VX5EntityMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

bool VX5EntityMeshType::RequestVertexStream(bool, VX5Shader* shader)
{
    // The pointer serves only as a key. A null shader is accepted but leaves no record, so
    // IsCachedForShader stays false for it.
    if (shader != nullptr)
        m_cachedShaders[shader] = true;
    return true;
}

bool VX5EntityMeshType::FlushVertexStreams()
{
    m_cachedShaders.clear();
    return true;
}

bool VX5EntityMeshType::CacheShader(bool force)
{
    // A forced call releases first, which also clears the flag. If caching then fails, the flag
    // stays false and the next call tries again.
    if (force)
        ReleaseShader();
    else if (m_shaderCached)
        return true;
    VX5App* application = GetApplication();
    if (!HasDevice(application) || application->GetShaderManager() == nullptr)
        return false;
    if (!application->GetShaderManager()->CacheParamTextures(m_params))
        return false;
    m_shaderCached = true;
    return true;
}

bool VX5EntityMeshType::ReleaseShader()
{
    m_shaderCached = false;
    VX5ShaderManager::ReleaseParamTextures(m_params);
    return true;
}

bool VX5EntityMeshType::CacheShaderResources(bool force, VX5Shader* shader)
{
    // A failure here returns before any stream is requested, so the shader is not recorded as
    // ready.
    if ((!m_shaderCached || force) && !CacheShader(force))
        return false;
    if (!RequestVertexStream(force, shader))
        return false;
    // The qualified name is essential: an unqualified call would reach this class's CacheResources
    // override, which raises.
    VX5EntityBaseType::CacheResources(0);
    return true;
}

uint32_t VX5EntityMeshType::GetTextureParamId(const std::string& name) const
{
    const auto* param = dynamic_cast<const VX5ShaderTextureParam*>(m_params.Find(name));
    return param != nullptr && param->GetTexture() != nullptr ? param->GetTexture()->GetId() : 0;
}

bool VX5EntityMeshType::CacheVertexStreams(VX5App* application,
                                           const std::vector<std::unique_ptr<VX5VertexStream>>& streams,
                                           VX5CachedVertexStreamList& cached, const VX5VertexMapList& maps,
                                           uint8_t morph, const std::string& resourceName)
{
    // Having no streams counts as success and is tested before the maps, so a shader without
    // streams does not need any vertex maps.
    if (streams.empty())
        return true;
    if (maps.empty() || maps.front() == nullptr)
        return false;
    const VX5ProfilerScope profile("VX5EntityMeshType::CacheVertexStreams", __LINE__);
    VX5Profiler::Instance().AddSectionNote(resourceName);
    if (application == nullptr || application->GetResourceManager() == nullptr)
        return false;
    const uint32_t vertexCount = maps.front()->GetVertexCount();
    for (const auto& stream : streams)
    {
        // Only zero against nonzero matters in morph, so any nonzero value selects the morph
        // streams.
        if (stream->IsMorph() != (morph != 0))
            continue;
        VX5CachedVertexStream* record = VX5FindCachedStream(cached, *stream);
        // A new record is held here until its buffer is ready. An early return or a raise then
        // destroys it, and the caller's list never receives a half-built entry.
        std::unique_ptr<VX5CachedVertexStream> fresh;
        if (record == nullptr)
        {
            fresh = std::make_unique<VX5CachedVertexStream>(*stream);
            record = fresh.get();
        }
        if (IsReady(*record))
            continue;
        // The product is taken in 64 bits because it can exceed 32: 70,000,000 vertices of 64
        // bytes need 4,480,000,000 bytes. Anything above 2,147,483,647 is refused before staging
        // memory is reserved.
        const uint64_t bytes64 = static_cast<uint64_t>(vertexCount) * stream->GetStride();
        if (bytes64 > UINT32_MAX / 2)
            return false;
        const auto bytes = static_cast<uint32_t>(bytes64);
        uint8_t* staging = VX5VertexStaging::Reserve(bytes);
        if (staging == nullptr)
            return false;
        FillStream(staging, *stream, maps, vertexCount);
        VX5VBResource* buffer = record->GetVertexBuffer();
        // A buffer that is not ready but is large enough is refilled in place; a smaller one is
        // replaced.
        if (buffer != nullptr && buffer->GetSize() < bytes)
        {
            // Dropping the record's buffer flushes it.
            record->AdoptVertexBuffer(nullptr);
            buffer = nullptr;
        }
        if (buffer == nullptr)
        {
            auto chunk = application->GetResourceManager()->CreateSharedVBChunkNoFVF(bytes, resourceName);
            buffer = chunk.Get();
            if (buffer != nullptr)
                buffer->AddRef(); // the record's own use; the holder's goes with it
            record->AdoptVertexBuffer(buffer);
        }
        void* data = nullptr;
        if (buffer != nullptr && buffer->Lock(data))
        {
            if (bytes > buffer->GetSize())
            {
                // The buffer is unlocked before raising so that it is not left locked behind the
                // exception.
                buffer->Unlock();
                VX5_THROW(VX5Exception, "Error attempting to write beyond vertex buffer size.");
            }
            std::memcpy(data, staging, bytes);
            buffer->Unlock();
        }
        // This one check covers a buffer that could not be created and one that did not become
        // cached after the attempt to fill it. Streams finished earlier in the loop stay in the
        // list, so a retry skips those still ready.
        if (!IsReady(*record))
            return false;
        if (fresh != nullptr)
            cached.push_back(std::move(fresh));
    }
    return true;
}

bool VX5EntityMeshType::AreStreamsReady(const std::vector<std::unique_ptr<VX5VertexStream>>& streams,
                                        const VX5CachedVertexStreamList& cached, uint8_t morph)
{
    for (const auto& stream : streams)
    {
        // Streams of the other kind are passed over, so the answer is also true when the selection
        // is empty.
        if (stream->IsMorph() != (morph != 0))
            continue;
        const VX5CachedVertexStream* record = VX5FindCachedStream(cached, *stream);
        if (record == nullptr || !IsReady(*record))
            return false;
    }
    return true;
}
