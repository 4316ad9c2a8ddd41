// RMEntityFort: the fort's command grid: the camera, food for the selected brigade, its generals and disbanding.
#include "game/settlements/RMEntityFort.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/settlements/RMHabitation.h"
#include "game/world/RMGame.h"
#include "vx5/types/VX5NumericHelpers.h"

namespace
{
constexpr uint32_t ErrorNoSupply = 21;
constexpr uint32_t ErrorCantCarryCargo = 24;
constexpr uint32_t ErrorUnknown = 51;
// The buff of a brigade that a general has joined.
constexpr uint32_t BuffHasGeneral = 17;
} // namespace

void RMEntityFort::AddContextCommands(ContextCommandRecord& out, uint32_t& flag)
{
    // The flag is cleared before the stage is tested, so an unfinished fort also hands back 0 and
    // leaves the record as it came.
    flag = 0;
    if (IsComplete())
        RMOfferTradeRoute(*this, out);
}

// The refusal checks of a position run in the order written, and 0 means that nothing refuses the
// command. A missing or shared selection is therefore reported before any cargo reason.
void RMEntityFort::BuildCommandMenu(RMCommandMenu& menu)
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const RMBrigade* brigade = nullptr;
    // Links that lead to no brigade set the pointer back to null, so it stays null unless the
    // search stops at a brigade.
    for (const Link& link : game->GetSelection())
        if ((brigade = GetLinkedBrigade(link)) != nullptr)
            break;
    const bool one = game->CountSelected(0) == 1;
    const RMBrigadeType* type = brigade != nullptr ? brigade->GetType() : nullptr;
    const bool carries = type != nullptr && type->carrycargo;
    const uint32_t alone = brigade != nullptr && one ? 0 : ErrorUnknown;

    menu.Set(0, "centercameraselect", 0);
    // A lone brigade that can carry cargo, at a fort with 0 food, passes the first two checks and
    // gets 21.
    menu.Set(3, "loadfood",
             VX5FirstNonZero(alone, carries ? 0 : ErrorCantCarryCargo,
                             cargo[CargoSupplies].amount > 0.0f ? 0 : ErrorNoSupply, VX5ListEndMarker));
    // Carrying implies a type and so a brigade, which makes the cargo read valid. An empty hold
    // gives the same code as a brigade that can't carry.
    menu.Set(4, "unloadfood",
             VX5FirstNonZero(alone, carries && brigade->cargo[CargoSupplies].amount > 0.0f ? 0 : ErrorCantCarryCargo, VX5ListEndMarker));
    menu.Set(5, "detachgenerals", brigade != nullptr && one && brigade->HasTypeFlag(BuffHasGeneral) ? 0 : ErrorUnknown);
    menu.Set(8, "disband",
             VX5FirstNonZero(brigade != nullptr ? 0 : ErrorUnknown, one && type->disbandable ? 0 : ErrorUnknown, VX5ListEndMarker));
}
