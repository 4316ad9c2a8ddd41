// RMEntityGameSceneType: construction, the scenes it makes and its class ids.
#include "game/hud/RMEntityGameSceneType.h"

#include "game/hud/RMEntityGameScene.h"

#include <new>

// Builds game scenes for their entity type and leaves construction and the other class ids to the
// world scene type.
RMEntityGameSceneType::RMEntityGameSceneType(VX5App* application, VX5ConfigNode* node)
    : RMEntityWorldSceneType(application, node)
{
}

VX5EntityBase* RMEntityGameSceneType::CreateEntity()
{
    // A failed allocation gives null here instead of an exception.
    return new (std::nothrow) RMEntityGameScene(this);
}

bool RMEntityGameSceneType::IsKindOf(uint32_t classId) const
{
    return classId == RMEntityGameScene::ClassId || RMEntityWorldSceneType::IsKindOf(classId);
}
