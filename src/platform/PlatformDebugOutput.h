// PlatformDebugOutput: the debugger-output channel (standard error by default, capturable by tests).
#pragma once

#include <functional>
#include <string>

// Fire-and-forget diagnostic text for a developer. Real runs write it to standard error; a test
// installs a sink to read what was written. The text is passed on exactly as given.
void PlatformDebugOutput(const std::string& utf8Text);

using PlatformDebugSink = std::function<void(const std::string&)>;
// Replaces the sink; an empty function restores standard error. Answers the previous sink.
PlatformDebugSink PlatformSetDebugSink(PlatformDebugSink sink);
