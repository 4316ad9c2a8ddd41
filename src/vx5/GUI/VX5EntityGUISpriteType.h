// VX5EntityGUISpriteType: the GUI sprite type, as far as the entity manager needs it: its class id "GSPR".
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"

// Stands in for the GUI sprite type until the GUI framework is built: of its definition it reads the
// variables and the sprite mesh it shows ("meshent", a class and type name).
class VX5EntityGUISpriteType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GSPR");

    VX5EntityGUISpriteType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
    const VX5EntitySpec& GetMeshSpec() const { return m_mesh; }
    // The width-to-height ratio of the sprite mesh type that "meshent" names ("SPRM"); 0 without one.
    float GetAspectRatio() const;

private:
    VX5EntitySpec m_mesh;
};
