// VX5EntityObjectMeshType: the definition and its checks, the upload of streams and indices, the bounds
// and the definition written back.
#include "vx5/3d/VX5EntityObjectMeshType.h"

#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5RenderStateNames.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5DefinitionLists.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5ValueKinds.h"

#include "platform/PlatformGraphicsDevice.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
constexpr float Largest = std::numeric_limits<float>::max();
// GetPositionMap searches by this id alone, while the bounds also accept a map with the position
// usage.
constexpr uint32_t PositionId = 1;
constexpr uint32_t ColourUsage = static_cast<uint32_t>(PlatformDeclUsage::Colour);
constexpr uint32_t PositionUsage = static_cast<uint32_t>(PlatformDeclUsage::Position);
// Layers count faces in signed words: three indices a face must fit one.
constexpr int32_t MaxFaces = std::numeric_limits<int32_t>::max() / 3;

// The pairs are minimum then maximum for x, y and z, each set the wrong way round so that the
// first value replaces both: a first x of 5 gives min(Largest, 5) = 5 and max(-Largest, 5) = 5. A
// box that met no point stays inverted.
VX5EntityObjectMeshType::Bounds InvertedBox()
{
    return {Largest, -Largest, Largest, -Largest, Largest, -Largest};
}

// Grows bounds to hold other as well. An inverted box as other changes nothing, so layers without
// points do not disturb the union.
void Widen(VX5EntityObjectMeshType::Bounds& bounds, const float* other)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        bounds[2 * axis] = std::min(bounds[2 * axis], other[2 * axis]);
        bounds[2 * axis + 1] = std::max(bounds[2 * axis + 1], other[2 * axis + 1]);
    }
}

// One signed integer of the current child; a count below 0 raises.
uint32_t ReadCount(VX5ConfigNode& node, const char* key, int32_t limit)
{
    int32_t value = 0;
    node.ReadChildInts(&value, 1);
    // For faces the limit is 2147483647 / 3 = 715827882, whose triple, 2147483646, still fits a
    // signed 32-bit word. The message prints the value as it was read, sign included.
    if (value < 0 || value > limit)
        VX5_THROW(VX5Exception, VX5FormatString("Object mesh definition has a bad count: %s %d.", key, value));
    return static_cast<uint32_t>(value);
}

struct OlderList
{
    const char* key;
    const char* name;
    uint32_t id;
    PlatformDeclUsage usage;
    uint32_t dimension;
};
// Tried in this order, so the maps that are found are also stored in it.
constexpr OlderList OlderLists[] = {
    {"vertices", "position", 1, PlatformDeclUsage::Position, 3},
    {"normals", "normal", 4, PlatformDeclUsage::Normal, 3},
    {"uv1", "texcoord", 6, PlatformDeclUsage::TexCoord, 2},
};

// The map of one older list of count vertices, which must hold them all; null without the list.
std::unique_ptr<VX5VertexMap> ReadOlderList(VX5ConfigNode& node, const OlderList& list, uint32_t count)
{
    std::vector<float> values;
    if (!VX5ReadFloatList(node, list.key, static_cast<size_t>(count) * list.dimension, values))
        return nullptr;
    auto map = std::make_unique<VX5VertexMap>(list.name, list.id, static_cast<uint32_t>(list.usage), list.dimension,
                                              count);
    // Vertex maps hold 32-bit words for floats and packed colours alike, so the float's bits are
    // stored unchanged; a numeric conversion would lose the fraction.
    for (size_t k = 0; k < values.size(); ++k)
        map->AccessData()[k] = std::bit_cast<uint32_t>(values[k]);
    return map;
}

// Covers the resource manager too, which UploadIndices then uses without a test of its own.
bool HasDevice(const VX5App* application)
{
    return application != nullptr && application->GetDisplay() != nullptr &&
           application->GetDisplay()->GetDevice() != nullptr && application->GetResourceManager() != nullptr;
}

