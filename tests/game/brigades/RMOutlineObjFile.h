// RMOutlineObjFile: writes outline and preview buffers as a Wavefront OBJ file, to look at the band a test built in any model viewer.
#pragma once

#include "game/brigades/RMBrigade.h"

#include <filesystem>
#include <fstream>

// One "v x y z" line per written vertex and one "f a b c" line per written triangle (OBJ counts
// from 1; the writer's indices count from its first vertex). False when the file cannot be
// written or an index names no written vertex.
inline bool RMWriteOutlineObj(const std::filesystem::path& path, const RMBrigade::OutlineWriter& writer)
{
    std::ofstream file(path);
    if (!file)
        return false;
    file << "# " << writer.vertexCount << " vertices, " << writer.indexCount / 3 << " triangles\n";
    for (uint32_t i = 0; i < writer.vertexCount; ++i)
    {
        const RMBrigade::OutlineVertex& vertex = writer.vertices[i];
        file << "v " << vertex.x << ' ' << vertex.y << ' ' << vertex.z << '\n';
    }
    for (uint32_t i = 0; i + 2 < writer.indexCount; i += 3)
    {
        file << 'f';
        for (uint32_t k = 0; k < 3; ++k)
        {
            const uint32_t index = writer.indices[i + k];
            if (index < writer.firstVertex || index >= writer.firstVertex + writer.vertexCount)
                return false;
            file << ' ' << index - writer.firstVertex + 1;
        }
        file << '\n';
    }
    return static_cast<bool>(file);
}
