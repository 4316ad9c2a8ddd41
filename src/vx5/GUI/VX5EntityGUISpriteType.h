// VX5EntityGUISpriteType: the GUI sprite type: class id "GSPR" and the sprite mesh its sprites show.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"

// Besides the element keys it reads "meshent", the class and type name of the sprite mesh that
// its sprites show.
class VX5EntityGUISpriteType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GSPR");

    VX5EntityGUISpriteType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUISprite of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    const VX5EntitySpec& GetMeshSpec() const { return m_mesh; }
    // The width-to-height ratio of the sprite mesh type that "meshent" names ("SPRM"); 0 without one.
    float GetAspectRatio() const;

private:
    VX5EntitySpec m_mesh;
};