void WriteBase64(std::ostream& out, const void* bytes, size_t count)
{
    out << VX5Base64Encode(static_cast<const uint8_t*>(bytes), count);
}
} // namespace

// A null node leaves the mesh empty, ready for SetGeometry.
VX5EntityObjectMeshType::VX5EntityObjectMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
    if (node != nullptr)
        ReadDefinition(*node);
}

// Runs while this class's members and overrides still exist; by the time the base destructor runs,
// the index chunk holder and the stream list are gone.
VX5EntityObjectMeshType::~VX5EntityObjectMeshType()
{
    ReleaseResources();
}

// The order matters: the face count sizes the index list, and the vertex count decides which maps
// are kept and how long the older lists must be. The checks come last because they compare all of
// these with each other.
void VX5EntityObjectMeshType::ReadDefinition(VX5ConfigNode& node)
{
    if (node.FirstChild("numfaces"))
        m_faceCount = ReadCount(node, "numfaces", MaxFaces);
    else if (node.FirstChild("numpolys"))
        m_faceCount = ReadCount(node, "numpolys", MaxFaces);
    // Shorts are read as their bits: 16-bit indices above 32767 come back whole.
    VX5ReadIndexList(node, "indices", static_cast<size_t>(m_faceCount) * 3, m_indices);
    if (node.FirstChild("numvertices"))
        m_vertexCount = ReadCount(node, "numvertices", std::numeric_limits<int32_t>::max());
    if (node.FirstChild("numshadowpolys"))
        m_shadowFaceCount = ReadCount(node, "numshadowpolys", MaxFaces);

    // The lookups by key moved the current child, so each walk over repeated children starts from
    // the front again.
    node.Rewind();
    while (node.NextChild("layer"))
    {
        VX5ObjectMeshLayer layer;
        node.Scan("%d %d %d %d %d %d", &layer.firstIndex, &layer.faceCount, &layer.firstShadowIndex,
                  &layer.shadowFaceCount, &layer.extra[0], &layer.extra[1]);
        m_layers.push_back(std::move(layer));
    }
    node.Rewind();
    while (node.NextChild("vertexmap"))
    {
        auto map = std::make_unique<VX5VertexMap>(node);
        // A map made for another number of vertices is dropped without an error. If none is left,
        // the older lists are tried instead.
        if (map->HasVertexCount(m_vertexCount))
            m_vertexMaps.push_back(std::move(map));
    }
    if (m_vertexMaps.empty())
        ReadOlderVertexLists(node);
    CheckDefinition();
}

// Replaces the whole mesh and puts it through the same checks as a loaded one. The face count
// comes from the indices, rounded down: 7 indices give 2 faces, and only 6 are uploaded. No face
// counts as a shadow face afterwards.
void VX5EntityObjectMeshType::SetGeometry(uint32_t vertexCount, std::vector<uint16_t> indices,
                                          std::vector<VX5ObjectMeshLayer> layers, VX5VertexMapList vertexMaps)
{
    // Uploaded buffers must go first: a chunk that is still cached and large enough would be taken
    // as current by UploadIndices and keep the old indices.
    ReleaseResources();
    m_vertexCount = vertexCount;
    m_faceCount = static_cast<uint32_t>(indices.size() / 3);
    m_shadowFaceCount = 0;
    m_indices = std::move(indices);
    m_layers = std::move(layers);
    m_vertexMaps = std::move(vertexMaps);
    // The cached box belongs to the old positions, and GetBounds would go on answering it.
    m_bounds.reset();
    CheckDefinition();
}

void VX5EntityObjectMeshType::ReadOlderVertexLists(VX5ConfigNode& node)
{
    for (const OlderList& list : OlderLists)
    {
        if (auto map = ReadOlderList(node, list, m_vertexCount))
            m_vertexMaps.push_back(std::move(map));
    }
}

