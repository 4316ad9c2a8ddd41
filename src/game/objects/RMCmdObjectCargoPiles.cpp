// RMCmdObject: the cargo piles that show what a holding's cargo slots hold.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMEntityCargoPile.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

// Copies the amount in one cargo slot to the pile linked to it and refreshes the status panel if
// that pile is selected.
void RMCmdObject::SyncCargoPile(CargoType slot)
{
    if (slot < 0 || static_cast<uint32_t>(slot) >= CargoSlotCount)
        VX5_THROW(VX5Exception, VX5FormatString("Cargo type %d has no cargo slot.", static_cast<int32_t>(slot)));
    RMEntityCargoPile* pile = cargo[slot].pile.Get();
    // A slot need not have a pile; then there is nothing to update.
    if (pile == nullptr)
        return;
    pile->SetAmount(cargo[slot].amount);
    if (pile->IsSelected())
        RaiseRefreshMask(RefreshStatus);
    pile->Update();
    pile->StampUpdateTime();
}
