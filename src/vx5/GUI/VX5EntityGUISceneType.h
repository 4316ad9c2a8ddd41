// VX5EntityGUISceneType: the scene type, as far as the entity manager needs it: its class id "SCNE".
#pragma once

#include "vx5/GUI/VX5EntityGUIWindowType.h"

// Stands in for the scene type until the GUI framework is built: it reads nothing of its definition
// beyond the variables.
class VX5EntityGUISceneType : public VX5EntityGUIWindowType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("SCNE");

    VX5EntityGUISceneType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
