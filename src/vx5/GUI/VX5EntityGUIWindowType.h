// VX5EntityGUIWindowType: the window type, as far as the entity manager needs it: its class id "WIND".
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the window type until the GUI framework is built: it reads nothing of its definition
// beyond the variables, and its entities are plain entities.
class VX5EntityGUIWindowType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("WIND");

    VX5EntityGUIWindowType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
