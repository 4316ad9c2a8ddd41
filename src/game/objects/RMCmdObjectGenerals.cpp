// RMCmdObject: generals (and every other held object) entering and leaving a holder's contents.
#include "game/objects/RMCmdObject.h"

namespace
{
void RefreshObservers(const std::vector<RMCmdObject::Observer*>& observers)
{
    for (RMCmdObject::Observer* observer : observers)
        observer->Refresh();
}
} // namespace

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
    RefreshObservers(observers);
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
    RefreshObservers(observers);
    CountContents();
    if (IsSelected())
        RaiseRefreshMask(RefreshAll);
}
