// RMCmdObject: generals (and every other held object) entering and leaving a holder's contents.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectObservers.h"

void RMCmdObject::AddGeneral(RMCmdObject* general)
{
    if (general == nullptr)
        return;
    // A general belongs to one holder at a time; attaching it again here moves it to the back.
    if (RMCmdObject* holder = general->containerLink.Get())
        holder->RemoveGeneral(general->GetID());
    general->containerLink = GetGameListLink();
    contents.push_back(general->GetGameListLink());
    general->fogHidden = fogHidden;
    general->discovered = discovered;
    RMRefreshObservers(*this);
    CountContents();
    if (general->IsSelected() || IsSelected())
        RaiseRefreshMask(RefreshAll);
}

void RMCmdObject::RemoveGeneral(uint32_t objectId)
{
    for (auto entry = contents.begin(); entry != contents.end();)
    {
        RMCmdObject* held = entry->Get();
        if (held == nullptr)
        {
            entry = contents.erase(entry);
            continue;
        }
        if (held->GetID() != objectId)
        {
            ++entry;
            continue;
        }
        held->containerLink = Link();
        if (held->IsSelected())
            RaiseRefreshMask(RefreshAll);
        entry = contents.erase(entry);
    }
    RMRefreshObservers(*this);
    CountContents();
    if (IsSelected())
        RaiseRefreshMask(RefreshAll);
}
