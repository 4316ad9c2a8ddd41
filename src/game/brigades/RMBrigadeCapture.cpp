// RMBrigade: the dissolving of a group.
#include "game/brigades/RMBrigade.h"

#include <vector>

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
