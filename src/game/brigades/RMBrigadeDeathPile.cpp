// RMBrigade: the pile of supplies that a brigade leaves on the ground when it surrenders or is wiped out.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <memory>

namespace
{
// Piles draw their ids from the space of objects made during play.
constexpr uint32_t IdAndMask = 0xffff;
constexpr uint32_t IdOrMask = 0x10000;
// Supplies up to this much are not worth a pile.
constexpr float LeastPileSupplies = 1.0f;
// A pile left by a ship floats just above the water line.
constexpr float WaterLevel = 0.11f;
constexpr float FloatDepth = 0.08f;
} // namespace

void RMBrigade::DropDeathPile()
{
    // Ahead, to one side, behind and to the other side of the centre.
    const VX5Vector side(-dir.y, dir.x);
    const VX5Vector candidates[4] = {centre + dir, centre + side, centre - dir, centre - side};
    float& supplies = cargo[CargoSupplies].amount;
    RMGame* game = GetGame();
    // Without a running game there is no ground to leave a pile on: the supplies stay.
    if (!(supplies > LeastPileSupplies) || game == nullptr)
        return;
    const VX5Vector spot = RMEntityCargoPile::FindSafePosition(*game, candidates, 4, &pos);

    const VX5EntitySpec& spec = m_type->supplydeathpile;
    std::unique_ptr<RMEntityCargoPile> pile =
        RMMakeBuildingEntity<RMEntityCargoPile>(GetApplication(), spec, RMEntityCargoPileType::ClassId);
    if (pile == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error creating death pile. (%s, %s)", spec.className.c_str(),
                                                spec.typeName.c_str()));
    const RMEntityCargoPileType* type = pile->GetPileType();

    const float height = m_type->waterunit ? WaterLevel - FloatDepth : game->SampleTerrainAt(spot.x, spot.y);
    pile->AssignID(IdAndMask, IdOrMask);
    pile->dropped = true;
    pile->SetAmount(supplies);
    if (pile->IsSelected())
        RaiseRefreshMask(RefreshStatus);
    TakeCargo(CargoSupplies, -1.0f);
    pile->SetPlacement(spot.x, spot.y, height, 0.0f);
    pile->faction = GetControllingFaction();
    // From here the game's pile list keeps it.
    RMEntityCargoPile* placed = pile.release();
    game->AddCargoPile(placed, true);
    if (type->GetCargoType() == CargoSupplies)
    {
        placed->region = game->FindPathRegionAt(spot);
        if (placed->region != nullptr)
            placed->region->GetCargoPiles().push_back(game->FindWorldObjectLink(placed));
    }
}
