// RMBrigade: its update and the deletion of a defunct brigade.
#include "RMBrigade.h"

#include "RMApp.h"
#include "RMEntityGameScene.h"
#include "RMGame.h"

// Reports a brigade's update to the game scene, if there is one, and removes a defunct brigade
// from the game.
void RMBrigade::Update()
{
    RMGame* game = GetGame();
    if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr)
        scene->CountBrigadeUpdate();
}

void DeleteDefunctBrigade(RMApp* application, RMBrigade* brigade)
{
    if (brigade == nullptr)
        return;
    RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    // The list entry is erased before the delete because its handle is stored in the brigade
    // itself.
    if (game != nullptr && brigade->GetBrigadeListLink().IsValid())
        game->GetBrigades().erase(brigade->GetBrigadeListLink());
    delete brigade;
}
