// RMScriptCommands: the registration of the game's script commands with the script manager.
#pragma once

class RMGame;
class VX5ScriptManager;

// The running game that the game's script commands work on: stored by RMGame::Load, cleared when
// that game is destroyed.
extern RMGame* g_scriptCommandGame;
// The fog-of-war switch, on at start; the "fog" command turns it off and on. While it is off,
// discovering a map region reveals no cells.
extern bool g_fogOfWar;

// Registers every game script command class under its name; the application's constructor calls
// it once. The game's commands come with their own subsystem; until then there is none to
// register, and scripts reach only the engine's commands.
void RegisterScriptCommands(VX5ScriptManager& scriptManager);
