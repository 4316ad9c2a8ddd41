// BenchPatchGrid: a flat terrain under a square grid of world patches, for the benchmarks that need a map.
#pragma once

#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"

#include <cstdint>
#include <memory>
#include <string>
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

// One land region over the whole grid of patches x patches patches of the size, listed by every
// patch (the game needs its path finder first).
inline RMPathRegion* BenchAddLandRegion(RMGame& game, float patchSize, uint32_t patches)
{
    const float size = patchSize * static_cast<float>(patches);
    auto region = std::make_unique<RMPathRegion>(game.GetPathFinder(), 1);
    region->SetFlags(RMPathRegion::FlagLand);
    region->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(size, 0.0f), VX5Vector(size, size), VX5Vector(0.0f, size)});
    RMPathRegion* land = game.AddPathRegion(std::move(region));
    for (uint32_t row = 0; row < patches; ++row)
        for (uint32_t column = 0; column < patches; ++column)
            game.FindGridCell(column, row)->GetPathRegions().push_back(land);
    return land;
}

// Reads every entity of the XML text into the application's entity manager.
inline void BenchDefineEntities(VX5App& application, const std::string& xml)
{
    VX5ConfigNode root(&application, "", 0);
    root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
    root.Rewind();
    while (root.NextChild("entity"))
        application.GetEntityManager()->CreateTypeFromNode(root.CurrentChild(), false);
}
