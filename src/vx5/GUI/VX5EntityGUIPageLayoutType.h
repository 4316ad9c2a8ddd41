// VX5EntityGUIPageLayoutType: the page layout type, as far as the entity manager needs it: its class id
// "GPLO".
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"

class VX5EntityGUIPageLayoutType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GPLO");

    VX5EntityGUIPageLayoutType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIPageLayout of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
