// VX5EntityLoftMesh: the path, the build and upload of the geometry, and its draw.
#include "vx5/3d/VX5EntityLoftMesh.h"

#include "vx5/2d/VX5PathSegment3D.h"
#include "vx5/3d/VX5EntityLoftMeshType.h"
#include "vx5/3d/VX5LoftBuilder.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"

#include <cstring>

VX5EntityLoftMesh::VX5EntityLoftMesh(VX5EntityLoftMeshType* type) : VX5EntityMesh(type)
{
}

VX5EntityLoftMesh::~VX5EntityLoftMesh()
{
    ReleaseGeometry();
}

VX5EntityLoftMeshType* VX5EntityLoftMesh::GetLoftType() const
{
    // The cast holds because the constructor accepts only a loft type.
    return static_cast<VX5EntityLoftMeshType*>(GetType());
}

void VX5EntityLoftMesh::AddPathSegment(std::unique_ptr<VX5PathSegment3D> segment)
{
    if (segment == nullptr)
        return;
    // The first segment becomes the head that owns the chain; later ones are handed to it.
    if (m_path == nullptr)
        m_path = std::move(segment);
    else
        m_path->Append(std::move(segment));
    m_dirty = true;
}

void VX5EntityLoftMesh::SetRange(float start, float end)
{
    // Only a real change marks the geometry dirty, so setting the same range every frame costs no
    // rebuild.
    if (start != m_start || end != m_end)
        m_dirty = true;
    m_start = start;
    m_end = end;
}

void VX5EntityLoftMesh::SetFullRange()
{
    // The length is read now: segments appended later are not covered until this is called again.
    SetRange(0.0f, GetPathLength());
}

float VX5EntityLoftMesh::GetPathLength() const
{
    return m_path != nullptr ? m_path->GetChainLength() : 0.0f;
}

bool VX5EntityLoftMesh::ReleaseGeometry()
{
    // The chunk object is kept, as are the indices and vertex maps in memory, so a later
    // CacheGeometry can upload again without a new sweep.
    if (m_indexBuffer)
        m_indexBuffer->Flush();
    m_cachedStreams.clear();
    return true;
}

bool VX5EntityLoftMesh::LoftMesh()
{
    // The old uploads go first, since UploadIndices takes a chunk that is still cached as up to
    // date.
    ReleaseGeometry();
    m_indices.clear();
    m_vertexMaps.clear();
    m_vertexCount = 0;
    m_triangleCount = 0;
    m_shadowTriangleCount = 0;
    const VX5EntityLoftMeshType* type = GetLoftType();
    // CacheGeometry has already checked that a profile and a path exist; this method relies on it.
    VX5LoftBuilder builder(*type->GetProfiles().front(), type->IsOpen(), type->GetTextureLength());
    // On failure the counts stay 0 and the dirty flag stays set, so the next CacheGeometry tries
    // again.
    if (!builder.Build(*m_path, m_start, m_end))
        return false;
    m_vertexCount = builder.GetVertexCount();
    m_triangleCount = builder.GetTriangleCount();
    m_shadowTriangleCount = builder.GetShadowTriangleCount();
    // The arrays are moved out of the builder, which is discarded afterwards; the counts were read
    // before that.
    m_vertexMaps = std::move(builder.AccessMaps());
    m_indices = std::move(builder.AccessIndices());
    m_dirty = false;
    return true;
}

bool VX5EntityLoftMesh::CacheGeometry(bool force, VX5Shader* shader)
{
    VX5EntityLoftMeshType* type = GetLoftType();
    VX5App* application = type->GetApplication();
    if (GetDevice() == nullptr || application->GetResourceManager() == nullptr || type->GetProfiles().empty() ||
        type->GetNumVertices() == 0 || m_path == nullptr)
        return false;
    // Force alone drops the uploads and fills them again from the stored arrays; the sweep below
    // runs only when dirty.
    if (force || m_dirty)
        ReleaseGeometry();
    // The method is selected before the shader's streams are read below.
    if (shader == nullptr || !shader->SelectMethod())
        return false;
    if (m_dirty && !LoftMesh())
        return false;
    const std::string name = GetType()->GetSpec().GetKey();
    if (!VX5EntityMeshType::CacheVertexStreams(application, shader->GetStreams(), m_cachedStreams, m_vertexMaps, 0,
                                               name))
        return false;
    return UploadIndices();
}

bool VX5EntityLoftMesh::UploadIndices()
{
    const uint32_t count = m_triangleCount * 3;
    // A chunk is reused while it is large enough. One of 300 indices serves up to 100 triangles;
    // 120 triangles need 360, so it is let go and a new one is made.
    if (m_indexBuffer && m_indexBuffer->GetCount() < count)
    {
        m_indexBuffer->Flush();
        m_indexBuffer.Reset();
    }
    // A cached chunk already holds the current indices, because each rebuild flushes it first.
    if (m_indexBuffer && m_indexBuffer->IsCached())
        return true;
    if (!m_indexBuffer)
    {
        if (m_indices.empty() || m_triangleCount == 0)
            return false;
        m_indexBuffer = GetType()->GetApplication()->GetResourceManager()->CreateSharedIBChunk(
            count, GetType()->GetSpec().GetKey());
    }
    void* data = nullptr;
    if (!m_indexBuffer || !m_indexBuffer->Lock(data))
        return false;
    // Indices are 16 bits wide, so 120 triangles copy 360 indices, or 720 bytes. The stored list
    // must hold at least count entries.
    std::memcpy(data, m_indices.data(), static_cast<size_t>(count) * sizeof(uint16_t));
    m_indexBuffer->Unlock();
    return true;
}

bool VX5EntityLoftMesh::BindStreams(VX5Shader* shader)
{
    const uint32_t format = GetMeshType()->GetPrimitiveFormat();
    // Formats without indices skip the chunk and need only the streams.
    if (format == VX5EntityMeshType::IndexedTriangleList || format == VX5EntityMeshType::IndexedLineList)
    {
        if (!m_indexBuffer)
            return false;
        m_indexBuffer->SetIndices();
    }
    return shader != nullptr && shader->BindVertexStreams(m_cachedStreams, 0);
}

bool VX5EntityLoftMesh::DrawGeometry(VX5Shader* shader, int32_t pass)
{
    // A negative pass or a missing shader selects no pass, and the shadow bands are then left out.
    const VX5ShaderPass* selected = shader != nullptr && pass >= 0 ? shader->GetPass(static_cast<size_t>(pass)) : nullptr;
    const bool shadows = selected != nullptr && (selected->GetFlags() & VX5ShaderPass::FlagShadowPolys) != 0;
    // Leaving them out just shortens the count, which relies on the shadow triangles being last in
    // the index list: with 120 triangles, 20 of them shadow, the first 100 are drawn.
    const uint32_t triangles = shadows ? m_triangleCount : m_triangleCount - m_shadowTriangleCount;
    return DrawPrimitives(triangles, m_vertexCount, m_indexBuffer.Get(), 0);
}
