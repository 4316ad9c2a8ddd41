// VX5LoftProfile: one cross-section of a loft mesh: its points, texture coordinates, normals and cap.
#pragma once

#include <cstdint>
#include <vector>

class VX5ConfigNode;

/*
 A profile of numVertices points (px across the path, py up), each with the u texture coordinate
 of the sides, optionally a cap (triangles of point indices, each point with its own cap texture
 coordinates) and its 2-D normals. Read from a "profile" child: "length", "vertices" (numVertices
 pairs), "texcoords" (numVertices values), "capindices" (triangles, a remainder dropped) and
 "captexcoords" (numVertices pairs); values a list does not reach are 0. A profile without
 "vertices" or "texcoords" is none (Read answers false). A cap index at or beyond numVertices
 raises "Invalid loft cap index: %u".
*/
struct VX5LoftProfile
{
    // Reads the current child of node as a profile of numVertices points; false when it lacks its
    // points or texture coordinates.
    bool Read(VX5ConfigNode& node, uint32_t numVertices);
    // Sets the normals: faceted, normal i belongs to the edge from point i to i + 1 (the last to
    // the closing edge); else each point's normal is the mean of its two edges' (an open
    // profile's end points take their one edge's).
    void ComputeNormals(bool open, bool faceted);

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(texcoords.size()); }
    bool HasCapTexcoords() const { return !capTexcoords.empty(); }

    float length = 0.0f;
    std::vector<float> vertices;  // x, y per point
    std::vector<float> texcoords; // u per point
    std::vector<float> normals;   // x, y per point
    std::vector<uint16_t> capIndices;
    uint32_t capTriangles = 0;
    std::vector<float> capTexcoords; // u, v per point; empty when absent
    // min x, min y, max x, max y of the points.
    float bounds[4] = {8999999488.0f, 8999999488.0f, -8999999488.0f, -8999999488.0f};
};
