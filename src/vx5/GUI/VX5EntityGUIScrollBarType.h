// VX5EntityGUIScrollBarType: the base of the scroll bar types, as far as the entity manager needs it: its
// class id "GSCR".
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

// Stands in for the base of the scroll bar types until the GUI framework is built: it reads nothing of its
// definition beyond the variables. No prototype builds it directly; the types derived from it do.
class VX5EntityGUIScrollBarType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GSCR");

    VX5EntityGUIScrollBarType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
