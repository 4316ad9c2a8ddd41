// RMScriptCommands: the game's script command registrations (none yet).
#include "game/scripting/RMScriptCommands.h"

void RegisterScriptCommands(VX5ScriptManager&) {}

RMGame* g_scriptCommandGame = nullptr;
bool g_fogOfWar = true;
