// VX5EntityGUIElementType: the base of the GUI element types: class id "GUIE" and, for now, a flat colour.
#pragma once

#include "vx5/GUI/VX5EntityGUIWindowType.h"

#include <array>

// The shader and parameter lists of elements come with the widgets. Until then an element type
// reads one key of its own, "colour" (a colour text or up to four numbers), and its elements
// draw their rectangle in that colour; a type without it draws nothing. The prototypes of the
// widget classes build types derived from it.
class VX5EntityGUIElementType : public VX5EntityGUIWindowType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GUIE");

    VX5EntityGUIElementType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIElement of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    bool HasColour() const { return m_hasColour; }
    const std::array<float, 4>& GetColour() const { return m_colour; }

private:
    bool m_hasColour = false;
    std::array<float, 4> m_colour{1.0f, 1.0f, 1.0f, 1.0f};
};
