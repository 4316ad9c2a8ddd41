// VX5EntityGUIMessageBoxType: the message box type: no keys of its own, its boxes and its class id
// "MSBX".
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

class VX5EntityGUIMessageBoxType : public VX5EntityGUISceneType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("MSBX");

    VX5EntityGUIMessageBoxType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIMessageBox of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
