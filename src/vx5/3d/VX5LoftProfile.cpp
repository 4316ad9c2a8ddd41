// VX5LoftProfile: reading a profile and its normals.
#include "vx5/3d/VX5LoftProfile.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cmath>

namespace
{
// count values of the current child (floats or 16-bit integers); those the list does not reach
// stay 0.
template <class T> std::vector<T> ReadList(const VX5ConfigNode& node, uint32_t count, uint32_t kind)
{
    // Sizing the list to count up front is what leaves zeros behind a short list, and lets later
    // code index every point without checking.
    std::vector<T> values(count, T{});
    const VX5ConfigNode* child = node.CurrentChild();
    const uint32_t available = child != nullptr ? std::min(child->GetValueCount(), count) : 0;
    if (available > 0)
        child->ReadValue(values.data(), kind, sizeof(T), available);
    return values;
}

struct Vec2
{
    float x;
    float y;
};

Vec2 Unit(Vec2 a)
{
    const float length = std::sqrt(a.x * a.x + a.y * a.y);
    // Coincident points give a zero edge, which passes through as zero instead of dividing by zero
    // and spoiling the sum it joins.
    return length == 0.0f ? a : Vec2{a.x / length, a.y / length};
}
Vec2 Right(Vec2 a)
{
    return {a.y, -a.x};
}
Vec2 Left(Vec2 a)
{
    return {-a.y, a.x};
}
Vec2 Sum(Vec2 a, Vec2 b)
{
    return {a.x + b.x, a.y + b.y};
}
} // namespace

// FirstChild selects the child that ReadList then reads through CurrentChild, so each search must
// come directly before its read. A missing length, cap index list or cap coordinate list is
// accepted. A false answer can leave the vertices already filled.
bool VX5LoftProfile::Read(VX5ConfigNode& node, uint32_t numVertices)
{
    if (node.FirstChild("length"))
        node.ReadChildFloats(&length, 1);
    if (!node.FirstChild("vertices"))
        return false;
    vertices = ReadList<float>(node, numVertices * 2, VX5ValueKindFloat);
    if (!node.FirstChild("texcoords"))
        return false;
    texcoords = ReadList<float>(node, numVertices, VX5ValueKindFloat);
    if (node.FirstChild("capindices"))
    {
        const VX5ConfigNode* child = node.CurrentChild();
        // Whole triangles only: 7 values give 2 triangles, and the seventh is not read.
        capTriangles = child->GetValueCount() / 3;
        if (capTriangles > 0)
        {
            const std::vector<int16_t> values = ReadList<int16_t>(node, capTriangles * 3, VX5ValueKindShort);
            // The values are read as signed and stored as unsigned, so a -1 becomes 65535 and is
            // caught by the same upper limit test below.
            capIndices.assign(values.begin(), values.end());
            for (const uint16_t index : capIndices)
            {
                // A cap index names a point of the ring; one beyond it would name another ring's.
                if (index >= numVertices)
                    VX5_THROW(VX5Exception, VX5FormatString("Invalid loft cap index: %u", index));
            }
        }
    }
    if (node.FirstChild("captexcoords"))
        capTexcoords = ReadList<float>(node, numVertices * 2, VX5ValueKindFloat);
    for (uint32_t i = 0; i < numVertices; ++i)
    {
        // Points filled up with zeros count in the bounds too. With no points the bounds keep
        // their inverted starting values, minimum above maximum.
        bounds[0] = std::min(bounds[0], vertices[2 * i]);
        bounds[1] = std::min(bounds[1], vertices[2 * i + 1]);
        bounds[2] = std::max(bounds[2], vertices[2 * i]);
        bounds[3] = std::max(bounds[3], vertices[2 * i + 1]);
    }
    return true;
}

// Needs Read first, since the point count comes from texcoords. An edge's normal lies to the left
// of its direction: an edge along +x gives (0, 1). Left of a forward edge and Right of the same
// edge taken backwards are the same vector, which is why both appear.
void VX5LoftProfile::ComputeNormals(bool open, bool faceted)
{
    const uint32_t n = GetVertexCount();
    normals.assign(static_cast<size_t>(n) * 2, 0.0f);
    // Fewer than two points have no edge, so the normals stay zero.
    if (n < 2)
        return;
    const auto point = [&](uint32_t i) { return Vec2{vertices[2 * i], vertices[2 * i + 1]}; };
    const auto set = [&](uint32_t i, Vec2 normal) {
        normals[2 * i] = normal.x;
        normals[2 * i + 1] = normal.y;
    };
    // unit(v[a] - v[b]).
    const auto away = [&](uint32_t a, uint32_t b) {
        return Unit(Vec2{point(a).x - point(b).x, point(a).y - point(b).y});
    };
    // Only a smooth closed profile lets point 0 share the closing edge from the last point;
    // otherwise it takes the first edge alone.
    if (!open && !faceted)
        set(0, Unit(Sum(Right(away(0, 1)), Left(away(0, n - 1)))));
    else
        set(0, Left(away(1, 0)));
    for (uint32_t i = 1; i + 1 < n; ++i)
    {
        if (faceted)
            set(i, Left(away(i + 1, i)));
        else
            set(i, Unit(Sum(Left(away(i, i - 1)), Right(away(i, i + 1)))));
    }
    if (faceted)
        set(n - 1, Left(away(0, n - 1)));
    else if (open)
        set(n - 1, Left(away(n - 1, n - 2)));
    else
        set(n - 1, Unit(Sum(Left(away(n - 1, n - 2)), Right(away(n - 1, 0)))));
}
