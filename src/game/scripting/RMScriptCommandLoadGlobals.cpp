// RMScriptCommandLoadGlobals: what the command does.
#include "game/scripting/RMScriptCommandLoadGlobals.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

uint32_t RMScriptCommandLoadGlobals::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The reload itself puts the speed back to the file's default entry.
    game->LoadGlobals();
    return Done;
}