// Raises on the first violation. The draw, the bounds and the ray test rely on these checks and
// index without repeating them.
void VX5EntityObjectMeshType::CheckDefinition() const
{
    if (m_shadowFaceCount > m_faceCount)
        VX5_THROW(VX5Exception, VX5FormatString("Object mesh definition has a bad count: numshadowpolys %d.",
                                                static_cast<int32_t>(m_shadowFaceCount)));
    for (size_t k = 0; k < m_indices.size(); ++k)
    {
        if (m_indices[k] >= m_vertexCount)
            VX5_THROW(VX5Exception, VX5FormatString("Object mesh index out of range: %u at position %u (vertices %u).",
                                                    m_indices[k], static_cast<uint32_t>(k), m_vertexCount));
    }
    const int64_t indexCount = static_cast<int64_t>(m_faceCount) * 3;
    // The sum is made in 64 bits, since first plus three times faces can pass the signed 32-bit
    // range. With 4 faces there are 12 indices: a layer at 6 with 2 faces ends at 12 and fits, one
    // with 3 faces ends at 15 and raises.
    const auto inside = [&](int32_t first, int32_t faces) {
        return first >= 0 && faces >= 0 && first + static_cast<int64_t>(faces) * 3 <= indexCount;
    };
    for (size_t k = 0; k < m_layers.size(); ++k)
    {
        const VX5ObjectMeshLayer& layer = m_layers[k];
        if (!inside(layer.firstIndex, layer.faceCount) || !inside(layer.firstShadowIndex, layer.shadowFaceCount))
            VX5_THROW(VX5Exception,
                      VX5FormatString("Object mesh layer %u runs past the indices.", static_cast<uint32_t>(k)));
    }
}

VX5EntityBase* VX5EntityObjectMeshType::CreateEntity()
{
    return new VX5EntityObjectMesh(this);
}

bool VX5EntityObjectMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}

std::string VX5EntityObjectMeshType::ResourceName() const
{
    return GetSpec().GetKey();
}

// SelectMethod must succeed before the shader's streams are used. A type already cached for the
// shader returns early; otherwise vertex streams, indices and the base step follow, and the first
// failure ends the request. Streams cached before a failure stay in the list.
bool VX5EntityObjectMeshType::RequestVertexStream(bool force, VX5Shader* shader)
{
    if (force)
        FlushVertexStreams();
    if (!HasDevice(GetApplication()) || shader == nullptr || !shader->SelectMethod())
        return false;
    if (IsCachedForShader(shader))
        return true;
    if (!CacheVertexStreams(GetApplication(), shader->GetStreams(), m_cachedStreams, m_vertexMaps, 0,
                            ResourceName()))
        return false;
    if (!UploadIndices())
        return false;
    return VX5EntityMeshType::RequestVertexStream(force, shader);
}

bool VX5EntityObjectMeshType::UploadIndices()
{
    const uint32_t indexCount = m_faceCount * 3;
    // A chunk too small for the present indices cannot be refilled, so it is let go and a larger
    // one is made below. A larger chunk is kept.
    if (m_indexBuffer && m_indexBuffer->GetCount() < indexCount)
        m_indexBuffer.Reset();
    if (m_indexBuffer && m_indexBuffer->IsCached())
        return true;
    // Without indices there is nothing to fill and the answer is false, which makes
    // RequestVertexStream fail as well.
    if (m_indices.empty() || m_faceCount == 0)
        return false;
    if (!m_indexBuffer)
        m_indexBuffer = GetApplication()->GetResourceManager()->CreateSharedIBChunk(indexCount, ResourceName());
    void* data = nullptr;
    if (!m_indexBuffer || !m_indexBuffer->Lock(data))
        return false;
    // Copies exactly three indices a face; m_indices must hold at least that many.
    std::memcpy(data, m_indices.data(), static_cast<size_t>(indexCount) * sizeof(uint16_t));
    m_indexBuffer->Unlock();
    return true;
}

// Drops what RequestVertexStream built and leaves the definition data alone, so a later request
// can upload it again.
bool VX5EntityObjectMeshType::FlushVertexStreams()
{
    if (m_indexBuffer)
    {
        m_indexBuffer->Flush();
        m_indexBuffer.Reset();
    }
    m_cachedStreams.clear();
    return VX5EntityMeshType::FlushVertexStreams();
}

