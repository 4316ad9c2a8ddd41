// RMBrigade: the relocation of a released general and the dissolving of a group.
#include "game/brigades/RMBrigade.h"

#include <vector>

void RMBrigade::Destroy(uint32_t reason, const RMCmdObject::Link& container)
{
    m_relocationReason = reason;
    if (const RMCmdObject* holding = container.Get())
        SetPosition(holding->GetWorldPosition());
    // A brigade lost with its last unit (on land, in battle or to the weather at sea) is taken
    // out by the scheduler; its notice, passengers and pile come with the brigade's destruction.
    if (reason == LostOnLand || reason == LostInBattle || reason == LostToWeather)
        deleted = true;
    UpdateMode();
}

void RMBrigade::DissolveGroup(uint32_t layer, std::list<Link>& members, bool)
{
    // Collected first: clearing the links ends the walk.
    std::vector<RMBrigade*> group;
    for (RMBrigade* member = GetNextGroupMember(layer, 0); member != nullptr && member != this;
         member = member->GetNextGroupMember(layer, 0))
        group.push_back(member);
    for (RMBrigade* member : group)
    {
        members.push_back(member->gameListLink);
        member->formationManager.ClearLinks(layer);
    }
    formationManager.ClearLinks(layer);
    if (frontLine == nullptr)
        deleted = true;
}
