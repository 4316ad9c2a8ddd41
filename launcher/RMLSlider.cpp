// RMLSlider: track, thumb, drag and keys.
#include "RMLSlider.h"

#include "RMLSkin.h"
#include "RMLStretchedImage.h"

#include <algorithm>

RMLSlider::RMLSlider(int32_t id, const RMLRect& rect, const RMLSkin& skin) : RMLControl(id, rect)
{
    for (size_t state = 0; state < m_tracks.size(); ++state)
        m_tracks[state] = RMLComposeStretchedImage(skin.sliderParts[0][state], skin.sliderParts[1][state],
                                                   skin.sliderParts[2][state], rect.width, rect.height);
    for (const RMLImage& thumb : skin.sliderThumbs)
        m_thumbWidth = std::max(m_thumbWidth, thumb.GetWidth());
    m_thumbWidth = std::max(m_thumbWidth, 1);
}

void RMLSlider::SetPosition(int32_t position)
{
    m_position = std::clamp(position, 0, Maximum);
}

RMLRect RMLSlider::GetThumbRect() const
{
    const int32_t travel = std::max(0, m_rect.width - m_thumbWidth);
    return RMLRect{m_rect.x + travel * m_position / Maximum, m_rect.y, m_thumbWidth, m_rect.height};
}

void RMLSlider::Draw(PlatformImage& target, const RMLSkin& skin) const
{
    const uint32_t state = FiveStateIndex();
    m_tracks[state].Blend(target, m_rect.x, m_rect.y);
    const RMLImage& thumb = skin.sliderThumbs[state];
    const RMLRect box = GetThumbRect();
    thumb.Blend(target, static_cast<int32_t>(box.x + box.width * 0.5 - thumb.GetWidth() * 0.5),
                static_cast<int32_t>(box.y + box.height * 0.5 - thumb.GetHeight() * 0.5));
}

void RMLSlider::DragTo(int32_t x)
{
    const int32_t travel = std::max(1, m_rect.width - m_thumbWidth);
    SetPosition(((x - m_rect.x - m_thumbWidth / 2) * Maximum + travel / 2) / travel);
}

void RMLSlider::OnMouseDown(int32_t x, int32_t)
{
    if (!IsEnabled())
        return;
    m_dragging = true;
    DragTo(x);
}

void RMLSlider::OnMouseUp(int32_t x, int32_t)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    DragTo(x);
    Notify(RMLNotification::SliderEnded);
}

void RMLSlider::OnMouseMove(int32_t x, int32_t y)
{
    if (m_dragging)
        DragTo(x);
    TrackHover(x, y, GetThumbRect());
}

bool RMLSlider::OnKey(PlatformCanvasKey key)
{
    int32_t step = 0;
    if (key == PlatformCanvasKey::Left || key == PlatformCanvasKey::Down)
        step = -1;
    else if (key == PlatformCanvasKey::Right || key == PlatformCanvasKey::Up)
        step = 1;
    else if (key == PlatformCanvasKey::PageUp)
        step = -PageSize;
    else if (key == PlatformCanvasKey::PageDown)
        step = PageSize;
    if (step == 0 || !IsEnabled())
        return false;
    SetPosition(m_position + step);
    Notify(RMLNotification::SliderEnded);
    return true;
}
