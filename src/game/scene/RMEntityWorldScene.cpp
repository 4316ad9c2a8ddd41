// RMEntityWorldScene: the clearing of the game when the scene goes.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/world/RMGame.h"

RMEntityWorldScene::RMEntityWorldScene(RMEntityWorldSceneType* type) : VX5EntityGUIScene(type) {}

RMEntityWorldScene::~RMEntityWorldScene()
{
    const VX5EntityBaseType* type = GetType();
    auto* application = type != nullptr ? dynamic_cast<RMApp*>(type->GetApplication()) : nullptr;
    if (RMGame* game = application != nullptr ? application->GetGame() : nullptr)
        game->ClearGame(true);
}
