// VX5EntityGUISprite: the flat-colour drawing of a sprite.
#include "vx5/GUI/VX5EntityGUISprite.h"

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

VX5EntityGUISprite::VX5EntityGUISprite(VX5EntityGUISpriteType* type) : VX5EntityGUIElement(type), m_spriteType(type)
{
}

bool VX5EntityGUISprite::Draw()
{
    if (!IsVisible() || !m_spriteType->HasColour())
        return true;
    std::array<float, 4> colour = GetInheritedColour();
    for (size_t i = 0; i < colour.size(); ++i)
        colour[i] *= m_spriteType->GetColour()[i];
    if (colour[3] > 0.0f)
        FillRect(colour);
    return VX5EntityGUIElement::Draw();
}

bool VX5EntityGUISprite::PixelRect(VX5IntRect& rect)
{
    auto* root = dynamic_cast<VX5RootWindow*>(GetRoot());
    if (root == nullptr)
        return false;
    rect = root->ScreenRectToPixels(LocalToScreen(VX5Vector(0.0f, 0.0f)), LocalToScreen(GetSize()));
    const VX5GUIScissorState& scissor = root->GetScissorState();
    if (scissor.enabled)
        rect = VX5IntRect(std::max(rect.left, scissor.rect.left), std::max(rect.top, scissor.rect.top),
                          std::min(rect.right, scissor.rect.right), std::min(rect.bottom, scissor.rect.bottom));
    return rect.right > rect.left && rect.bottom > rect.top;
}

void VX5EntityGUISprite::FillRect(const std::array<float, 4>& colour)
{
    VX5App* application = GetApplication();
    VX5Display* display = application != nullptr ? application->GetDisplay() : nullptr;
    PlatformGraphicsDevice* device = display != nullptr ? display->GetDevice() : nullptr;
    VX5IntRect rect;
    if (device == nullptr || !PixelRect(rect))
        return;
    const uint32_t packed = 0xFF000000u | (Channel(colour[0]) << 16) | (Channel(colour[1]) << 8) | Channel(colour[2]);
    PlatformRect target;
    target.left = rect.left;
    target.top = rect.top;
    target.right = rect.right;
    target.bottom = rect.bottom;
    device->Clear({target}, PlatformClearTarget, packed, 1.0f, 0);
}
