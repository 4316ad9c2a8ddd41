// VX5EntityGUIHScrollBarType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIHScrollBarType.h"

VX5EntityGUIHScrollBarType::VX5EntityGUIHScrollBarType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIScrollBarType(application, node)
{
}

bool VX5EntityGUIHScrollBarType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIScrollBarType::IsKindOf(classId);
}
