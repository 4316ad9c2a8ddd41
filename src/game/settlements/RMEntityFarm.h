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

    // The crops burn while the active burn level is above 0.
    bool IsBurning() const { return activeburnlevel > 0.0f; }
    // Whether a fire set now would take: not in full blaze, not being put out, and with crops
    // left to burn (a burn level below 1.0 or supplies in store).
    bool CanBurn() const;
};
