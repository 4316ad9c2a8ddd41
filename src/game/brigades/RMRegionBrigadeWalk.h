// RMRegionBrigadeWalk: the brigades listed by a path region, visited in list order with the next one fetched ahead.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/units/RMPathRegion.h"

#include <cstddef>
#include <vector>

/*
 The brigades' supply, enemy and crowding steps each walk the brigade lists of the regions near
 them, every update. Those walks wait on memory, one brigade after another, far more than on
 their tests; so the walk asks for the next entry's brigade while the caller tests this one (the
 entries themselves lie side by side). Entries gone or not brigades are passed over. The way down
 from the world object, a virtual base, goes through its commandable part and its kind: a
 dynamic_cast of every entry walks the whole class graph, a large share of these steps with many
 brigades about. The visit must not change the region's brigade list.
*/
template <typename Visit>
void RMForEachRegionBrigade(RMPathRegion& region, Visit&& visit)
{
    const std::vector<RMPathRegion::WorldObjectLink>& brigades = region.GetBrigades();
    const size_t count = brigades.size();
    for (size_t k = 0; k < count; ++k)
    {
        if (k + 1 < count)
            __builtin_prefetch(brigades[k + 1].Get());
        RMWorldObject* object = brigades[k].Get();
        RMCmdObject* commandable = object != nullptr ? object->AsCmdObject() : nullptr;
        // Only brigades are of the brigade kind.
        if (commandable != nullptr && commandable->GetKind() == RMWorldObject::KindBrigade)
            visit(static_cast<RMBrigade&>(*commandable));
    }
}
