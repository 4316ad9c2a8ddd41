// VX5EntityGUIVScrollBarType: the vertical scroll bar type, as far as the entity manager needs it: its class
// id "GVSC".
#pragma once

#include "vx5/GUI/VX5EntityGUIScrollBarType.h"

// Stands in for the vertical scroll bar type until the GUI framework is built: it reads nothing of its
// definition beyond the variables.
class VX5EntityGUIVScrollBarType : public VX5EntityGUIScrollBarType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GVSC");

    VX5EntityGUIVScrollBarType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
