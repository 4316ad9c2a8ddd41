// RMDialogBase: the base's tooltip answer and its control look-up.
#include "game/frontend/RMDialogBase.h"

#include "vx5/VX5Exception.h"

bool RMDialogBase::BuildTooltip(RMEntityGameScene&, RMTooltipRecord&)
{
    return false;
}

VX5EntityGUIWindow& RMDialogBase::RequireControl(const std::string& name, uint32_t classId) const
{
    VX5EntityGUIWindow* control = FindChild(name, classId, true);
    if (control == nullptr)
        VX5_THROW(VX5Exception, "Dialog control not found: " + name);
    return *control;
}
