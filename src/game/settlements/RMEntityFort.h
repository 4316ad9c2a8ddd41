// RMEntityFort: the fort of the countryside, as far as the building base makes it.
#pragma once

#include "game/settlements/RMBuildingKind.h"

// A building of world-object kind fort (KindFort); its own keys and behaviour come with the fort.
class RMEntityFort : public RMBuildingKind<RMWorldObject::KindFort>
{
public:
    explicit RMEntityFort(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Fort"); }
};
