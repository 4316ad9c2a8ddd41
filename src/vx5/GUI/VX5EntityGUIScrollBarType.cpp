// VX5EntityGUIScrollBarType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIScrollBarType.h"

VX5EntityGUIScrollBarType::VX5EntityGUIScrollBarType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
}

bool VX5EntityGUIScrollBarType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}
