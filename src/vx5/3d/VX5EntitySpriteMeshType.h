// VX5EntitySpriteMeshType: the sprite mesh type, as far as the entity manager needs it: its class id "SPRM".
#pragma once

#include "vx5/3d/VX5EntityMeshType.h"

// Stands in for the sprite mesh type until the mesh and terrain layer is built: it reads nothing of its
// definition beyond the variables, and its sprites have no texture rectangle yet, so each is square.
class VX5EntitySpriteMeshType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("SPRM");

    VX5EntitySpriteMeshType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
    // The width-to-height ratio of the sprite's texture rectangle in pixels: 1 while sprites have
    // no texture rectangle.
    float GetAspectRatio() const { return 1.0f; }
};
