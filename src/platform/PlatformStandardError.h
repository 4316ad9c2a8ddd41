// PlatformStandardError: a text writer and the one that writes to standard error.
#pragma once

#include <functional>
#include <string>

// Where the services that talk to a person without a display (headless message boxes, the notice
// that a run is headless) write their UTF-8 text. Tests pass one that keeps the text.
using PlatformTextWriter = std::function<void(const std::string&)>;

// Writes the text to standard error as it is and flushes it.
void PlatformWriteStandardError(const std::string& utf8Text);
