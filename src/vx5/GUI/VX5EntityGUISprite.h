// VX5EntityGUISprite: a GUI sprite; for now it draws its rectangle in its type's colour.
#pragma once

#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"

#include <array>

// Until sprites draw their mesh, a sprite whose type has a colour draws its whole rectangle in it
// (times the inherited colour) through the device's clear of a rectangle, cut to the scissor
// test; an inherited alpha of 0 draws nothing, any other alpha draws opaque.
class VX5EntityGUISprite : public VX5EntityGUIElement
{
public:
    explicit VX5EntityGUISprite(VX5EntityGUISpriteType* type);

    bool Draw() override;

private:
    // The rectangle of the window in back-buffer pixels; false when it has no place there.
    bool PixelRect(VX5IntRect& rect);
    // Clears the window's rectangle to the colour (red, green, blue; 0 to 1) through the device.
    void FillRect(const std::array<float, 4>& colour);

    VX5EntityGUISpriteType* m_spriteType;
};
