// VX5PageLayoutTexture::FindRectOfCharPolicy: the walk that finds where one character of the text lies.
#include "vx5/GUI/VX5PageLayoutFindRectOfCharPolicy.h"

#include "vx5/GUI/VX5PageLayoutLineEmitter.h"

VX5PageLayoutTexture::FindRectOfCharPolicy::FindRectOfCharPolicy(VX5PageLayoutTexture& texture,
                                                                 const wchar_t* character)
    : LayoutPolicy(texture), m_wanted(character)
{
}

// Matches by address, so an equal letter elsewhere in the document is passed by. A bullet has no
// text and is ruled out first. With pen y 100, scroll 20, ascent 12 and descent -4, the rectangle
// runs from 68 to 84.
bool VX5PageLayoutTexture::FindRectOfCharPolicy::OnGlyph()
{
    if (!m_charText || m_charText->data() + m_charPosition != m_wanted)
        return true;
    const VX5Point& scroll = m_texture.GetScrollPosition();
    m_rect.left = m_penX - scroll.x;
    m_rect.top = m_penY - scroll.y - m_line.ascent;
    m_rect.right = m_rect.left + m_glyphAdvance;
    m_rect.bottom = m_penY - scroll.y - m_line.descent;
    return false;
}
