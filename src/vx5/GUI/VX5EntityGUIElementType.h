// VX5EntityGUIElementType: the base of the GUI element types, as far as the entity manager needs it: its
// class id "GUIE".
#pragma once

#include "vx5/GUI/VX5EntityGUIWindowType.h"

// Stands in for the base of the GUI element types until the GUI framework is built: it reads nothing of its
// definition beyond the variables. No prototype builds it directly; the types derived from it do.
class VX5EntityGUIElementType : public VX5EntityGUIWindowType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GUIE");

    VX5EntityGUIElementType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
