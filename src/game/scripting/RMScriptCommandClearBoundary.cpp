// RMScriptCommandClearBoundary: what the command does.
#include "game/scripting/RMScriptCommandClearBoundary.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Drops the game's boundary and its message first and rebuilds the scene's boundary last, so that
// the rebuild runs on the cleared state. A game without a scene still answers Done.
uint32_t RMScriptCommandClearBoundary::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    game->SetLoadedBoundary(nullptr);
    game->SetBoundaryMessage(0);
    if (RMEntityGameScene* scene = game->GetGameScene())
        scene->RebuildBoundary();
    return Done;
}
