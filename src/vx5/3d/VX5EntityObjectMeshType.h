// VX5EntityObjectMeshType: the object mesh type, as far as the entity manager needs it: its class id "OBJM".
#pragma once

#include "vx5/3d/VX5EntityMeshType.h"

// Stands in for the object mesh type until the mesh and terrain layer is built: it reads nothing of its
// definition beyond the variables.
class VX5EntityObjectMeshType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("OBJM");

    VX5EntityObjectMeshType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
