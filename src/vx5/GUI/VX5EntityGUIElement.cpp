// VX5EntityGUIElement: inherited colours and the flat-colour drawing.
#include "vx5/GUI/VX5EntityGUIElement.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"

#include <algorithm>
#include <cmath>

namespace
{
uint32_t Channel(float value)
{
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

VX5EntityGUIElement::VX5EntityGUIElement(VX5EntityGUIElementType* type)
    : VX5EntityGUIWindow(type), m_elementType(type)
{
}

std::array<float, 4> VX5EntityGUIElement::GetInheritedColour() const
{
    std::array<float, 4> colour = GetColour();
    for (const VX5EntityGUIWindow* node = GetParent(); node != nullptr; node = node->GetParent())
        for (size_t i = 0; i < colour.size(); ++i)
            colour[i] *= node->GetColour()[i];
    return colour;
}

float VX5EntityGUIElement::GetInheritedTintWeight() const
{
    float weight = GetTintWeight();
    for (const VX5EntityGUIWindow* node = GetParent(); node != nullptr; node = node->GetParent())
        weight *= node->GetTintWeight();
    return weight;
}

bool VX5EntityGUIElement::Draw()
{
    if (m_elementType->HasColour())
    {
        std::array<float, 4> colour = GetInheritedColour();
        for (size_t i = 0; i < colour.size(); ++i)
            colour[i] *= m_elementType->GetColour()[i];
        if (colour[3] > 0.0f)
            FillRect(*this, colour);
    }
    return VX5EntityGUIWindow::Draw();
}

bool VX5EntityGUIElement::PixelRect(VX5EntityGUIWindow& window, VX5IntRect& rect)
{
    auto* root = dynamic_cast<VX5RootWindow*>(window.GetRoot());
    if (root == nullptr)
        return false;
    rect = root->ScreenRectToPixels(window.LocalToScreen(VX5Vector(0.0f, 0.0f)), window.LocalToScreen(window.GetSize()));
    const VX5GUIScissorState& scissor = root->GetScissorState();
    if (scissor.enabled)
        rect = VX5IntRect(std::max(rect.left, scissor.rect.left), std::max(rect.top, scissor.rect.top),
                          std::min(rect.right, scissor.rect.right), std::min(rect.bottom, scissor.rect.bottom));
    return rect.right > rect.left && rect.bottom > rect.top;
}

void VX5EntityGUIElement::FillRect(VX5EntityGUIWindow& window, const std::array<float, 4>& colour)
{
    VX5App* application = window.GetApplication();
    VX5Display* display = application != nullptr ? application->GetDisplay() : nullptr;
    PlatformGraphicsDevice* device = display != nullptr ? display->GetDevice() : nullptr;
    VX5IntRect rect;
    if (device == nullptr || !PixelRect(window, rect))
        return;
    const uint32_t packed = 0xFF000000u | (Channel(colour[0]) << 16) | (Channel(colour[1]) << 8) | Channel(colour[2]);
    PlatformRect target;
    target.left = rect.left;
    target.top = rect.top;
    target.right = rect.right;
    target.bottom = rect.bottom;
    device->Clear({target}, PlatformClearTarget, packed, 1.0f, 0);
}
