// VX5EntityGUIFrameType: the GUI frame type, as far as the entity manager needs it: its class id "GFRM".
#pragma once

#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"

// Stands in for the GUI frame type until the GUI framework is built: it reads nothing of its definition
// beyond the variables.
class VX5EntityGUIFrameType : public VX5EntityGUISpriteGroupType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GFRM");

    VX5EntityGUIFrameType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
