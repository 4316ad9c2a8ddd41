// VX5VertexMap: one named array of per-vertex values of a mesh (positions, normals, texture coordinates,
// colours ...), and the search for the map that feeds a vertex element.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VX5ConfigNode;
class VX5VertexElement;

/*
 The host copy of one kind of vertex data: dimension values per vertex, vertex after vertex,
 floats except for the colour usage (10), whose values are packed 32-bit colours (kept as their
 bits). id is the kind of data by name (the vertex data ids: position 1, normal 4, texcoord 6,
 color 11 ...; 0 for none) and usage a declaration usage.

 A map read from a definition keeps its data only when the definition gives "dimensions" (at least
 1), "usage" and "numvals"; otherwise it has none and its owner drops it. Data that cannot be read
 raises and leaves the map without data.
*/
class VX5VertexMap
{
public:
    // A map made in code; room for vertexCount x dimension values (zeros) when both are not 0.
    VX5VertexMap(const std::string& name, uint32_t id, uint32_t usage, uint32_t dimension,
                 uint32_t vertexCount);
    // A map read from the current child of node (Load); id 0, usage 0, dimension 1 before.
    explicit VX5VertexMap(VX5ConfigNode& node);

    // Reads the attributes "id", "name" (lower-cased; without an id the name's vertex data id),
    // "dimensions", "usage" and "numvals" of node's current child, then numvals / dimension
    // vertices of values from its value. Raises "Error loading color vertex map data." or "Error
    // loading vertex map data." when the value holds fewer.
    void Load(VX5ConfigNode& node);

    // Whether the map has data for exactly count vertices.
    bool HasVertexCount(uint32_t count) const { return HasData() && m_vertexCount == count; }
    // Whether the map feeds the element: by id when either has one, else by usage or name.
    bool MatchesElement(const VX5VertexElement& element) const;

    const std::string& GetName() const { return m_name; }
    uint32_t GetId() const { return m_id; }
    uint32_t GetUsage() const { return m_usage; }
    uint32_t GetDimension() const { return m_dimension; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    bool HasData() const { return !m_data.empty(); }
    // vertexCount x dimension values, vertex after vertex (the bits of floats, or packed colours).
    const std::vector<uint32_t>& GetData() const { return m_data; }
    std::vector<uint32_t>& AccessData() { return m_data; }
    // Value k of vertex v as a float.
    float GetFloat(uint32_t vertex, uint32_t component) const;
    void SetFloat(uint32_t vertex, uint32_t component, float value);

private:
    void DropData();

    std::string m_name;
    uint32_t m_id = 0;
    uint32_t m_usage = 0;
    uint32_t m_dimension = 1;
    uint32_t m_vertexCount = 0;
    std::vector<uint32_t> m_data;
};

using VX5VertexMapList = std::vector<std::unique_ptr<VX5VertexMap>>;

// The first map of the list, in order, that matches the element; null when none does.
VX5VertexMap* VX5FindVertexMapForElement(const VX5VertexMapList& maps, const VX5VertexElement& element);
// The first map with that id; null when none has it.
VX5VertexMap* VX5FindVertexMapById(const VX5VertexMapList& maps, uint32_t id);
