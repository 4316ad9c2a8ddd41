// VX5PageLayoutTexture::FindCharAtPosPolicy: the walk that finds which character of a text lies under a point.
#pragma once

#include "vx5/GUI/VX5PageLayoutLayoutPolicy.h"

#include <string>

/*
 Looks for the character of one text (the text of one character-data node of the document, that
 very object) under a point in texture pixels. Lines above the point stop the pass, lines below
 it are passed over, and on the point's line each character of that text left of the point
 moves the answer: to its index when the point lies on its left half, after it on its right half.
 A point left of the line's first character of that text answers that character's index; a point
 on no line of the text answers the text's length.
*/
class VX5PageLayoutTexture::FindCharAtPosPolicy : public LayoutPolicy
{
public:
    FindCharAtPosPolicy(VX5PageLayoutTexture& texture, const VX5Point& point, const VX5XMLCDataText& text);

    bool EmitLine() override;
    bool OnGlyph();
    uint32_t GetIndex() const { return m_index; }

private:
    VX5Point m_point;
    const VX5XMLCDataText* m_text;
    uint32_t m_index;
    // Whether a character of the text was met on the point's line.
    bool m_metOnLine = false;
};
