// RMMissileCells: the unit cells as a missile in flight finds them from the terrain engine's grid.
#pragma once

class VX5TerrainEngine;

// A missile walks the unit cells of the patch under it with cells of ((N - 1) div 16) grid steps,
// N being the engine's samples per patch side; the units file themselves into cells of a sixteenth
// of the patch. The two agree only when N - 1 is a multiple of 16, which a map is checked for once
// it is loaded, so that missiles never look for their targets in the wrong cells.
struct RMMissileCells
{
    float width = 0.0f;
    float depth = 0.0f;

    // The missile cell size of the engine's grid (map x along its u, map y along its v).
    static RMMissileCells Of(const VX5TerrainEngine& terrain);
    // Throws when the missile cells differ from the unit cells, naming both sizes.
    static void CheckAgreement(const VX5TerrainEngine& terrain);
};
