// VX5VertexMap: construction, loading from a definition and matching.
#include "vx5/3d/VX5VertexMap.h"

#include "vx5/3d/VX5RenderStateNames.h"
#include "vx5/3d/VX5VertexElement.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5ValueKinds.h"

#include <bit>

// Holds per-vertex values as 32-bit words, so floats and packed colours share one array, and
// searches lists of maps for the one that feeds a vertex element. Load reads the attributes first
// and the values last; an early return keeps the attributes read so far and leaves m_data
// untouched. Floats go in and out by bit pattern, so nothing is rounded.
VX5VertexMap::VX5VertexMap(const std::string& name, uint32_t id, uint32_t usage, uint32_t dimension,
                           uint32_t vertexCount)
    : m_name(name), m_id(id), m_usage(usage), m_dimension(dimension), m_vertexCount(vertexCount)
{
    if (dimension != 0 && vertexCount != 0)
        m_data.assign(static_cast<size_t>(dimension) * vertexCount, 0u);
}

VX5VertexMap::VX5VertexMap(VX5ConfigNode& node)
{
    Load(node);
}

void VX5VertexMap::Load(VX5ConfigNode& node)
{
    const VX5ConfigNode* element = node.CurrentChild();
    if (element == nullptr || element->GetAttributes().empty())
        return;
    element->GetAttributeValue("id", &m_id, VX5ValueKindUInt);
    if (element->GetAttributeValue("name", &m_name, VX5ValueKindString))
        VX5StringToLower(m_name);
    if (m_id == 0)
        m_id = VX5ParseVertexUsage(m_name);

    // A dimension of 0 gives no vertices: the map keeps no data, like one without "dimensions".
    if (!element->GetAttributeValue("dimensions", &m_dimension, VX5ValueKindUInt) || m_dimension == 0)
        return;
    std::string usage;
    if (!element->GetAttributeValue("usage", &usage, VX5ValueKindString))
        return;
    m_usage = VX5ParseVertexSemantic(usage);
    uint32_t valueCount = 0;
    if (!element->GetAttributeValue("numvals", &valueCount, VX5ValueKindUInt))
        return;

    // Integer division drops an incomplete last vertex: numvals 10 with dimension 3 gives 3
    // vertices and 9 values. The product never exceeds numvals, so it cannot overflow.
    m_vertexCount = valueCount / m_dimension;
    const uint32_t wanted = m_vertexCount * m_dimension;
    if (wanted == 0)
        return;
    const bool colours = m_usage == static_cast<uint32_t>(PlatformDeclUsage::Colour);
    // The count comes from the file: the value must hold that many before room is made for them.
    bool read = wanted <= element->GetValueCount();
    if (read && colours)
    {
        m_data.assign(wanted, 0u);
        read = node.ReadChildUInts(m_data.data(), wanted) != 0;
    }
    else if (read)
    {
        // Floats are read into a buffer of their own and stored as bits, 1.0f becoming 0x3F800000;
        // colours are already integers and go straight into m_data.
        std::vector<float> values(wanted, 0.0f);
        read = node.ReadChildFloats(values.data(), wanted) != 0;
        m_data.resize(wanted);
        for (uint32_t k = 0; k < wanted; ++k)
            m_data[k] = std::bit_cast<uint32_t>(values[k]);
    }
    if (!read)
    {
        // Resets the count along with the data before throwing, so a caller that catches the
        // exception does not find zeros that look like loaded vertices.
        DropData();
        VX5_THROW(VX5Exception,
                  colours ? "Error loading color vertex map data." : "Error loading vertex map data.");
    }
}

bool VX5VertexMap::MatchesElement(const VX5VertexElement& element) const
{
    if (m_id != 0 && m_id == element.id)
        return true;
    // Usage and name decide only when both ids are 0; ids 6 and 0 do not match even if the names
    // agree.
    if (m_id != 0 || element.id != 0)
        return false;
    return m_usage == element.usage || m_name == element.name;
}

float VX5VertexMap::GetFloat(uint32_t vertex, uint32_t component) const
{
    // With dimension 3, component 1 of vertex 2 is value 7. An index past the data, or a map
    // without data, makes at() throw std::out_of_range.
    return std::bit_cast<float>(m_data.at(static_cast<size_t>(vertex) * m_dimension + component));
}

void VX5VertexMap::SetFloat(uint32_t vertex, uint32_t component, float value)
{
    m_data.at(static_cast<size_t>(vertex) * m_dimension + component) = std::bit_cast<uint32_t>(value);
}

void VX5VertexMap::DropData()
{
    m_data.clear();
    m_vertexCount = 0;
}

VX5VertexMap* VX5FindVertexMapForElement(const VX5VertexMapList& maps, const VX5VertexElement& element)
{
    for (const auto& map : maps)
    {
        // Null entries are skipped, and the returned pointer stays owned by the list.
        if (map != nullptr && map->MatchesElement(element))
            return map.get();
    }
    return nullptr;
}

VX5VertexMap* VX5FindVertexMapById(const VX5VertexMapList& maps, uint32_t id)
{
    for (const auto& map : maps)
    {
        if (map != nullptr && map->GetId() == id)
            return map.get();
    }
    return nullptr;
}
