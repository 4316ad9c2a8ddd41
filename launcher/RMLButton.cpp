// RMLButton: its look, its caption and its click.
#include "RMLButton.h"

#include "RMLSkin.h"

#include <algorithm>

// Shows a clickable picture whose size grows from zero to that of its largest image. The enabled,
// hover and focus flags of the base class pick the image, and a click goes out through Notify.
// OnMouseDown has to come before OnMouseUp, because m_pressed carries the press across to the
// release.
RMLButton::RMLButton(int32_t id, const std::string& caption, int32_t x, int32_t y, uint32_t firstImageId,
                     PlatformMessageBox& boxes, const std::string& folder)
    : RMLControl(id, RMLRect{x, y, 0, 0}), m_caption(caption)
{
    for (uint32_t state = 0; state < m_images.size(); ++state)
    {
        m_images[state].Load(firstImageId + state, true, boxes, folder);
        m_rect.width = std::max(m_rect.width, m_images[state].GetWidth());
        m_rect.height = std::max(m_rect.height, m_images[state].GetHeight());
    }
}

uint32_t RMLButton::StateIndex() const
{
    if (!IsEnabled())
        return 3;
    return HasHover() ? 1 : HasFocus() ? 2 : 0;
}

void RMLButton::Draw(PlatformImage& target, const RMLSkin& skin) const
{
    m_images[StateIndex()].Blend(target, m_rect.x, m_rect.y);
    if (skin.labelFont == nullptr)
        return;
    const PlatformFont& font = *skin.labelFont;
    const int32_t x = m_rect.x + (m_rect.width - font.MeasureWidth(m_caption)) / 2;
    const int32_t y = m_rect.y + (m_rect.height - font.GetLineHeight()) / 2;
    font.Draw(target, x, y, m_caption,
              IsEnabled() ? PlatformRGBA{255, 255, 255, 255} : PlatformRGBA{160, 160, 160, 255});
}

void RMLButton::OnMouseDown(int32_t, int32_t)
{
    m_pressed = IsEnabled();
}

void RMLButton::OnMouseUp(int32_t x, int32_t y)
{
    const bool click = m_pressed && m_rect.Contains(x, y);
    m_pressed = false;
    // The point (-1, -1) lies outside a button placed at non-negative coordinates, so the hover
    // look goes until the next pointer move. This comes before Notify, whose receiver may hide the
    // button.
    TrackHover(-1, -1, m_rect);
    if (click)
        Notify(RMLNotification::Clicked);
}

bool RMLButton::OnKey(PlatformCanvasKey key)
{
    if (key != PlatformCanvasKey::Space && key != PlatformCanvasKey::Return)
        return false;
    Press();
    return true;
}

void RMLButton::Press()
{
    if (IsEnabled())
        Notify(RMLNotification::Clicked);
}
