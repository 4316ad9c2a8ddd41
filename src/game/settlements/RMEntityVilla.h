// RMEntityVilla: the villa of the countryside, as far as the building base makes it.
#pragma once

#include "game/settlements/RMBuildingKind.h"

// A building of world-object kind villa (KindVilla); its own keys and behaviour come with the villa.
class RMEntityVilla : public RMBuildingKind<RMWorldObject::KindVilla>
{
public:
    explicit RMEntityVilla(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Villa"); }
};
