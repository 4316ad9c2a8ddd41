// Fuzz target: the region and neighbour-link sections of a map file are read into a game or refused with an error; what was read is a consistent region graph whose queries and forest numbering hold.
#include "FuzzBuffer.h"
#include "game/app/RMApp.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRegionSections.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>

namespace
{
// Every edge belongs to its region and names a region of the game or none; the forests are
// numbered exactly where the forest bit is; the corner walks end.
void CheckGraph(RMGame& game)
{
    std::set<const RMPathRegion*> listed;
    for (const auto& region : game.GetPathRegions())
        listed.insert(region.get());
    for (const auto& region : game.GetPathRegions())
    {
        if (region->GetEdges().size() != region->GetPointCount() || region->GetPointCount() > 255)
            std::abort();
        if (region->GetShoreVertices().size() != static_cast<size_t>(region->GetShoreVertexCount()) * 16)
            std::abort();
        const bool forest = (region->GetFlags() & RMPathRegion::FlagForest) != 0;
        if (forest != (region->GetForestGroup() != 0))
            std::abort();
        for (const auto& edge : region->GetEdges())
        {
            if (edge->GetRegion() != region.get() || edge->GetIndex() >= region->GetPointCount())
                std::abort();
            if (edge->GetNeighbour() != nullptr && listed.count(edge->GetNeighbour()) == 0)
                std::abort();
            edge->IsCornerOnBoundary(RMPathEdge::Corner::Start, false);
            edge->SameMediumFanReaches(RMPathEdge::Corner::End, nullptr, nullptr);
        }
        region->ContainsPoint(region->GetCenter());
        for (uint32_t i = 0; i < region->GetPointCount(); ++i)
            region->CanMergeAcross(i);
    }
}
} // namespace

// The first byte is the map version; the rest is the region section followed by the link section.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint32_t version = data[0];
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(data + 1, size - 1);
    auto application = std::make_unique<RMApp>(nullptr);
    auto* game = new RMGame(application.get());
    application->SetGame(game);
    game->SetPathFinder(std::make_unique<RMPathFinder>(application.get()));
    VX5TerrainRecordReader reader(*buffer, "path regions");
    try
    {
        RMPathRegionSections::ReadRegions(reader, version, *game);
        RMPathRegionSections::ReadNeighbourLinks(reader, version, *game);
    }
    catch (const VX5Exception&)
    {
        // A map cut short or claiming more than it holds; what was read stays consistent.
    }
    RMPathRegion::NumberForests(game->GetPathRegions());
    CheckGraph(*game);
    return 0;
}
