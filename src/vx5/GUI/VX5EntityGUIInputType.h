// VX5EntityGUIInputType: the text input type, as far as the entity manager needs it: its class id "GINP".
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

class VX5EntityGUIInputType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GINP");

    VX5EntityGUIInputType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIInput of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
