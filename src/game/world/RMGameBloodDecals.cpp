// RMGame: the blood stains on the ground.
#include "game/world/RMGame.h"

#include "game/world/RMWorldPatch.h"

RMBloodDecal& RMGame::AddBloodDecal(const RMBloodDecal& decal)
{
    RMBloodDecal& added = m_bloodDecals.emplace_back(decal);
    if (RMWorldPatch* patch = GetCellAt(added.centre); patch != nullptr)
        patch->GetBloodDecals().push_back(&added);
    return added;
}
