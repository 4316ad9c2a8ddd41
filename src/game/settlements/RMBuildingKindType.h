// RMBuildingKindType: the part that every kind of building type shares: its class id and its buildings.
#pragma once

#include "game/settlements/RMEntityBuildingType.h"

// A building type of the class id Id, which is also a "BLDG" (so a look-up of a building by class
// and type name finds it); its buildings are of the class Building.
template <uint32_t Id, class Building> class RMBuildingKindType : public RMEntityBuildingType
{
public:
    static constexpr uint32_t ClassId = Id;

    RMBuildingKindType(VX5App* application, VX5ConfigNode* node) : RMEntityBuildingType(application, node) {}

    bool IsKindOf(uint32_t classId) const override
    {
        return classId == ClassId || RMEntityBuildingType::IsKindOf(classId);
    }

protected:
    RMEntityBuilding* MakeBuilding() override { return new Building(this); }
};
