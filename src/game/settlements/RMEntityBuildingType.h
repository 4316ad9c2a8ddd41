// RMEntityBuildingType: the building type, as far as the entity manager needs it: its class id "BLDG".
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the building type until the buildings are built: it reads nothing of its definition
// beyond the variables, and its entities are plain entities.
class RMEntityBuildingType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("BLDG");

    RMEntityBuildingType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
