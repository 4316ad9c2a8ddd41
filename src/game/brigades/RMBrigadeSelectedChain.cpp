// RMBrigade: the walk up a group through its selected brigades.
#include "game/brigades/RMBrigade.h"

namespace
{
using Dir = RMFormationManager::LinkDir;

// The brigade linked in that direction when it is selected, else null.
RMBrigade* SelectedLink(const RMBrigade& from, Dir dir, uint32_t layer)
{
    RMBrigade* linked = from.GetLinkedBrigade(dir, layer);
    return linked != nullptr && linked->IsSelected() ? linked : nullptr;
}
} // namespace

RMBrigade* RMBrigade::FollowSelectedLinkChain(uint32_t layer) const
{
    if (!IsSelected())
        return nullptr;
    const RMBrigade* reached = this;
    for (;;)
    {
        RMBrigade* next = SelectedLink(*reached, Dir::left, layer);
        if (next == nullptr)
            next = SelectedLink(*reached, Dir::front, layer);
        // A loop of links made by mistake ends the walk where it began.
        if (next == nullptr || next == this)
            break;
        reached = next;
    }
    return const_cast<RMBrigade*>(reached);
}
