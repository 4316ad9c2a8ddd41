// PlatformDebugger: whether a debugger is attached to this process.
#pragma once

#include <cstdint>
#include <string>

// True while another process traces this one (a debugger attached); false when nothing does or
// the system cannot tell.
bool PlatformIsDebuggerPresent();
// The tracer's process id read from the text of a process status file ("TracerPid:" line); 0 when
// the line is missing or not a number.
int64_t PlatformTracerPidFromStatus(const std::string& statusText);
