// RMBuildingKind: the part that every kind of building shares: its own world-object kind.
#pragma once

#include "game/settlements/RMEntityBuilding.h"

// A building that answers the world-object kind Kind, and is also of every kind a building is.
template <uint32_t Kind> class RMBuildingKind : public RMEntityBuilding
{
public:
    explicit RMBuildingKind(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMEntityBuilding(type)
    {
    }

    bool IsKindOf(uint32_t kind) const override { return kind == Kind || RMEntityBuilding::IsKindOf(kind); }
    uint32_t GetKind() const override { return Kind; }
};
