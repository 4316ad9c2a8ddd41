// VX5PageLayoutTexture::FindCharAtPosPolicy: the walk that finds which character of a text lies under a point.
#include "vx5/GUI/VX5PageLayoutFindCharAtPosPolicy.h"

#include "vx5/GUI/VX5PageLayoutLineEmitter.h"

VX5PageLayoutTexture::FindCharAtPosPolicy::FindCharAtPosPolicy(VX5PageLayoutTexture& texture,
                                                               const VX5Point& point, const VX5XMLCDataText& text)
    : LayoutPolicy(texture), m_point(point), m_text(&text), m_index(static_cast<uint32_t>(text.size()))
{
}

bool VX5PageLayoutTexture::FindCharAtPosPolicy::EmitLine()
{
    const int32_t baseline = m_penY - m_texture.GetScrollPosition().y;
    if (m_point.y < baseline - m_line.ascent)
        return false;
    if (m_point.y > baseline - m_line.descent)
        return true;
    m_metOnLine = false;
    return Emit(*this);
}

bool VX5PageLayoutTexture::FindCharAtPosPolicy::OnGlyph()
{
    if (m_charText != m_text)
        return true;
    const int32_t x0 = m_penX - m_texture.GetScrollPosition().x;
    if (m_point.x < x0)
    {
        // Left of the line's first character of the text: that character, not the text's end.
        if (!m_metOnLine)
        {
            m_index = m_charPosition;
            return false;
        }
        return true;
    }
    m_metOnLine = true;
    m_index = m_charPosition;
    if (m_point.x > x0 + m_glyphAdvance / 2)
        ++m_index;
    return m_point.x >= x0 + m_glyphAdvance;
}
