// VX5DebugTrace: the engine's trace of minor problems met while reading content.
#pragma once

#include <string>

// Notes for a developer that are not worth an error (a definition of an unknown class, a type
// defined a second time). They go to the debugger output, as given.
void VX5DebugTrace(const std::string& text);
