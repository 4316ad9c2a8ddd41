// VX5EntityGUIFrameType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUIFrameType.h"

VX5EntityGUIFrameType::VX5EntityGUIFrameType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISpriteGroupType(application, node)
{
}

bool VX5EntityGUIFrameType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUISpriteGroupType::IsKindOf(classId);
}
