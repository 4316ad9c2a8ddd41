// VX5MorphState: one key frame of a morph mesh type: its vertex positions and normals as vertex maps,
// how long it lasts, and its uploaded morph streams.
#pragma once

#include "vx5/3d/VX5CachedVertexStream.h"
#include "vx5/3d/VX5VertexMap.h"

#include <cstdint>
#include <string>

class VX5ConfigNode;

/*
 Read from one "morphstate" child of a morph mesh definition for the type's vertex count:
 "duration" (seconds), "name", and the state's vertex maps: its "vertexmap" children that have
 exactly that many vertices, or, when none of them does, the lists "vertices" and "normals"
 (three floats a vertex each, which must all be there). A state without maps loads, but a mesh
 whose shader reads morph streams cannot upload it.
*/
class VX5MorphState
{
public:
    VX5MorphState(VX5ConfigNode& node, uint32_t vertexCount);

    const std::string& GetName() const { return m_name; }
    float GetDuration() const { return m_duration; }
    const VX5VertexMapList& GetVertexMaps() const { return m_vertexMaps; }
    VX5CachedVertexStreamList& AccessCachedStreams() { return m_cachedStreams; }
    const VX5CachedVertexStreamList& GetCachedStreams() const { return m_cachedStreams; }

    // Appends node's "vertexmap" children that have exactly vertexCount vertices to maps.
    static void ReadVertexMaps(VX5ConfigNode& node, uint32_t vertexCount, VX5VertexMapList& maps);
    // When node has the list key, appends a map of vertexCount vertices of dimension values read
    // from it; raises when the list is short (VX5ReadFloatList).
    static void ReadListMap(VX5ConfigNode& node, const char* key, const char* name, uint32_t id,
                            uint32_t usage, uint32_t dimension, uint32_t vertexCount, VX5VertexMapList& maps);

private:
    std::string m_name;
    float m_duration = 0.0f;
    VX5VertexMapList m_vertexMaps;
    VX5CachedVertexStreamList m_cachedStreams;
};
