// VX5EntityGUIVScrollBarType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIVScrollBarType.h"

VX5EntityGUIVScrollBarType::VX5EntityGUIVScrollBarType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIScrollBarType(application, node)
{
}

bool VX5EntityGUIVScrollBarType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIScrollBarType::IsKindOf(classId);
}
