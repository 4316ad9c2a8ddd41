// VX5EntityTerrainPatchType: the terrain patch type, as far as the entity manager needs it: its class id
// "TPCH".
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the terrain patch type until the mesh and terrain layer is built: it reads nothing of its
// definition beyond the variables, and its entities are plain entities.
class VX5EntityTerrainPatchType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("TPCH");

    VX5EntityTerrainPatchType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
