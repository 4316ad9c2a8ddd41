// VX5EntityParticleSystemType: the base of the particle system types, as far as the entity manager needs it:
// its class id "PSYS".
#pragma once

#include "vx5/3d/VX5EntityMeshType.h"

// Stands in for the base of the particle system types until the mesh and terrain layer is built: it reads
// nothing of its definition beyond the variables. No built-in prototype builds it; particle system types
// derive from it.
class VX5EntityParticleSystemType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("PSYS");

    VX5EntityParticleSystemType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
