// VX5EntityGUIPageLayoutType: the page layout type, as far as the entity manager needs it: its class id
// "GPLO".
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

// Stands in for the page layout type until the GUI framework is built: it reads nothing of its definition
// beyond the variables.
class VX5EntityGUIPageLayoutType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GPLO");

    VX5EntityGUIPageLayoutType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
