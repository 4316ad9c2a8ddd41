// VX5EntityGUIButtonType: the GUI button type, as far as the entity manager needs it: its class id "GBTN".
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

class VX5EntityGUIButtonType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GBTN");

    VX5EntityGUIButtonType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIButton of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
