// VX5EntityGUIMessageBoxType: the message box type, as far as the entity manager needs it: its class id
// "MSBX".
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Stands in for the message box type until the GUI framework is built: it reads nothing of its definition
// beyond the variables.
class VX5EntityGUIMessageBoxType : public VX5EntityGUISceneType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("MSBX");

    VX5EntityGUIMessageBoxType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
