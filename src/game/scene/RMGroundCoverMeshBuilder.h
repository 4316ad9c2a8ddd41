// RMGroundCoverMeshBuilder: the geometry of one ground-cover patch: every clump's meshes scattered over its circle by its seeded random sequence, with the terrain cell data the vertex shader lays them on the ground with.
#pragma once

#include "vx5/3d/VX5ObjectMeshLayer.h"
#include "vx5/3d/VX5VertexMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RMGroundCoverObject;

/*
 Clumps are added in order; each scatters instances of its entries (already resolved to their
 meshes) on a grid of its spacing within its radius, drawing from the process generator reseeded
 with the clump's seed + the variant, and adds one draw range (a clump that places nothing keeps a
 range of no triangles). Every vertex of an instance carries the weights of the four corners of
 the cell under the instance, the cell's number within the patch, and a colour (blue 255 and a
 random green for the first colour flag, red 255 for the second, alpha 0).

 One patch holds at most 20000 vertices and 20000 indices; an instance that would pass either
 raises "Exceeded maximum vertex/index count when building groundcover patch (%s, size: %d).".
*/
class RMGroundCoverMeshBuilder
{
public:
    static constexpr uint32_t MaxVertices = 20000;
    static constexpr uint32_t MaxIndices = 20000;

    // The patch of size x size cells of the named type.
    RMGroundCoverMeshBuilder(std::string typeName, uint32_t size);

    // Half the width of the clump's grid in steps: floor(2 radius / spacing - 1) / 2, 0 when that is
    // not above 0.
    static float GridHalfWidth(float radius, float spacing);
    // The weights of the cell corners (column, row), (column + 1, row), (column, row + 1),
    // (column + 1, row + 1) for a point at the fractions (fx, fz) of its cell, each by its inverse
    // distance and summing to 1; a point on a corner puts all its weight there.
    static std::array<float, 4> CornerWeights(float fx, float fz);

    void AddClump(const RMGroundCoverObject& clump, uint32_t variant);

    uint32_t GetVertexCount() const { return m_vertexCount; }
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_indices.size() / 3); }
    const std::vector<uint16_t>& GetIndices() const { return m_indices; }
    const std::vector<VX5ObjectMeshLayer>& GetRanges() const { return m_ranges; }
    // The five maps "position", "texcoord", "blendweight", "blendindices" and "color".
    VX5VertexMapList MakeVertexMaps() const;
    // Moves the indices and the draw ranges out.
    std::vector<uint16_t> TakeIndices() { return std::move(m_indices); }
    std::vector<VX5ObjectMeshLayer> TakeRanges() { return std::move(m_ranges); }

private:
    struct Placement;
    void Place(const Placement& placement);

    std::string m_typeName;
    uint32_t m_size;
    float m_half;
    uint32_t m_vertexCount = 0;
    std::vector<float> m_positions;
    std::vector<float> m_texcoords;
    std::vector<float> m_weights;
    std::vector<float> m_cells;
    std::vector<uint32_t> m_colours;
    std::vector<uint16_t> m_indices;
    std::vector<VX5ObjectMeshLayer> m_ranges;
};
