// PlatformProcess: the running program's own path, and starting another program without waiting for it.
#pragma once

#include <string>
#include <vector>

// The full path of the running program's file (UTF-8); empty when the system cannot name it.
std::string PlatformProgramPath();

// Starts the program at path with the given arguments (argument 0, the program's own path, is
// added here) and returns at once; the child inherits the current folder and the environment.
// No shell sees the arguments, so each arrives as exactly one argument whatever its characters.
// The child is reaped in the background. Answers whether it could be started.
bool PlatformStartProgram(const std::string& path, const std::vector<std::string>& arguments);

// Makes the file at path executable by those who may read it; answers whether it now is.
bool PlatformMakeExecutable(const std::string& path);
