// RMEntityOutpost: the outpost of the countryside, as far as the building base makes it.
#pragma once

#include "game/settlements/RMBuildingKind.h"

// A building of world-object kind outpost (KindOutpost); its own keys and behaviour come with the outpost.
class RMEntityOutpost : public RMBuildingKind<RMWorldObject::KindOutpost>
{
public:
    explicit RMEntityOutpost(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Outpost"); }
};
