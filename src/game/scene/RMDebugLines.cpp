// RMDebugLines: the debug overlays' bounded line and label lists and their figures.
#include "game/scene/RMDebugLines.h"

#include <array>
#include <utility>

namespace
{
// Where an octagon's corners leave the axes: a fraction of the radius.
constexpr float OctagonInset = 0.35f;
} // namespace

// Takes the capacity test first, so a refused line leaves the list untouched and a stored one
// always adds exactly two vertices. GetCount halves the vertex total and depends on that pairing.
bool DebugLineList::Add(const VX5Vector3D& from, const VX5Vector3D& to, uint32_t colour)
{
    if (!HasRoom(1))
        return false;
    m_vertices.push_back({from.x, from.y, from.z, colour});
    m_vertices.push_back({to.x, to.y, to.z, colour});
    return true;
}

void DebugLineList::AddMapOctagon(float u, float v, float r, float height, uint32_t colour)
{
    // With r = 10 the inset is 3.5, so the first corner is (u + 3.5, v + 10) and the second (u +
    // 10, v + 3.5).
    const float a = OctagonInset * r;
    const std::array<std::pair<float, float>, 8> corners{{{u + a, v + r},
                                                          {u + r, v + a},
                                                          {u + r, v - a},
                                                          {u + a, v - r},
                                                          {u - a, v - r},
                                                          {u - r, v - a},
                                                          {u - r, v + a},
                                                          {u - a, v + r}}};
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const auto& [u1, v1] = corners[i];
        // The modulo wraps corner 7 back to corner 0, which closes the figure.
        const auto& [u2, v2] = corners[(i + 1) % corners.size()];
        // The result is ignored: with room for three lines, the first three sides are stored and
        // the other five refused.
        AddMapLine(u1, v1, height, u2, v2, height, colour);
    }
}

void DebugLineList::AddMapSquare(float u1, float v1, float u2, float v2, float height, uint32_t colour)
{
    // Each side is its own line, so swapped corners still give the same outline. For (0, 0) to (2,
    // 3) at height 1, this side runs from world (0, 1, 0) to (0, 1, 2).
    AddMapLine(u1, v1, height, u2, v1, height, colour);
    AddMapLine(u1, v2, height, u2, v2, height, colour);
    AddMapLine(u1, v1, height, u1, v2, height, colour);
    AddMapLine(u2, v1, height, u2, v2, height, colour);
}

bool DebugLabelList::Add(const VX5Vector3D& position, std::string text)
{
    if (IsFull())
        return false;
    // The screen position is only a placeholder until the label is projected, and the colour keeps
    // its default of opaque white.
    m_labels.push_back({position, VX5Vector3D(), std::move(text)});
    return true;
}
