// VX5EntityGUISpriteGroupType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"

VX5EntityGUISpriteGroupType::VX5EntityGUISpriteGroupType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
}

bool VX5EntityGUISpriteGroupType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}
