// VX5EntityGUIElementType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIElementType.h"

VX5EntityGUIElementType::VX5EntityGUIElementType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIWindowType(application, node)
{
}

bool VX5EntityGUIElementType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIWindowType::IsKindOf(classId);
}
