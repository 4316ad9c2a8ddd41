// RMLControl: hover tracking, visibility and notifications.
#include "RMLControl.h"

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
    return (m_hover ? 1u : 0u) | (m_focus ? 2u : 0u);
}
