// VX5EntityMeshType: the base of the mesh types, as far as the entity manager needs it: its class id "MESH".
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the base of the mesh types until the mesh and terrain layer is built: it reads nothing of its
// definition beyond the variables, and its entities are plain entities. No prototype builds it directly; the
// types derived from it do.
class VX5EntityMeshType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("MESH");

    VX5EntityMeshType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
