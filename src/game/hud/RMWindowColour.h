// RMWindowColour: the shader vectors of a HUD element: "WindowColour", the tint of panels and backgrounds, and others by name.
#pragma once

#include <array>

class VX5EntityGUIWindow;

// Sets the element's own "WindowColour" (red, green, blue, alpha); a window that is no GUI element
// has no shader parameters and is left as it is.
void RMSetWindowColour(VX5EntityGUIWindow* window, const std::array<float, 4>& colour);
// Sets the element's own shader vector of that name, the same way.
void RMSetElementVector(VX5EntityGUIWindow* window, const char* name, const std::array<float, 4>& value);
