// RMEntityLoadingSceneType: construction and its class id test.
#include "game/frontend/RMEntityLoadingSceneType.h"

RMEntityLoadingSceneType::RMEntityLoadingSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

bool RMEntityLoadingSceneType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityGUISceneType::IsKindOf(classId);
}
