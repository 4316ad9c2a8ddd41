// VX5EntityGUISpriteType: the GUI sprite type, as far as the entity manager needs it: its class id "GSPR".
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

// Stands in for the GUI sprite type until the GUI framework is built: it reads nothing of its definition
// beyond the variables.
class VX5EntityGUISpriteType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GSPR");

    VX5EntityGUISpriteType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
