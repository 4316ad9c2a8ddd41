// VX5EntityGUISpriteType: the GUI sprite type, as far as the entity manager needs it: its class id "GSPR".
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"

#include <array>

// Stands in for the GUI sprite type until sprites draw their mesh: of its definition it reads the
// element keys, the sprite mesh it shows ("meshent", a class and type name) and a flat colour
// ("colour", a colour text or up to four numbers) that its sprites draw their rectangle in.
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

    bool HasColour() const { return m_hasColour; }
    const std::array<float, 4>& GetColour() const { return m_colour; }

private:
    VX5EntitySpec m_mesh;
    bool m_hasColour = false;
    std::array<float, 4> m_colour{1.0f, 1.0f, 1.0f, 1.0f};
};
