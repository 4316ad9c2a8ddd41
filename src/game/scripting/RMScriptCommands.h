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

// Registers every game script command class under its name, one registration per row of the
// command table and in its order; the application's constructor calls it once, before any script
// is read. Commands reach the game through RMScriptLookups.
void RegisterScriptCommands(VX5ScriptManager& scriptManager);
