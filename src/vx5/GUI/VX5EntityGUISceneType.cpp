// VX5EntityGUISceneType: construction and its class id test.
#include "vx5/GUI/VX5EntityGUISceneType.h"

VX5EntityGUISceneType::VX5EntityGUISceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUIWindowType(application, node)
{
}

bool VX5EntityGUISceneType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUIWindowType::IsKindOf(classId);
}
