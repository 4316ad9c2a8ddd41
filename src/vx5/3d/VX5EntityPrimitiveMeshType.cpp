// VX5EntityPrimitiveMeshType: the definition, the plane build and the upload of the geometry.
#include "vx5/3d/VX5EntityPrimitiveMeshType.h"

#include "vx5/3d/VX5EntityPrimitiveMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5App.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

#include <cstring>
#include <memory>

// Turns a shape name and a colour into vertex maps, then into the streams and index chunk that the
// entities bind. The constructor only reads the definition; RequestVertexStream builds the
// geometry on first need, with an empty m_vertexMaps as the sign that nothing is built yet. The
// maps stay in memory, so after FlushVertexStreams the next request uploads them again without a
// rebuild.
VX5EntityPrimitiveMeshType::VX5EntityPrimitiveMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
    if (node == nullptr)
        return;
    std::string text;
    if (node->FirstChild("primitivetype") && node->ReadChildString(text))
        m_shape = ParseShape(text);
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // m_diffuse keeps its opaque black unless the colour is both present and readable.
    if (node->FirstChild("diffuseclr") && node->ReadColor(rgba))
        m_diffuse = VX5Colour(rgba[0], rgba[1], rgba[2], rgba[3]);
}

VX5EntityPrimitiveMeshType::~VX5EntityPrimitiveMeshType()
{
    ReleaseResources();
    m_vertexMaps.clear();
    m_cachedStreams.clear();
    m_indices.clear();
    if (m_indexBuffer)
        m_indexBuffer->Flush();
    m_indexBuffer.Reset();
}

VX5EntityBase* VX5EntityPrimitiveMeshType::CreateEntity()
{
    return new VX5EntityPrimitiveMesh(this);
}

bool VX5EntityPrimitiveMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}

uint32_t VX5EntityPrimitiveMeshType::ParseShape(std::string text)
{
    // text is the function's own copy, so lowering it leaves the caller's string alone.
    VX5StringToLower(text);
    if (text == "torus")
        return Torus;
    if (text == "parabola")
        return Parabola;
    if (text == "wirebox")
        return WireBox;
    return Plane;
}

// For a shape without geometry the maps stay empty and the counts 0, so each later
// RequestVertexStream comes back here.
void VX5EntityPrimitiveMeshType::BuildShape()
{
    // The torus, the parabola and the wire box have names but no geometry.
    if (m_shape == Plane)
        BuildPlane(1, 1);
}

uint32_t VX5EntityPrimitiveMeshType::BuildPlane(uint32_t cellsX, uint32_t cellsZ)
{
    // Both counts must be 1: 2 x 1 fails the first test, 2 x 2 the second.
    if (cellsX != cellsZ || cellsX != 1)
        return 1;
    SetPrimitiveFormat(TriangleStrip);
    m_vertexCount = 4;
    m_primitiveCount = 2;
    auto position = std::make_unique<VX5VertexMap>("position", 1, 3, 3, 4);
    // The corners zigzag because a strip makes triangles 0-1-2 and 1-2-3, which meet on the
    // diagonal 1-2; in order round the edge the two would overlap. The texture coordinates below
    // follow them as u = x + 0.5 and v = 0.5 - z.
    const float corners[4][3] = {{-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}};
    auto texcoord = std::make_unique<VX5VertexMap>("texcoord", 6, 5, 2, 4);
    const float uv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    auto colour = std::make_unique<VX5VertexMap>("color", 11, 10, 1, 4);
    const uint32_t argb = m_diffuse.ToARGB();
    for (uint32_t v = 0; v < 4; ++v)
    {
        for (uint32_t k = 0; k < 3; ++k)
            position->SetFloat(v, k, corners[v][k]);
        texcoord->SetFloat(v, 0, uv[v][0]);
        texcoord->SetFloat(v, 1, uv[v][1]);
        colour->AccessData()[v] = argb;
    }
    // Emptying the list first keeps a second build from adding duplicate maps; the list then owns
    // all three.
    m_vertexMaps.clear();
    m_vertexMaps.push_back(std::move(position));
    m_vertexMaps.push_back(std::move(texcoord));
    m_vertexMaps.push_back(std::move(colour));
    return 0;
}

bool VX5EntityPrimitiveMeshType::UploadIndices(const std::string& name)
{
    if (m_indices.size() < static_cast<size_t>(m_primitiveCount) * 3 || m_primitiveCount == 0)
        return false;
    // After a flush the holder still has its chunk, so only the lock and the copy are done again.
    if (!m_indexBuffer)
    {
        VX5App* application = GetApplication();
        if (application == nullptr || application->GetResourceManager() == nullptr)
            return false;
        m_indexBuffer = application->GetResourceManager()->CreateSharedIBChunk(m_primitiveCount * 3, name);
        if (!m_indexBuffer)
            return false;
    }
    void* data = nullptr;
    if (!m_indexBuffer->Lock(data))
        return false;
    // Three two-byte indices make 6 bytes a primitive, so 2 primitives copy 12 bytes; the size
    // test at the top ensures m_indices holds that many.
    std::memcpy(data, m_indices.data(), static_cast<size_t>(m_primitiveCount) * 6);
    m_indexBuffer->Unlock();
    return true;
}

bool VX5EntityPrimitiveMeshType::RequestVertexStream(bool force, VX5Shader* shader)
{
    if (force)
        FlushVertexStreams();
    if (shader == nullptr || !shader->SelectMethod())
        return false;
    if (m_vertexMaps.empty())
        BuildShape();
    const std::string name = GetSpec().GetKey();
    if (!CacheVertexStreams(GetApplication(), shader->GetStreams(), m_cachedStreams, m_vertexMaps, 0, name))
        return false;
    // A chunk too small for the current count is dropped here, so that the test below finds none
    // and uploads a new one. With 2 primitives a chunk of 5 indices goes and one of 6 stays.
    if (m_indexBuffer && m_indexBuffer->GetCount() < m_primitiveCount * 3)
    {
        m_indexBuffer->Flush();
        m_indexBuffer.Reset();
    }
    // Read only after BuildShape, because BuildPlane sets the format to a strip; read earlier, an
    // indexed format from the definition would ask for indices the plane does not have.
    const uint32_t format = GetPrimitiveFormat();
    const bool indexed = format == IndexedTriangleList || format == IndexedLineList;
    if (indexed && (!m_indexBuffer || !m_indexBuffer->IsCached()) && !UploadIndices(name))
        return false;
    return VX5EntityMeshType::RequestVertexStream(force, shader);
}

bool VX5EntityPrimitiveMeshType::FlushVertexStreams()
{
    // Only the uploaded side goes: the maps, the counts and the hold on the index chunk remain for
    // the next request.
    m_cachedStreams.clear();
    if (m_indexBuffer)
        m_indexBuffer->Flush();
    return VX5EntityMeshType::FlushVertexStreams();
}
