// Fuzz target: an arbitrary point set is triangulated; the output stays within its room and every index it gives names an edge or a point, whatever the input's duplicates, lines, infinities or NaNs.
#include "game/units/RMPathFinder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Two floats a point, at most a few hundred points as a forest outline holds.
    std::vector<VX5Vector> points;
    for (size_t offset = 0; offset + 8 <= size && points.size() < 600; offset += 8)
    {
        float xy[2];
        std::memcpy(xy, data + offset, sizeof(xy));
        points.emplace_back(xy[0], xy[1]);
    }
    const size_t n = points.size();
    std::vector<RMMeshEdge> edges;
    std::vector<RMMeshTriangle> triangles;
    RMPathFinder::Triangulate(points, edges, triangles);
    if (n < 3)
    {
        if (!edges.empty() || !triangles.empty() || points.size() != n)
            std::abort();
        return 0;
    }
    if (points.size() != n + 3 || triangles.size() > 2 * n + 2)
        std::abort();
    for (const RMMeshEdge& edge : edges)
        if (edge.from < -1 || edge.to < -1 || edge.from >= static_cast<int32_t>(n + 3) ||
            edge.to >= static_cast<int32_t>(n + 3))
            std::abort();
    for (const RMMeshTriangle& triangle : triangles)
        if (triangle.e0 >= edges.size() || triangle.e1 >= edges.size() || triangle.e2 >= edges.size())
            std::abort();
    return 0;
}
