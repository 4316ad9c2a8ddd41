// RMWindowColour: setting a HUD element's "WindowColour".
#include "game/hud/RMWindowColour.h"

#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/GUI/VX5EntityGUIElement.h"

#include <algorithm>

void RMSetWindowColour(VX5EntityGUIWindow* window, const std::array<float, 4>& colour)
{
    RMSetElementVector(window, "WindowColour", colour);
}

void RMSetElementVector(VX5EntityGUIWindow* window, const char* name, const std::array<float, 4>& value)
{
    // The cast also gives null for a null window, so callers may pass one and nothing happens.
    auto* element = dynamic_cast<VX5EntityGUIElement*>(window);
    if (element == nullptr)
        return;
    // A parameter of that name that is not a vector is left untouched. The copy writes four
    // floats, so the vector's value must have room for four.
    if (auto* vector = dynamic_cast<VX5ShaderVectorParam*>(
            VX5ShaderManager::RegisterParam(name, VX5ShaderParamType::Vector, element->GetParams())))
        std::copy(value.begin(), value.end(), vector->AccessValue().begin());
}
