// VX5DebugTrace: forwards the trace to the debugger output.
#include "vx5/VX5DebugTrace.h"

#include "platform/PlatformDebugOutput.h"

void VX5DebugTrace(const std::string& text)
{
    PlatformDebugOutput(text);
}
