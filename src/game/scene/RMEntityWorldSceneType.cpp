// RMEntityWorldSceneType: construction, its scenes and its class ids.
#include "game/scene/RMEntityWorldSceneType.h"

#include "game/scene/RMEntityWorldScene.h"

#include <new>

// Ties the world scene into the GUI scene type system: class tests try the scene's own id first,
// then the base type's.
RMEntityWorldSceneType::RMEntityWorldSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMEntityWorldSceneType::CreateEntity()
{
    // A failed allocation gives null here, not an exception.
    return new (std::nothrow) RMEntityWorldScene(this);
}

bool RMEntityWorldSceneType::IsKindOf(uint32_t classId) const
{
    return classId == RMEntityWorldScene::ClassId || VX5EntityGUISceneType::IsKindOf(classId);
}
