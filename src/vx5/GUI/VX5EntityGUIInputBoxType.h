// VX5EntityGUIInputBoxType: the input box type: its boxes and its class id "INBX".
#pragma once

#include "vx5/GUI/VX5EntityGUIMessageBoxType.h"

class VX5EntityGUIInputBoxType : public VX5EntityGUIMessageBoxType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("INBX");

    VX5EntityGUIInputBoxType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIInputBox of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
