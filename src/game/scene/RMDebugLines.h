// RMDebugLines: the coloured line segments and text labels the world scene's debug overlays collect before they draw.
#pragma once

#include "vx5/types/VX5Vector3D.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One end of a debug line: a world position and its colour 0xAARRGGBB (vertex format 0x42, 16 bytes).
struct DebugLineVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;
};
static_assert(sizeof(DebugLineVertex) == 16, "the line buffer holds 16-byte vertices");

// One debug label: its world anchor, where the label step projected it (pixels and depth), its
// text, which may hold line breaks, and its colour 0xAARRGGBB.
struct DebugLabel
{
    VX5Vector3D position;
    VX5Vector3D screen;
    std::string text;
    uint32_t colour = 0xFFFFFFFF;
};

/*
 The lines of one overlay, as pairs of vertices, up to a fixed number of lines: a line past the
 capacity is refused, so no producer writes past the end whatever it is fed. Map points (u, v)
 stand at the world position (x = v, y = height, z = u).
*/
class DebugLineList
{
public:
    explicit DebugLineList(size_t capacity) : m_capacity(capacity) { m_vertices.reserve(capacity * 2); }

    size_t GetCount() const { return m_vertices.size() / 2; }
    size_t GetCapacity() const { return m_capacity; }
    // Whether that many more lines fit.
    bool HasRoom(size_t lines) const { return GetCount() + lines <= m_capacity; }
    const std::vector<DebugLineVertex>& GetVertices() const { return m_vertices; }
    // Forgets every line (the list is used again from its start).
    void Clear() { m_vertices.clear(); }

    // False, adding nothing, when the list is full.
    bool Add(const VX5Vector3D& from, const VX5Vector3D& to, uint32_t colour);
    bool AddMapLine(float u1, float v1, float h1, float u2, float v2, float h2, uint32_t colour)
    {
        return Add(VX5Vector3D(v1, h1, u1), VX5Vector3D(v2, h2, u2), colour);
    }
    // The closed octagon through (u ± 0.35 r, v ± r) and (u ± r, v ± 0.35 r) in order around the
    // centre, at the height: 8 lines, as many as fit.
    void AddMapOctagon(float u, float v, float r, float height, uint32_t colour);
    // The four sides of the map square from (u1, v1) to (u2, v2) at the height: the sides of
    // constant v first (v1, then v2), each from u1 to u2, then those of constant u.
    void AddMapSquare(float u1, float v1, float u2, float v2, float height, uint32_t colour);

private:
    size_t m_capacity;
    std::vector<DebugLineVertex> m_vertices;
};

// The labels of one overlay, up to a fixed number; a label past the capacity is refused.
class DebugLabelList
{
public:
    explicit DebugLabelList(size_t capacity) : m_capacity(capacity) { m_labels.reserve(capacity); }

    size_t GetCount() const { return m_labels.size(); }
    size_t GetCapacity() const { return m_capacity; }
    bool IsFull() const { return m_labels.size() >= m_capacity; }
    std::vector<DebugLabel>& GetLabels() { return m_labels; }
    const std::vector<DebugLabel>& GetLabels() const { return m_labels; }
    // False, adding nothing, when the list is full.
    bool Add(const VX5Vector3D& position, std::string text);

private:
    size_t m_capacity;
    std::vector<DebugLabel> m_labels;
};
