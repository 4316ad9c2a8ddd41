// VX5EntityGUIButtonType: the GUI button type, as far as the entity manager needs it: its class id "GBTN".
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

// Stands in for the GUI button type until the GUI framework is built: it reads nothing of its definition
// beyond the variables.
class VX5EntityGUIButtonType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GBTN");

    VX5EntityGUIButtonType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
