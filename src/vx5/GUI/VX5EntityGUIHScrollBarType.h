// VX5EntityGUIHScrollBarType: the horizontal scroll bar type: class id "GHSC".
#pragma once

#include "vx5/GUI/VX5EntityGUIScrollBarType.h"

// The horizontal scroll bar type: the keys of every scroll bar type, and horizontal scroll bars.
class VX5EntityGUIHScrollBarType : public VX5EntityGUIScrollBarType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GHSC");

    VX5EntityGUIHScrollBarType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIHScrollBar of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
