// RMAIGoal: the region search, which spreads from the seed regions a few regions per call.
#include "game/factions/ai/RMAIGoal.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <algorithm>

namespace
{
bool IsOpen(const std::list<std::unique_ptr<RMAIRegion>>& open, const RMPathRegion* region)
{
    return std::any_of(open.begin(), open.end(), [region](const auto& entry) { return entry->GetRegion() == region; });
}

// The index of the first edge of the region that leads to the other; -1 when none does.
int32_t FacingEdge(const RMPathRegion& region, const RMPathRegion* other)
{
    const RMPathEdge* edge = region.FindEdgeTo(other);
    return edge != nullptr ? static_cast<int32_t>(edge->GetIndex()) : -1;
}
} // namespace

void RMAIGoal::AddRegion(RMPathRegion* region)
{
    if (region == nullptr)
        VX5_THROW(VX5Exception, L"Cannot add NULL ai region to goal.");
    if (visitedRegions.contains(region->GetID()) || IsOpen(openRegions, region))
        return;
    openRegions.push_back(std::make_unique<RMAIRegion>(region, 0.0f, -1, nullptr));
}

RMAIRegion* RMAIGoal::FindVisitedRegion(uint32_t regionId) const
{
    const auto entry = visitedRegions.find(regionId);
    return entry != visitedRegions.end() ? entry->second : nullptr;
}

void RMAIGoal::OnRegionBrigadeMoved(void* goal, void*, RMBrigade* brigade)
{
    static_cast<RMAIGoal*>(goal)->OnObjectMoved(brigade);
}

void RMAIGoal::OfferObject(RMCmdObject* object, POICallback callback, void* callbackArgument)
{
    const RMGame* game = GetGame();
    if (object == nullptr || game == nullptr)
        return;
    // A brigade carries its own entry in the game's list, the one the look-up by id would find; a
    // search offers every object of its regions, so the look-up is spared where it can be.
    ObjectLink link;
    if (object->IsKindOf(RMWorldObject::KindBrigade))
        link = object->GetGameListLink();
    if (!link.IsValid() || link.Get() != object)
        link = game->FindCmdObjectById(object->GetID());
    if (link.IsValid() && WantsObjectPOI(link))
        AddObjectPOI(link, false, callback, callbackArgument);
}

void RMAIGoal::SearchRegions(float range, POICallback callback, void* callbackArgument)
{
    uint32_t visited = 0;
    while (!openRegions.empty() && visited < RegionsPerSearch)
    {
        std::unique_ptr<RMAIRegion> entry = std::move(openRegions.front());
        openRegions.pop_front();
        RMPathRegion& region = *entry->GetRegion();
        if (visitedRegions.contains(region.GetID()))
            continue;
        RMAIRegion& current = *entry;
        if (!visitedRegions.emplace(region.GetID(), entry.get()).second)
            VX5_THROW(VX5Exception, L"Error adding ai region to goal. Region already found.");
        visitedOrder.push_back(std::move(entry));
        ++visited;
        if (!current.HasCallback())
            current.RegisterCallback(&OnRegionBrigadeMoved, this, nullptr);

        // The lists may change while the goal makes points, so their objects are taken first.
        std::vector<RMCmdObject*> objects;
        const auto take = [&objects](const auto& links)
        {
            for (const auto& link : links)
                if (auto* object = dynamic_cast<RMCmdObject*>(link.Get()))
                    objects.push_back(object);
        };
        take(region.GetBrigades());
        take(region.GetHabitations());
        if (!region.GetCities().empty())
            objects.push_back(region.GetCities().front());
        for (RMCmdObject* object : objects)
            OfferObject(object, callback, callbackArgument);

        const bool seed = current.IsSeed();
        const VX5Vector from =
            seed ? region.GetCenter() : region.GetEdge(static_cast<uint32_t>(current.GetEntryEdge())).GetMidpoint();
        for (const auto& edge : region.GetEdges())
        {
            RMPathRegion* neighbour = edge->GetNeighbour();
            if (neighbour == nullptr || (neighbour->GetFlags() & RMPathRegion::MediumBits) == 0 ||
                (neighbour->GetFlags() & RMPathRegion::FlagClosed) != 0 ||
                visitedRegions.contains(neighbour->GetID()) || IsOpen(openRegions, neighbour))
                continue;
            const int32_t facing = FacingEdge(*neighbour, &region);
            // A neighbour without an edge back is measured to the shared edge of this side.
            const VX5Vector to =
                facing >= 0 ? neighbour->GetEdge(static_cast<uint32_t>(facing)).GetMidpoint() : edge->GetMidpoint();
            const float distance = current.GetDistance() + VX5Vector::Distance(from, to);
            if (!(distance < range))
                continue;
            if ((neighbour->GetFlags() & RMPathRegion::FlagCity) == 0)
                openRegions.push_back(std::make_unique<RMAIRegion>(neighbour, distance, facing, nullptr));
            else if (!neighbour->GetCities().empty())
                OfferObject(neighbour->GetCities().front(), callback, callbackArgument);
        }
    }
}

void RMAIGoal::ClearRegionSearch()
{
    openRegions.clear();
    visitedRegions.clear();
    visitedOrder.clear();
}
