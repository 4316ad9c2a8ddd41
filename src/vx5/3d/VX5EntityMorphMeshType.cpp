// VX5EntityMorphMeshType: reading and checking the definition, the state lookups and the uploads.
#include "vx5/3d/VX5EntityMorphMeshType.h"

#include "vx5/3d/VX5EntityMorphMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5DefinitionLists.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

#include <cstring>

// Turns a definition node into checked key frames, index list and shared vertex maps, then uploads
// them on request for one shader. Reading runs once, from the constructor, and takes the counts
// before the lists they size; a null node leaves an empty type. RequestVertexStream fills one
// stream list per state plus the shared list and the index chunk, and FlushVertexStreams empties
// the same set, so the two must cover the same members. State lookups work by name on the order in
// which the states were read.
VX5EntityMorphMeshType::VX5EntityMorphMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
    if (node != nullptr)
        ReadDefinition(*node);
}

// Released here rather than left to the base destructor, where virtual calls no longer reach this
// class's overrides and its members are already gone.
VX5EntityMorphMeshType::~VX5EntityMorphMeshType()
{
    ReleaseResources();
}

// FirstChild leaves the node on the found child, which ReadChildInts then reads. Without the key,
// count keeps its old value, so a missing count stays at the member's 0.
bool VX5EntityMorphMeshType::ReadCount(VX5ConfigNode& node, const char* key, uint32_t& count)
{
    if (!node.FirstChild(key))
        return false;
    int32_t value = 0;
    node.ReadChildInts(&value, 1);
    if (value < 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading definition. \"%s\" is negative (%d).", key, value));
    count = static_cast<uint32_t>(value);
    return true;
}

void VX5EntityMorphMeshType::ReadDefinition(VX5ConfigNode& node)
{
    if (node.FirstChild("animlength"))
        node.ReadChildFloats(&m_animLength, 1);
    ReadCount(node, "numvertices", m_numVertices);
    // The count lookups above move the node's current child, so the walk over the states has to
    // start again from the front. Each state is given m_numVertices, which must be read by then.
    node.Rewind();
    while (node.NextChildNoCase("morphstate"))
        m_states.push_back(std::make_unique<VX5MorphState>(*node.CurrentChild(), m_numVertices));
    if (!ReadCount(node, "numfaces", m_numFaces))
        ReadCount(node, "numpolys", m_numFaces);
    VX5ReadIndexList(node, "indices", static_cast<size_t>(m_numFaces) * 3, m_indices);
    VX5MorphState::ReadVertexMaps(node, m_numVertices, m_vertexMaps);
    if (m_vertexMaps.empty())
        VX5MorphState::ReadListMap(node, "uv1", "texcoord", 6, 5, 2, m_numVertices, m_vertexMaps);
    CheckCounts();
}

// Indices are checked in any format; the face count is checked against the vertices only for the
// formats listed in the switch. With 10 vertices a strip of 8 faces needs 8 + 2 = 10 and passes,
// while 9 faces need 11 and raise; a triangle list holds 3 faces (9 vertices) but not 4.
void VX5EntityMorphMeshType::CheckCounts() const
{
    for (size_t k = 0; k < m_indices.size(); ++k)
    {
        if (m_indices[k] >= m_numVertices)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading definition. Index %zu names vertex %u of %u.", k,
                                      static_cast<uint32_t>(m_indices[k]), m_numVertices));
    }
    // The vertices an unindexed draw of numFaces primitives reads, by format.
    const uint64_t faces = m_numFaces;
    uint64_t needed = 0;
    switch (GetPrimitiveFormat())
    {
    case TriangleList:
        needed = faces * 3;
        break;
    case TriangleStrip:
    case TriangleFan:
        needed = faces > 0 ? faces + 2 : 0;
        break;
    case LineList:
        needed = faces * 2;
        break;
    default:
        return;
    }
    if (needed > m_numVertices)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error loading definition. %u faces need more than the %u vertices given.",
                                  m_numFaces, m_numVertices));
}

