// VX5EntityGUISpriteGroupType: the GUI sprite group type, as far as the entity manager needs it: its class id
// "GSPG".
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

// Stands in for the GUI sprite group type until the GUI framework is built: it reads nothing of its
// definition beyond the variables.
class VX5EntityGUISpriteGroupType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GSPG");

    VX5EntityGUISpriteGroupType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
