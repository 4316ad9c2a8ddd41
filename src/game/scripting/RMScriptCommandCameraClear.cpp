// RMScriptCommandCameraClear: what the command does.
#include "game/scripting/RMScriptCommandCameraClear.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Empties the strategy camera's actions, but only once a scene is known to exist.
uint32_t RMScriptCommandCameraClear::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // Called for its failure alone: without a scene it raises before anything is deleted.
    RMScriptSceneOf(*game);
    game->GetStrategyCamera().DeleteAllActions();
    return Done;
}
