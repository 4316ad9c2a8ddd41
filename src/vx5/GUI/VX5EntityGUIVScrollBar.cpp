// VX5EntityGUIVScrollBar: the layout of the vertical bar's buttons, trough and thumb.
#include "vx5/GUI/VX5EntityGUIVScrollBar.h"

#include "vx5/GUI/VX5EntityGUIButton.h"

#include <cmath>

namespace
{
// The height of a button as wide as the bar; square when its mesh gives no usable ratio.
float ButtonHeight(const VX5EntityGUIButton* button, float width)
{
    if (button == nullptr)
        return 0.0f;
    const float aspect = button->GetMeshAspectRatio();
    return aspect > 0.0f && std::isfinite(aspect) ? width / aspect : width;
}
} // namespace

VX5EntityGUIVScrollBar::VX5EntityGUIVScrollBar(VX5EntityGUIVScrollBarType* type) : VX5EntityGUIScrollBar(type)
{
}

void VX5EntityGUIVScrollBar::UpdateTransform(bool centred)
{
    if (!IsTransformDirty())
        return;
    VX5EntityGUIScrollBar::UpdateTransform(centred);
    const float width = GetSize().x;
    const float height = GetSize().y;
    const float advance = ButtonHeight(GetAdvanceButton(), width);
    const float recede = ButtonHeight(GetRecedeButton(), width);
    const float track = height - recede - advance;
    if (GetAdvanceButton() != nullptr)
        GetAdvanceButton()->SetRect(0.0f, height - advance, width, advance);
    if (GetRecedeButton() != nullptr)
        GetRecedeButton()->SetRect(0.0f, 0.0f, width, recede);
    PlaceFrames(GetTroughSet(), 0.0f, recede, width, track);
    PlaceFrames(GetThumbSet(), 0.0f, track * GetValue() + recede, width, track * GetThumbSize());
}
