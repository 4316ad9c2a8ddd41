// RMLControl: hover tracking, visibility and notifications.
#include "RMLControl.h"

#include <algorithm>

// Fills rectangles clipped to the picture and keeps the flags and the callback that controls
// share. Hiding a control drops its focus as well as its hover, and a notification without a
// callback is dropped.
void RMLFillRect(PlatformImage& target, const RMLRect& rect, PlatformRGBA colour)
{
    const int32_t right = std::min(rect.x + rect.width, static_cast<int32_t>(target.GetWidth()));
    const int32_t bottom = std::min(rect.y + rect.height, static_cast<int32_t>(target.GetHeight()));
    for (int32_t y = std::max(0, rect.y); y < bottom; ++y)
        for (int32_t x = std::max(0, rect.x); x < right; ++x)
            target.SetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), colour);
}

void RMLControl::SetVisible(bool visible)
{
    m_visible = visible;
    m_hover = false;
    if (!visible)
        m_focus = false;
}

void RMLControl::TrackHover(int32_t x, int32_t y, const RMLRect& area)
{
    m_hover = m_visible && area.Contains(x, y);
}

void RMLControl::Notify(RMLNotification notification) const
{
    if (m_notify)
        m_notify(m_id, notification);
}

uint32_t RMLControl::FiveStateIndex() const
{
    if (!m_enabled)
        return 4;
    // Hover is bit 0 and focus bit 1, so both together give 1 | 2 = 3.
    return (m_hover ? 1u : 0u) | (m_focus ? 2u : 0u);
}
