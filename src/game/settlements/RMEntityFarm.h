// RMEntityFarm: the farm of the countryside, as far as the building base makes it.
#pragma once

#include "game/settlements/RMBuildingKind.h"

// A building of world-object kind farm (KindFarm); its own keys and behaviour come with the farm.
class RMEntityFarm : public RMBuildingKind<RMWorldObject::KindFarm>
{
public:
    explicit RMEntityFarm(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Farm"); }
};
