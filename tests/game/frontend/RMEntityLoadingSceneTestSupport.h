// RMEntityLoadingSceneTestSupport: a loading scene made from the defined layout as a game start makes it, for the loading scene's tests.
#pragma once

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/frontend/RMEntityLoadingSceneType.h"
#include "platform/PlatformClock.h"
#include "vx5/Entities/VX5EntityManager.h"

// The scene of class and type "RMLoadingScene" on the clock, handing over to "RMGameScene"; not
// yet under the root window. Null when the entity made is no loading scene.
inline RMEntityLoadingScene* RMMakeLoadingScene(RMApp& application, PlatformClock& clock)
{
    VX5EntityBase* made = application.GetEntityManager()->AddEntityFromSpec(
        {.className = "RMLoadingScene", .typeName = "RMLoadingScene"}, RMEntityLoadingSceneType::ClassId);
    auto* scene = dynamic_cast<RMEntityLoadingScene*>(made);
    if (scene == nullptr)
    {
        delete made;
        return nullptr;
    }
    scene->SetClock(clock);
    scene->SetNextScene("RMGameScene", "RMGameScene");
    return scene;
}
