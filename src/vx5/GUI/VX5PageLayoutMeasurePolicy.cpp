// VX5PageLayoutTexture::MeasurePolicy: the walk that measures a text instead of emitting its lines.
#include "vx5/GUI/VX5PageLayoutMeasurePolicy.h"

#include <algorithm>

bool VX5PageLayoutTexture::MeasurePolicy::EmitLine()
{
    const VX5IntRect& margins = m_texture.GetMargins();
    m_size.x = std::max(m_size.x, m_leftEdge + m_line.width + margins.right);
    m_size.y = std::max(m_size.y, m_penY - m_line.descent + margins.bottom);
    return true;
}
