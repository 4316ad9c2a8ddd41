// RMEntityShrine: the shrine of the countryside, as far as the building base makes it.
#pragma once

#include "game/settlements/RMBuildingKind.h"

// A building of world-object kind shrine (KindShrine); its own keys and behaviour come with the shrine.
class RMEntityShrine : public RMBuildingKind<RMWorldObject::KindShrine>
{
public:
    explicit RMEntityShrine(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Shrine"); }
};
