// LayeredMeshDefinition: the definition text of a small layered object mesh, for the tests and benchmarks of staged models.
#pragma once

#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstdint>
#include <string>

// An object mesh of that type name whose layer k is one quad rising from height k to k + 1, so
// that layer k's top is k + 1; with no layers, one quad and no layer keys.
inline std::string LayeredMeshDefinition(const std::string& name, uint32_t layers)
{
    const uint32_t quads = std::max(layers, 1u);
    std::string vertices;
    std::string indices;
    std::string layerKeys;
    for (uint32_t k = 0; k < quads; ++k)
    {
        const float low = static_cast<float>(k);
        const float high = low + 1.0f;
        vertices += VX5FormatString("%s-1,%g,-1, 1,%g,-1, -1,%g,1, 1,%g,1", k == 0 ? "" : ", ", low, low, high, high);
        const uint32_t v = 4 * k;
        indices += VX5FormatString("%s%u,%u,%u, %u,%u,%u", k == 0 ? "" : ", ", v, v + 1, v + 2, v + 2, v + 1, v + 3);
        if (layers > 0)
            layerKeys += VX5FormatString("<layer type=\"stringlist\">%u, 2, 0, 0, 0, 0</layer>", 6 * k);
    }
    return VX5FormatString("<entity><class>objectmesh</class><type>%s</type><numfaces>%u</numfaces>"
                           "<indices type=\"short\" numvals=\"%u\">%s</indices><numvertices>%u</numvertices>"
                           "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" "
                           "numvals=\"%u\">%s</vertexmap>%s</entity>",
                           name.c_str(), 2 * quads, 6 * quads, indices.c_str(), 4 * quads, 12 * quads,
                           vertices.c_str(), layerKeys.c_str());
}
