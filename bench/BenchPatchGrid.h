// BenchPatchGrid: a flat terrain under a square grid of world patches, for the benchmarks that need a map.
#pragma once

#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <cstdint>
#include <memory>
#include <vector>

// Gives the game a flat terrain of samples x samples at the spacing and patches x patches world
// patches of the type (flat too), linked to their neighbours.
inline void BenchAddFlatPatchGrid(RMGame& game, RMWorldPatchType& type, uint32_t samples, float spacing,
                                  uint32_t patches)
{
    auto engine = std::make_unique<VX5TerrainEngine>();
    engine->SetGrid(samples, samples, spacing);
    game.SetTerrainEngine(std::move(engine));
    type.SetHeights(std::vector<int32_t>(samples * samples, 0), samples, samples);
    for (uint32_t row = 0; row < patches; ++row)
        for (uint32_t column = 0; column < patches; ++column)
        {
            std::unique_ptr<RMWorldPatch> patch = type.CreateInstance();
            patch->SetGridPosition(static_cast<uint16_t>(column), static_cast<uint16_t>(row));
            game.AddWorldPatch(std::move(patch));
        }
    game.LinkWorldPatchNeighbours();
}
