// RMGroundCoverTerrain: samples past a terrain patch's edge taken from its neighbours or its own edge.
#include "game/scene/RMGroundCoverTerrain.h"

#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include <algorithm>

// Gathers a terrain patch and three neighbours, then answers height and normal lookups for grid
// points that may lie past the patch's edge. Both lookups go through Locate, which picks the patch
// and rewrites the point in place to match it.
RMGroundCoverTerrain RMGroundCoverTerrain::Around(const RMGame& game, uint32_t column, uint32_t row)
{
    return RMGroundCoverTerrain(game.GetTerrainPatch(column, row), game.GetTerrainPatch(column + 1, row),
                                game.GetTerrainPatch(column, row + 1), game.GetTerrainPatch(column + 1, row + 1));
}

const VX5EntityTerrainPatchType& RMGroundCoverTerrain::Locate(uint32_t& c, uint32_t& r) const
{
    const bool pastRight = c > LastSample;
    const bool pastTop = r > LastSample;
    const VX5EntityTerrainPatchType* neighbour = pastRight ? (pastTop ? m_corner : m_right) : (pastTop ? m_above : m_patch);
    if (neighbour != nullptr && neighbour != m_patch)
    {
        // Column 35 becomes 3 in the right neighbour; 32 is not past the edge and stays in this
        // patch.
        c = pastRight ? c - LastSample : c;
        r = pastTop ? r - LastSample : r;
        return *neighbour;
    }
    c = std::min<uint32_t>(c, LastSample);
    r = std::min<uint32_t>(r, LastSample);
    // Needs a non-null patch, which UpdateBones ensures through HasPatch before sampling.
    return *m_patch;
}

int32_t RMGroundCoverTerrain::Height(uint32_t c, uint32_t r) const
{
    const VX5EntityTerrainPatchType& patch = Locate(c, r);
    return patch.GetHeightSample(c, r);
}

VX5Vector3D RMGroundCoverTerrain::Normal(uint32_t c, uint32_t r) const
{
    const VX5EntityTerrainPatchType& patch = Locate(c, r);
    return patch.GetNormalVector(c, r);
}
