// RMEntityTerrainPropType: the terrain prop type, as far as the entity manager needs it: its class id "PROP".
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the terrain prop type until the terrain props are built: it reads nothing of its
// definition beyond the variables, and makes props that only stand and keep their state.
class RMEntityTerrainPropType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("PROP");

    RMEntityTerrainPropType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
