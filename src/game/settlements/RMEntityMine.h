// RMEntityMine: the mine of the countryside, as far as the building base makes it.
#pragma once

#include "game/settlements/RMBuildingKind.h"

// A building of world-object kind mine (KindMine); its own keys and behaviour come with the mine.
class RMEntityMine : public RMBuildingKind<RMWorldObject::KindMine>
{
public:
    explicit RMEntityMine(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Mine"); }
};