// The vertex count is tested again here because SetGeometry stores its maps without filtering
// them.
const VX5VertexMap* VX5EntityObjectMeshType::GetPositionMap() const
{
    for (const auto& map : m_vertexMaps)
    {
        if (map->GetId() == PositionId && map->HasVertexCount(m_vertexCount))
            return map.get();
    }
    return nullptr;
}

// With a null vertices pointer every vertex is taken and count is ignored; otherwise the count
// listed vertices are. Every matching position map widens the same box, and a map with fewer than
// three components leaves the remaining axes as they were.
void VX5EntityObjectMeshType::WidenByPositions(Bounds& bounds, const uint16_t* vertices, size_t count) const
{
    for (const auto& map : m_vertexMaps)
    {
        if ((map->GetId() != PositionId && map->GetUsage() != PositionUsage) || !map->HasVertexCount(m_vertexCount))
            continue;
        const uint32_t components = std::min(3u, map->GetDimension());
        const size_t total = vertices != nullptr ? count : m_vertexCount;
        for (size_t k = 0; k < total; ++k)
        {
            const uint32_t vertex = vertices != nullptr ? vertices[k] : static_cast<uint32_t>(k);
            for (uint32_t axis = 0; axis < components; ++axis)
            {
                const float value = map->GetFloat(vertex, axis);
                bounds[2 * axis] = std::min(bounds[2 * axis], value);
                bounds[2 * axis + 1] = std::max(bounds[2 * axis + 1], value);
            }
        }
    }
}

// Answers 1 for any non-null bounds, also for a mesh without positions, whose box stays inverted.
// The box is kept only when cache is set, but once kept it is used whatever cache says.
uint32_t VX5EntityObjectMeshType::GetBounds(float* bounds, bool cache)
{
    if (bounds == nullptr)
        return 0;
    if (m_bounds == nullptr)
    {
        Bounds box = InvertedBox();
        WidenByPositions(box, nullptr, 0);
        std::copy(box.begin(), box.end(), bounds);
        if (cache)
            m_bounds = std::make_unique<Bounds>(box);
        return 1;
    }
    std::copy(m_bounds->begin(), m_bounds->end(), bounds);
    return 1;
}

// Covers the normal faces of the layer; its shadow faces are not looked at. A type without layers
// treats layer 0 as the whole mesh, and any other number raises.
uint32_t VX5EntityObjectMeshType::GetLayerBounds(uint32_t layer, float* bounds, bool cache)
{
    if (bounds == nullptr)
        return 0;
    if (layer == 0 && m_layers.empty())
        return GetBounds(bounds, cache);
    const VX5EntitySpec& spec = GetSpec();
    if (layer >= m_layers.size())
        VX5_THROW(VX5Exception, VX5FormatString("Cannot calculate bounds for undefined layer. (%d, %s, %s)",
                                                static_cast<int32_t>(layer), spec.className.c_str(),
                                                spec.typeName.c_str()));
    if (m_indices.empty())
        VX5_THROW(VX5Exception, VX5FormatString("Indices must be cached to calculate layer bounds. (%s %s)",
                                                spec.className.c_str(), spec.typeName.c_str()));
    VX5ObjectMeshLayer& record = m_layers[layer];
    // Each layer keeps its own box beside its record, so replacing the layer list also drops the
    // boxes stored in the old one.
    if (record.bounds == nullptr)
    {
        Bounds box = InvertedBox();
        // The loader checked that the run lies inside the indices.
        WidenByPositions(box, m_indices.data() + record.firstIndex, static_cast<size_t>(record.faceCount) * 3);
        std::copy(box.begin(), box.end(), bounds);
        if (cache)
            record.bounds = std::make_unique<Bounds>(box);
        return 1;
    }
    std::copy(record.bounds->begin(), record.bounds->end(), bounds);
    return 1;
}

