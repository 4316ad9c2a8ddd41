// VX5EntitySkeletonType: the skeleton type, as far as the entity manager needs it: its class id "SKEL".
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the skeleton type until the mesh and terrain layer is built: it reads nothing of its
// definition beyond the variables, and its entities are plain entities.
class VX5EntitySkeletonType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("SKEL");

    VX5EntitySkeletonType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
