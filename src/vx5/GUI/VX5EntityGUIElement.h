// VX5EntityGUIElement: the base of the drawn widgets; for now it draws its rectangle in its type's colour.
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <array>

// An element's colour and tint weight are multiplied down the window tree. Until the shaders
// and the sprite mesh come, an element whose type has a colour draws its whole rectangle in it
// (times the inherited colour) through the device's clear of a rectangle, cut to the scissor
// test; an inherited alpha of 0 draws nothing, any other alpha draws opaque. Then its children
// draw. Elements start at depth 0.
class VX5EntityGUIElement : public VX5EntityGUIWindow
{
public:
    explicit VX5EntityGUIElement(VX5EntityGUIElementType* type);

    VX5EntityGUIElementType* GetType() const override { return m_elementType; }
    bool Draw() override;

    // The colour times the parent's inherited colour, up to the root.
    std::array<float, 4> GetInheritedColour() const;
    float GetInheritedTintWeight() const;

    // The rectangle of the window in back-buffer pixels; false when it has no place there.
    static bool PixelRect(VX5EntityGUIWindow& window, VX5IntRect& rect);
    // Clears the window's rectangle to the colour (red, green, blue; 0 to 1) through the device.
    static void FillRect(VX5EntityGUIWindow& window, const std::array<float, 4>& colour);

private:
    VX5EntityGUIElementType* m_elementType;
};