VX5EntityBase* VX5EntityMorphMeshType::CreateEntity()
{
    return new VX5EntityMorphMesh(this);
}

bool VX5EntityMorphMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}

// Both names are lowered as copies, so the stored names keep their case. Of states with the same
// name the first wins, and an empty name finds the first unnamed state.
uint32_t VX5EntityMorphMeshType::FindState(const std::string& name) const
{
    std::string wanted = name;
    VX5StringToLower(wanted);
    for (size_t index = 0; index < m_states.size(); ++index)
    {
        std::string own = m_states[index]->GetName();
        VX5StringToLower(own);
        if (own == wanted)
            return static_cast<uint32_t>(index);
    }
    return NoState;
}

uint32_t VX5EntityMorphMeshType::FindStateRunEnd(const std::string& name) const
{
    // From NoState the next index wraps to 0: a name no state has starts just before state 0.
    uint32_t index = FindState(name);
    // With states "walk", "", "", "run", the name "Walk" starts at 0 and ends at 2, because state
    // 3 has a name of its own.
    while (index + 1 < m_states.size() && m_states[index + 1]->GetName().empty())
        ++index;
    return index;
}

// A forced request flushes before the device and shader are checked, so it drops the old buffers
// even when it then answers false.
bool VX5EntityMorphMeshType::RequestVertexStream(bool force, VX5Shader* shader)
{
    if (force)
        FlushVertexStreams();
    VX5App* application = GetApplication();
    if (application == nullptr || application->GetDisplay() == nullptr ||
        application->GetDisplay()->GetDevice() == nullptr || shader == nullptr || !shader->SelectMethod())
        return false;
    const std::string resourceName = GetSpec().GetKey();
    // Each state keeps its own list in stream set 1, the morph streams, while the shared maps go
    // to set 0, the plain ones. This lets a mesh bind two states at once beside the same shared
    // data.
    for (const auto& state : m_states)
    {
        if (!CacheVertexStreams(application, shader->GetStreams(), state->AccessCachedStreams(),
                                state->GetVertexMaps(), 1, resourceName))
            return false;
    }
    if (!CacheVertexStreams(application, shader->GetStreams(), m_cachedStreams, m_vertexMaps, 0,
                            resourceName))
        return false;
    UploadIndices();
    return true;
}

bool VX5EntityMorphMeshType::UploadIndices()
{
    const uint64_t wanted = static_cast<uint64_t>(m_numFaces) * 3;
    if (m_indexBuffer && m_indexBuffer->GetCount() < wanted)
    {
        m_indexBuffer->Flush();
        m_indexBuffer.Reset();
    }
    // A type without indices or faces counts as done, so a mesh drawn without indices succeeds
    // with no chunk. A chunk that exists but is not cached is filled again below.
    if ((m_indexBuffer && m_indexBuffer->IsCached()) || m_indices.empty() || m_numFaces == 0)
        return true;
    if (GetApplication()->GetResourceManager() == nullptr)
        return false;
    if (!m_indexBuffer)
        m_indexBuffer = GetApplication()->GetResourceManager()->CreateSharedIBChunk(
            static_cast<uint32_t>(wanted), GetSpec().GetKey());
    void* data = nullptr;
    if (!m_indexBuffer || !m_indexBuffer->Lock(data))
        return false;
    std::memcpy(data, m_indices.data(), static_cast<size_t>(wanted) * sizeof(uint16_t));
    m_indexBuffer->Unlock();
    return true;
}

bool VX5EntityMorphMeshType::FlushVertexStreams()
{
    for (const auto& state : m_states)
        state->AccessCachedStreams().clear();
    m_cachedStreams.clear();
    if (m_indexBuffer)
    {
        m_indexBuffer->Flush();
        m_indexBuffer.Reset();
    }
    return VX5EntityMeshType::FlushVertexStreams();
}
