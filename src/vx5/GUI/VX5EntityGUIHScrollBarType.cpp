// VX5EntityGUIHScrollBarType: its scroll bars and its class id test.
#include "vx5/GUI/VX5EntityGUIHScrollBarType.h"

#include "vx5/GUI/VX5EntityGUIHScrollBar.h"

VX5EntityGUIHScrollBarType::VX5EntityGUIHScrollBarType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIScrollBarType(application, node)
{
}

VX5EntityBase* VX5EntityGUIHScrollBarType::CreateEntity()
{
    return new VX5EntityGUIHScrollBar(this);
}

bool VX5EntityGUIHScrollBarType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIScrollBarType::IsKindOf(classId);
}
