// RMBrigade: the update level that places the brigade in a bin of the game's brigade scheduler, and its place on the map: path region, near regions, plates and the fog cell under it.
#include "game/brigades/RMBrigade.h"

#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMPressurePlate.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

int32_t RMBrigade::ChooseUpdateLevel() const
{
    if (viewState == 1 || viewState == 2)
        return 0;
    if (IsSelected())
        return 1;
    if (const RMCmdObject* container = containerLink.Get())
    {
        // Aboard a ship brigade at sea.
        if (container->IsKindOf(KindBrigade) && container->containerLink.Get() == nullptr)
            return 3;
        return currentCommand != nullptr || HasFlag(FlagNewRecruit) || HasFlag(FlagDefeated) ? 3 : 4;
    }
    // In contact now: one of the combat timers is below 0.1.
    if (IsWithinRange(ContactTime) || IsBelowLevel(ContactTime))
        return 1;
    return currentCommand != nullptr ? 2 : 3;
}

void RMBrigade::SetSelectedFlag()
{
    RMCmdObject::SetSelectedFlag();
    // The bin follows the selection in the same call, not at the next think. A brigade that its
    // creator has not put in a bin yet is left for the creator to place.
    if (schedulerPriority != NoUpdateLevel)
        UpdateMode();
}

void RMBrigade::UpdateMode()
{
    const int32_t level = ChooseUpdateLevel();
    if (level == schedulerPriority)
        return;
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    RMObjectScheduler<RMBrigade>& scheduler = game->GetBrigadeScheduler();
    if (schedulerPriority != NoUpdateLevel)
        scheduler.Remove(schedulerPriority, GetID());
    // In no bin until the new one has taken it, should that bin refuse it.
    schedulerPriority = NoUpdateLevel;
    scheduler.Add(level, gameListLink);
    schedulerPriority = level;
}

void RMBrigade::UpdateRegion()
{
    RMGame* game = GetGame();
    if (const RMCmdObject* container = containerLink.Get())
    {
        if (region != nullptr && container->region != region)
            region->RemoveBrigade(GetID());
        region = container->region;
    }
    else if (region == nullptr || !region->ContainsPoint(pos))
    {
        if (region != nullptr)
            region->RemoveBrigade(GetID());
        region = game != nullptr ? game->FindPathRegionAt(pos) : nullptr;
        if (region == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error setting brigade region. Region not found at pos (%.2f, %.2f) (%d, %s)",
                                      pos.x, pos.y, static_cast<int32_t>(GetID()), GetTypeName().c_str()));
        region->AddBrigade(gameListLink);
        RefreshRegions();
    }
    UpdatePressurePlates();
    // A brigade of the player discovers the map region it enters.
    if (game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        if (RMMapRegion* mapRegion = game->FindFirstAnswering(pos); mapRegion != nullptr && !mapRegion->discovered)
            game->DiscoverRegion(*mapRegion);
}

void RMBrigade::UpdatePressurePlates()
{
    // A callback may change the list; the walk covers the plates stood on now.
    const std::vector<RMPressurePlate*> plates = pressurePlates;
    for (RMPressurePlate* plate : plates)
    {
        const float radius = plate->GetRadius();
        bool stays = false;
        if (region != nullptr)
        {
            if (std::isinf(radius) && radius > 0.0f)
            {
                const std::vector<RMPressurePlate*>& listed = region->GetPlates();
                stays = std::find(listed.begin(), listed.end(), plate) != listed.end();
            }
            else
                // On the edge it stays, as the plates' own step-off test keeps it.
                stays = VX5Vector::DistanceSquared(pos, plate->GetOrigin()) <= radius * radius;
        }
        if (stays)
            continue;
        ForgetPlate(plate);
        if (plate->RemoveBrigade(*this))
            plate->NotifyCallbacks(*this);
    }
}

void RMBrigade::RefreshRegions()
{
    nearRegions.clear();
    const uint32_t subclass = GetSubclass();
    if (region == nullptr || subclass == RMBrigadeType::SubclassCaravan || subclass == RMBrigadeType::SubclassEscort)
        return;
    LocateRegion(GetRangeValue() + NearRegionMargin, centre, nearRegions);
}

void RMBrigade::UpdateTerrainCell()
{
    RMGame* game = GetGame();
    if (game == nullptr || IsInContainer())
        return;
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t cell = 0;
    game->GetTerrainCell(pos.x, pos.y, column, row, cell, RMWorldPatch::FogDivisions);
    bool changed = false;
    if (m_terrainCell == nullptr || m_terrainColumn != column || m_terrainRow != row)
    {
        m_terrainCell = game->FindGridCell(column, row);
        m_terrainColumn = column;
        m_terrainRow = row;
        changed = true;
    }
    if (terrainValue != static_cast<int32_t>(cell))
    {
        terrainValue = static_cast<int32_t>(cell);
        changed = true;
    }
    if (!changed)
        return;
    // On another cell the brigade may have come into or out of the player's sight.
    fogDirty = 1;
    const bool player = GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
    UpdateWorldPatches(pos.x, pos.y, player);
    if (dummy || !player || !CanFight() || IsRoutingOrSurrendered())
        return;
    if (RMMapRegion* mapRegion = game->FindFirstAnswering(pos); mapRegion != nullptr && !mapRegion->discovered)
        game->DiscoverRegion(*mapRegion);
}
