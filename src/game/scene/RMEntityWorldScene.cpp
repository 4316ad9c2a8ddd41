// RMEntityWorldScene: the frame's path finding step.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Profiler.h"

void RMEntityWorldScene::Think(float frameTime)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    RMPathFinder* finder = game != nullptr ? game->GetPathFinder() : nullptr;
    if (finder == nullptr)
        return;
    const VX5ProfilerScope section("paththink", __LINE__);
    finder->UpdateRequests(frameTime);
}
