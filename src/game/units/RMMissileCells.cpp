// RMMissileCells: the missile cell size and its check against the unit cells.
#include "game/units/RMMissileCells.h"

#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>

namespace
{
// Compares the cell size a missile derives from the terrain grid with the size the units use, and
// raises when they differ. CellSide counts whole grid steps with integer division, so 33 samples
// give 32 / 16 = 2 steps, and 36 samples also give 2 because the remainder is dropped.
float CellSide(uint32_t samples, float spacing)
{
    return samples < 2 ? 0.0f : static_cast<float>((samples - 1) / RMWorldPatch::UnitDivisions) * spacing;
}

bool SameSize(float a, float b)
{
    // The tolerance is relative above size 1 and absolute below it: for b = 50 it is 0.005.
    return std::fabs(a - b) <= 1e-4f * std::fmax(1.0f, std::fabs(b));
}
}

RMMissileCells RMMissileCells::Of(const VX5TerrainEngine& terrain)
{
    return {CellSide(terrain.GetSamplesU(), terrain.GetSpacing()),
            CellSide(terrain.GetSamplesV(), terrain.GetSpacing())};
}

void RMMissileCells::CheckAgreement(const VX5TerrainEngine& terrain)
{
    // Without a grid there are no cells to disagree.
    if (terrain.GetSamplesU() < 2 || terrain.GetSamplesV() < 2)
        return;
    const RMMissileCells missile = Of(terrain);
    const float n = static_cast<float>(RMWorldPatch::UnitDivisions);
    // Divided as floats, so no remainder is lost; that is how an uneven grid shows up as a
    // difference.
    const float unitWidth = terrain.GetPatchSizeU() / n;
    const float unitDepth = terrain.GetPatchSizeV() / n;
    if (SameSize(missile.width, unitWidth) && SameSize(missile.depth, unitDepth))
        return;
    VX5_THROW(VX5Exception, VX5FormatString("Unit cells of %.4f x %.4f and missile cells of %.4f x %.4f differ.",
                                            static_cast<double>(unitWidth), static_cast<double>(unitDepth),
                                            static_cast<double>(missile.width), static_cast<double>(missile.depth)));
}
