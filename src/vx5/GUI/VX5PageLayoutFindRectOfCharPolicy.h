// VX5PageLayoutTexture::FindRectOfCharPolicy: the walk that finds where one character of the text lies.
#pragma once

#include "vx5/GUI/VX5PageLayoutLayoutPolicy.h"

// Emits lines until the glyph of the wanted character (given by its address inside the text of a
// character-data node of the document) is placed, then stops the pass with its rectangle in
// texture pixels: the pen position, the line's ascent and descent, the glyph's own advance.
class VX5PageLayoutTexture::FindRectOfCharPolicy : public LayoutPolicy
{
public:
    FindRectOfCharPolicy(VX5PageLayoutTexture& texture, const wchar_t* character);

    bool EmitLine() override { return Emit(*this); }
    bool OnGlyph();
    const VX5IntRect& GetRect() const { return m_rect; }

private:
    const wchar_t* m_wanted;
    VX5IntRect m_rect;
};
