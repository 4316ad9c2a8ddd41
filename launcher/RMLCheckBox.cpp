// RMLCheckBox: its look and its click.
#include "RMLCheckBox.h"

#include "RMLSkin.h"

#include <algorithm>

// Measures and draws the check box from pictures that the skin owns, so the skin must be loaded
// before one is made. A press is remembered in m_pressed and becomes a click only if the release
// lies inside. Clicks and keys end in Notify and leave m_checked alone.
RMLCheckBox::RMLCheckBox(int32_t id, int32_t x, int32_t y, const RMLSkin& skin)
    : RMLControl(id, RMLRect{x, y, 0, 0})
{
    for (const RMLImage& image : skin.checkBox)
    {
        m_rect.width = std::max(m_rect.width, image.GetWidth());
        m_rect.height = std::max(m_rect.height, image.GetHeight());
    }
}

uint32_t RMLCheckBox::ImageIndex() const
{
    const uint32_t look = !IsEnabled() ? 1 : HasHover() ? 2 : HasFocus() ? 3 : 0;
    // Pictures lie in pairs, checked first: hover and unchecked gives 2 * 2 + 1 = 5, disabled and
    // checked gives 2.
    return look * 2 + (m_checked ? 0 : 1);
}

void RMLCheckBox::Draw(PlatformImage& target, const RMLSkin& skin) const
{
    skin.checkBox[ImageIndex()].Blend(target, m_rect.x, m_rect.y);
}

void RMLCheckBox::OnMouseDown(int32_t, int32_t)
{
    m_pressed = IsEnabled();
}

void RMLCheckBox::OnMouseUp(int32_t x, int32_t y)
{
    const bool click = m_pressed && m_rect.Contains(x, y);
    m_pressed = false;
    if (click)
        Notify(RMLNotification::Clicked);
}

bool RMLCheckBox::OnKey(PlatformCanvasKey key)
{
    if (key != PlatformCanvasKey::Space && key != PlatformCanvasKey::Return)
        return false;
    Press();
    return true;
}

void RMLCheckBox::Press()
{
    if (IsEnabled())
        Notify(RMLNotification::Clicked);
}
