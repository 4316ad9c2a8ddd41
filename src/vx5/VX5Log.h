// VX5Log: the engine's plain-text log file "log.txt".
#pragma once

#include <string>

// Appends message and CR LF to "log.txt" in the current folder and sends the same line to the
// debugger output. Line breaks inside message are written as they are; there is no time stamp
// or level. The file is opened and closed on every call, so nothing stays open between calls.
// A log file that cannot be opened or written loses the line: the call never raises.
void VX5WriteLog(const std::string& message);
