// VX5MorphState: reading a key frame and the vertex map readers the morph mesh type shares with it.
#include "vx5/3d/VX5MorphState.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5DefinitionLists.h"

#include <bit>
#include <memory>
#include <vector>

// Builds a key frame from its definition node: ready-made vertex maps are collected first, and
// only when none is kept are maps assembled from plain float lists. The two static readers append
// to the list they are given and touch no member.
VX5MorphState::VX5MorphState(VX5ConfigNode& node, uint32_t vertexCount)
{
    if (node.FirstChild("duration"))
        node.ReadChildFloats(&m_duration, 1);
    if (node.FirstChild("name"))
        node.ReadChildString(m_name);
    ReadVertexMaps(node, vertexCount, m_vertexMaps);
    // One kept map is enough to turn the lists off, so a node with a fitting "vertexmap" child
    // gets nothing from its "normals" list.
    if (m_vertexMaps.empty())
    {
        ReadListMap(node, "vertices", "position", 1, 3, 3, vertexCount, m_vertexMaps);
        ReadListMap(node, "normals", "normal", 4, 3, 3, vertexCount, m_vertexMaps);
    }
}

void VX5MorphState::ReadVertexMaps(VX5ConfigNode& node, uint32_t vertexCount, VX5VertexMapList& maps)
{
    node.Rewind();
    while (node.NextChild("vertexmap"))
    {
        auto map = std::make_unique<VX5VertexMap>(node);
        // A map of another size is not kept; its unique_ptr destroys it at the end of the pass.
        if (map->HasVertexCount(vertexCount))
            maps.push_back(std::move(map));
    }
}

void VX5MorphState::ReadListMap(VX5ConfigNode& node, const char* key, const char* name, uint32_t id,
                                uint32_t usage, uint32_t dimension, uint32_t vertexCount,
                                VX5VertexMapList& maps)
{
    std::vector<float> values;
    if (!VX5ReadFloatList(node, key, static_cast<size_t>(vertexCount) * dimension, values))
        return;
    auto map = std::make_unique<VX5VertexMap>(name, id, usage, dimension, vertexCount);
    // Each float is stored as its bit pattern, not converted: 1.0f becomes 0x3F800000.
    for (size_t k = 0; k < map->AccessData().size(); ++k)
        map->AccessData()[k] = std::bit_cast<uint32_t>(values[k]);
    maps.push_back(std::move(map));
}
