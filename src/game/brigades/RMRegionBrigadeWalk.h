// RMRegionBrigadeWalk: the brigades listed by a path region, visited in list order with the next one fetched ahead.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/units/RMPathRegion.h"

#include <iterator>
#include <list>

/*
 The brigades' supply, enemy and crowding steps each walk the brigade lists of the regions near
 them, every update. Those walks wait on memory, one brigade after another, far more than on
 their tests; so the walk asks for the next entry's brigade while the caller tests this one.
 Entries gone or not brigades are passed over. The way down from the world object, a virtual
 base, goes through its commandable part and its kind: a dynamic_cast of every entry walks the
 whole class graph, a large share of these steps with many brigades about.
*/
template <typename Visit>
void RMForEachRegionBrigade(RMPathRegion& region, Visit&& visit)
{
    const std::list<RMPathRegion::WorldObjectLink>& brigades = region.GetBrigades();
    for (auto link = brigades.begin(); link != brigades.end(); ++link)
    {
        if (const auto next = std::next(link); next != brigades.end())
            __builtin_prefetch(next->Get());
        RMWorldObject* object = link->Get();
        RMCmdObject* commandable = object != nullptr ? object->AsCmdObject() : nullptr;
        // Only brigades are of the brigade kind.
        if (commandable != nullptr && commandable->GetKind() == RMWorldObject::KindBrigade)
            visit(static_cast<RMBrigade&>(*commandable));
    }
}
