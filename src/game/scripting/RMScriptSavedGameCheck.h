// RMScriptSavedGameCheck: whether texts that a command carries may act from a saved game's script.
#pragma once

#include <string>

/*
 * A saved game's scripts come from outside, so the commands they may run are narrowed. Commands
 * that carry further scripts (click scripts, links in their mark-up) pass on that narrowing: what
 * they carry must itself be allowed. The texts are read through the running game's script
 * manager; without a running game nothing is allowed.
 */

// Every command of the script text (lines or ";"-separated commands) reads and may run from a
// saved game. The empty text passes.
bool RMScriptTextAllowedInSavedGame(const std::wstring& script);
// The mark-up reads, and each of its links that runs a script text ("script") carries an allowed
// text and each that loads a script file ("scriptfile") names a file of the game.
bool RMMarkupAllowedInSavedGame(const std::wstring& markup);
