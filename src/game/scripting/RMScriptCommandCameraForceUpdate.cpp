// RMScriptCommandCameraForceUpdate: what the command does.
#include "game/scripting/RMScriptCommandCameraForceUpdate.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Runs the strategy camera's Think once, outside its usual turn.
uint32_t RMScriptCommandCameraForceUpdate::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // Zero time, so movement that depends on elapsed time does not advance.
    game->GetStrategyCamera().Think(0.0f);
    return Done;
}
