// RMGroundCoverTerrain: the terrain samples a placed ground-cover patch lies on: those of its terrain patch, and past that patch's last column or row those of its neighbours.
#pragma once

#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

class RMGame;
class VX5EntityTerrainPatchType;

/*
 A patch of up to 8 cells starting near the far edge of a terrain patch reaches past its 33 x 33
 samples. Those samples belong to the next terrain patch along x (right), along z (above) or both
 (corner), whose sample 0 is this patch's sample 32; where that neighbour is missing, the nearest
 sample of this patch stands in, so no sample is ever left undefined. Holds no terrain, only
 pointers the game keeps.
*/
class RMGroundCoverTerrain
{
public:
    static constexpr int32_t LastSample = 32;

    explicit RMGroundCoverTerrain(const VX5EntityTerrainPatchType* patch,
                                  const VX5EntityTerrainPatchType* right = nullptr,
                                  const VX5EntityTerrainPatchType* above = nullptr,
                                  const VX5EntityTerrainPatchType* corner = nullptr)
        : m_patch(patch), m_right(right), m_above(above), m_corner(corner)
    {
    }
    // The terrain patch of the game at the grid position and its three neighbours.
    static RMGroundCoverTerrain Around(const RMGame& game, uint32_t column, uint32_t row);

    bool HasPatch() const { return m_patch != nullptr; }
    // The height sample and the normal at grid point (c, r) of the patch, c and r from 0 up to 64.
    int32_t Height(uint32_t c, uint32_t r) const;
    VX5Vector3D Normal(uint32_t c, uint32_t r) const;

private:
    // The patch holding grid point (c, r) and the point within it.
    const VX5EntityTerrainPatchType& Locate(uint32_t& c, uint32_t& r) const;

    const VX5EntityTerrainPatchType* m_patch;
    const VX5EntityTerrainPatchType* m_right;
    const VX5EntityTerrainPatchType* m_above;
    const VX5EntityTerrainPatchType* m_corner;
};
