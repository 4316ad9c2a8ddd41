// RMEntityLoadingSceneType: construction, the scenes it makes and its class id test.
#include "game/frontend/RMEntityLoadingSceneType.h"

#include "game/frontend/RMEntityLoadingScene.h"

#include <new>

// Gives the loading scene a type that is constructed like any scene type, yet reports success for
// caching and release without doing any work.
RMEntityLoadingSceneType::RMEntityLoadingSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMEntityLoadingSceneType::CreateEntity()
{
    return new (std::nothrow) RMEntityLoadingScene(this);
}

bool RMEntityLoadingSceneType::IsKindOf(uint32_t classId) const
{
    // No inherited test is called, so ids accepted further up are refused here.
    return classId == ClassId || classId == VX5EntityBaseType::ClassId;
}

bool RMEntityLoadingSceneType::CacheResources(uint32_t)
{
    return true;
}

bool RMEntityLoadingSceneType::ReleaseResources()
{
    return true;
}
