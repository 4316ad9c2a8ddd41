// PlatformOpenURL: hands a web address to the desktop's opener, started directly without a shell.
#pragma once

#include <functional>
#include <string>

// Starts the desktop's opener ("xdg-open", found through PATH) with the address as its one
// argument. No shell sees the address, so its characters cannot turn into commands or options.
// The opener runs on its own; it is reaped in the background. Answers whether it could be
// started (not whether a browser showed the page). The address is not checked here: callers
// decide which addresses they allow.
bool PlatformOpenURL(const std::string& address);

using PlatformURLOpener = std::function<bool(const std::string&)>;
// Replaces the opener for tests; an empty function restores the desktop's opener. Answers the
// previous one.
PlatformURLOpener PlatformSetURLOpener(PlatformURLOpener opener);
