// VX5EntityGUISpriteType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUISpriteType.h"

VX5EntityGUISpriteType::VX5EntityGUISpriteType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIElementType(application, node)
{
}

bool VX5EntityGUISpriteType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIElementType::IsKindOf(classId);
}
