// RMLStatic: its text and its click.
#include "RMLStatic.h"

#include "RMLSkin.h"

RMLStatic::RMLStatic(int32_t id, const std::string& text, const RMLRect& rect, Alignment alignment)
    : RMLControl(id, rect), m_text(text), m_alignment(alignment)
{
}

RMLStatic::RMLStatic(int32_t id, const std::string& text, int32_t x, int32_t y, const RMLSkin& skin)
    : RMLControl(id, RMLRect{x, y, 0, 0}), m_text(text), m_alignment(Alignment::Left)
{
    if (skin.labelFont != nullptr)
        m_rect = RMLRect{x, y, skin.labelFont->MeasureWidth(text), skin.labelFont->GetLineHeight()};
}

void RMLStatic::Draw(PlatformImage& target, const RMLSkin& skin) const
{
    if (skin.labelFont == nullptr)
        return;
    const PlatformFont& font = *skin.labelFont;
    const int32_t x = m_alignment == Alignment::Centred
                          ? m_rect.x + (m_rect.width - font.MeasureWidth(m_text)) / 2
                          : m_rect.x;
    font.Draw(target, x, m_rect.y + (m_rect.height - font.GetLineHeight()) / 2, m_text, m_colour);
}

void RMLStatic::OnMouseUp(int32_t x, int32_t y)
{
    if (m_notifying && m_rect.Contains(x, y))
        Notify(RMLNotification::Clicked);
}
