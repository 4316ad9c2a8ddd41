// VX5EntityGUIVScrollBarType: the vertical scroll bar type: class id "GVSC".
#pragma once

#include "vx5/GUI/VX5EntityGUIScrollBarType.h"

// The vertical scroll bar type: the keys of every scroll bar type, and vertical scroll bars.
class VX5EntityGUIVScrollBarType : public VX5EntityGUIScrollBarType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GVSC");

    VX5EntityGUIVScrollBarType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIVScrollBar of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
