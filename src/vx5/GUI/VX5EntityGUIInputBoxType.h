// VX5EntityGUIInputBoxType: the input box type, as far as the entity manager needs it: its class id "INBX".
#pragma once

#include "vx5/GUI/VX5EntityGUIMessageBoxType.h"

// Stands in for the input box type until the GUI framework is built: it reads nothing of its definition
// beyond the variables.
class VX5EntityGUIInputBoxType : public VX5EntityGUIMessageBoxType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("INBX");

    VX5EntityGUIInputBoxType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
