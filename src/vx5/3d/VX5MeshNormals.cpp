// VX5MeshNormals: the face normals and the summed vertex normals.
#include "vx5/3d/VX5MeshNormals.h"

#include "vx5/types/VX5Matrix.h"

#include <algorithm>

namespace
{
bool FacesFit(std::span<const uint32_t> indices, uint32_t faceCount)
{
    // The product needs 64 bits: 1431655766 faces need 4294967298 indices, which would wrap to 2
    // in 32 bits and pass the test.
    return static_cast<uint64_t>(faceCount) * 3 <= indices.size();
}
} // namespace

bool VX5ComputeFaceNormals(std::vector<VX5Vector3D>& normals, std::span<const float> positions,
                           std::span<const uint32_t> indices, uint32_t faceCount)
{
    if (positions.data() == nullptr || indices.data() == nullptr)
        return false;
    if (faceCount == 0)
        return true;
    // An incomplete last vertex does not count: 10 floats make 3 vertices, so index 3 is refused.
    const size_t vertexCount = positions.size() / 3;
    // FacesFit must be tested first, because the index scan after it runs over faceCount * 3
    // entries and would otherwise pass the end of the span.
    if (!FacesFit(indices, faceCount) ||
        std::any_of(indices.begin(), indices.begin() + static_cast<size_t>(faceCount) * 3,
                    [&](uint32_t index) { return index >= vertexCount; }))
        return false;
    const auto point = [&](uint32_t index) {
        return VX5Vector3D(positions[index * 3u], positions[index * 3u + 1], positions[index * 3u + 2]);
    };
    std::vector<VX5Vector3D> result(faceCount);
    for (uint32_t face = 0; face < faceCount; ++face)
    {
        const VX5Vector3D p0 = point(indices[face * 3u]);
        const VX5Vector3D p1 = point(indices[face * 3u + 1]);
        const VX5Vector3D p2 = point(indices[face * 3u + 2]);
        VX5Vector3D cross;
        // Both edges start at p1, so (0,0,0), (1,0,0), (0,1,0) gives (0,0,1); swapping two corners
        // turns the normal round.
        VX5Vector3D::Cross(cross, p2 - p1, p0 - p1);
        result[face] = VX5Matrix::Normalize(cross);
    }
    normals = std::move(result);
    return true;
}

bool VX5ComputeVertexNormals(std::vector<VX5Vector3D>& normals, std::span<const VX5Vector3D> faceNormals,
                             std::span<const uint32_t> indices, uint32_t vertexCount, uint32_t faceCount)
{
    // The zero counts are tested before the pointers, so empty input with null lists answers true
    // here, whereas VX5ComputeFaceNormals tests its pointers first and answers false.
    if (vertexCount == 0 || faceCount == 0)
        return true;
    if (faceNormals.data() == nullptr || indices.data() == nullptr)
        return false;
    if (!FacesFit(indices, faceCount) || faceNormals.size() < faceCount ||
        std::any_of(indices.begin(), indices.begin() + static_cast<size_t>(faceCount) * 3,
                    [&](uint32_t index) { return index >= vertexCount; }))
        return false;
    // The distinct normals each vertex has summed, in index order.
    std::vector<std::vector<VX5Vector3D>> summed(vertexCount);
    std::vector<VX5Vector3D> result(vertexCount);
    for (size_t position = 0; position < static_cast<size_t>(faceCount) * 3; ++position)
    {
        // Three indices belong to each face, so position 7 belongs to face 2.
        const VX5Vector3D& normal = faceNormals[position / 3];
        std::vector<VX5Vector3D>& seen = summed[indices[position]];
        // Without this test, a flat side split into two triangles would weigh double at the
        // corners both share. At a cube corner, the sum stays one normal per side however the
        // sides are split.
        if (std::find(seen.begin(), seen.end(), normal) != seen.end())
            continue;
        seen.push_back(normal);
        result[indices[position]] += normal;
    }
    for (uint32_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        if (!summed[vertex].empty())
            result[vertex] = VX5Matrix::Normalize(result[vertex]);
    }
    // The result is moved out only after the last read, so faceNormals may view the same vector
    // that receives the output.
    normals = std::move(result);
    return true;
}
