// RMLProgram: the launcher program's entry while it has no window: the self-update modes, then the update on the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Exit codes of the launcher program.
inline constexpr int32_t RMLExitUpdated = 0;     // up to date, updated, or handed over to a restart
inline constexpr int32_t RMLExitNotUpdated = 1;  // the update failed, timed out or found no server
inline constexpr int32_t RMLExitStartFailed = 2; // the launcher could not start

/*
 The program: argument 0 is its path. Unless it runs in copy mode (started from the staging
 folder, it keeps the current folder of the launcher that started it), it makes its own folder the
 current folder, as the game does. Then RMLApp carries out a self-update mode; after copy mode
 (or a refused mode) the program ends with the mode's code. Otherwise it initialises the
 application, reads the user's settings ("UpdateURL", "UpdatePublicKey") and runs the update
 machine on a 100 ms tick, writing each status line to standard output, until the machine rests
 or posts a quit; on a machine with a display the launcher's window (RMLDialogue) runs instead and
 drives the machine from its main page.
*/
int32_t RMLProgram(const std::vector<std::wstring>& arguments);

// main's body: the UTF-8 command line as wide arguments, then RMLProgram.
int32_t RMLProgramMain(int32_t argc, char** argv);
