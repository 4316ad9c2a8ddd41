// RMScriptCommandExpandUnit: what the command does.
#include "game/scripting/RMScriptCommandExpandUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Finds the brigade by its tag on each run and increments the level in place through the returned
// reference, so two runs take level 3 to 5.
uint32_t RMScriptCommandExpandUnit::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    ++RMScriptFindBrigadeByTag(*game, m_brigade).level;
    return Done;
}
