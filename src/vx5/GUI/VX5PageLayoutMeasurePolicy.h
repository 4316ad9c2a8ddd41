// VX5PageLayoutTexture::MeasurePolicy: the walk that measures a text instead of emitting its lines.
#pragma once

#include "vx5/GUI/VX5PageLayoutLayoutPolicy.h"

// Keeps, over every line the walk commits, the widest line (left edge + line width + right margin)
// and the lowest line bottom (baseline - descent + bottom margin), from (0, 0). Spacing after the
// last line does not count.
class VX5PageLayoutTexture::MeasurePolicy : public LayoutPolicy
{
public:
    using LayoutPolicy::LayoutPolicy;

    bool EmitLine() override;
    const VX5Point& GetSize() const { return m_size; }

private:
    VX5Point m_size;
};
