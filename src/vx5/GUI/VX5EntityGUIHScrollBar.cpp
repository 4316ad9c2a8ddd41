// VX5EntityGUIHScrollBar: the layout of the horizontal bar's buttons, trough and thumb.
#include "vx5/GUI/VX5EntityGUIHScrollBar.h"

#include "vx5/GUI/VX5EntityGUIButton.h"

VX5EntityGUIHScrollBar::VX5EntityGUIHScrollBar(VX5EntityGUIHScrollBarType* type) : VX5EntityGUIScrollBar(type)
{
}

void VX5EntityGUIHScrollBar::UpdateTransform(bool centred)
{
    if (!IsTransformDirty())
        return;
    VX5EntityGUIScrollBar::UpdateTransform(centred);
    const float width = GetSize().x;
    const float height = GetSize().y;
    const float track = width - 2.0f * height;
    if (GetAdvanceButton() != nullptr)
        GetAdvanceButton()->SetRect(width - height, 0.0f, height, height);
    if (GetRecedeButton() != nullptr)
        GetRecedeButton()->SetRect(0.0f, 0.0f, height, height);
    PlaceFrames(GetTroughSet(), height, 0.0f, track, height);
    PlaceFrames(GetThumbSet(), track * GetValue() + height, 0.0f, track * GetThumbSize(), height);
}