uint32_t VX5EntityObjectMeshType::GetLayerRangeBounds(uint32_t first, uint32_t last, float* bounds)
{
    if (bounds == nullptr)
        return 0;
    Bounds box = InvertedBox();
    // The 64-bit counter lets the loop end when last is 0xFFFFFFFF; a 32-bit one would wrap to 0
    // and never pass it. When first is greater than last nothing is visited and the inverted box
    // is returned.
    for (uint64_t layer = first; layer <= last; ++layer)
    {
        float one[6];
        // Caching is always on here, so asking again for overlapping ranges does not walk the
        // vertices a second time.
        GetLayerBounds(static_cast<uint32_t>(layer), one, true);
        Widen(box, one);
    }
    std::copy(box.begin(), box.end(), bounds);
    return 1;
}

// Writes the keys that ReadDefinition understands, with "numpolys" as the face count. The text is
// built in a local stream and handed over in one piece at the end, so the target's own formatting
// does not affect the numbers. An empty typeName falls back to the type's own name.
void VX5EntityObjectMeshType::WriteDefinition(std::ostream& target, const std::string& typeName) const
{
    // Numbers are written plainly whatever locale the caller's stream carries.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const std::string name = VX5EscapeXMLText(typeName.empty() ? GetSpec().typeName : typeName);
    out << "<entity>\n\t<class>objectmesh</class>\n\t<type>" << name << "</type>\n\n";
    out << "\t<numvertices>" << m_vertexCount << "</numvertices>\n\n";
    for (const VX5ObjectMeshLayer& layer : m_layers)
        out << VX5FormatString("\t<layer type=\"stringlist\">%d, %d, %d, %d, %d, %d</layer>\n", layer.firstIndex,
                               layer.faceCount, layer.firstShadowIndex, layer.shadowFaceCount, layer.extra[0],
                               layer.extra[1]);
    out << "\t<numpolys>" << m_faceCount << "</numpolys>\n";
    // Without it a written mesh would read back with every face drawn as a normal one.
    out << "\t<numshadowpolys>" << m_shadowFaceCount << "</numshadowpolys>\n";
    if (!m_indices.empty())
    {
        out << "\t<indices type=\"short\" encoding=\"base64\" numvals=\"" << m_indices.size() << "\">";
        // Bytes are split by hand, low byte first, so the text is the same on any processor: index
        // 300 (0x012C) becomes 0x2C, 0x01.
        std::vector<uint8_t> bytes;
        bytes.reserve(m_indices.size() * 2);
        for (const uint16_t index : m_indices)
        {
            bytes.push_back(static_cast<uint8_t>(index & 0xFF));
            bytes.push_back(static_cast<uint8_t>(index >> 8));
        }
        WriteBase64(out, bytes.data(), bytes.size());
        out << "</indices>\n\n";
    }
    for (const auto& map : m_vertexMaps)
    {
        // The reader takes packed colours by the usage, so the usage decides the written kind.
        const bool colours = map->GetUsage() == ColourUsage;
        // The id goes too: a name alone may give another id when read back.
        out << "\t<vertexmap id=\"" << map->GetId() << "\" name=\"" << VX5EscapeXMLText(map->GetName()) << "\" usage=\""
            << VX5VertexUsageName(map->GetUsage()) << "\" dimensions=\"" << map->GetDimension() << "\" type=\""
            << (colours ? "uint" : "float") << "\" encoding=\"base64\" numvals=\"" << map->GetData().size()
            << "\">";
        std::vector<uint8_t> bytes;
        bytes.reserve(map->GetData().size() * 4);
        // Each 32-bit word goes out as four bytes, lowest first, as its raw bits, so floats come
        // back exactly instead of being rounded through decimal text. The numvals above counts
        // words, not vertices: 4 vertices of 3 components give 12.
        for (const uint32_t value : map->GetData())
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(value >> shift));
        WriteBase64(out, bytes.data(), bytes.size());
        out << "</vertexmap>\n\n";
    }
    out << "</entity>\n";
    target << out.str();
}
