// PlatformQuitSignal: termination signals (SIGTERM, SIGINT) turned into a quit request that a message pump
// picks up.
#pragma once

// While at least one scope is alive, SIGTERM and SIGINT no longer end the process at once: they
// set a flag that the owner of the scope takes with TakeQuitRequest and turns into a Quit
// message, so that a run without a display ends as cleanly as one whose window was closed. The
// first scope installs the handlers and clears the flag; the last one puts the previous handlers
// back. The flag is one for the process: of several scopes, the first to take it gets it.
// Scopes are created and destroyed on the main thread.
class PlatformQuitSignalScope
{
public:
    PlatformQuitSignalScope();
    ~PlatformQuitSignalScope();
    PlatformQuitSignalScope(const PlatformQuitSignalScope&) = delete;
    PlatformQuitSignalScope& operator=(const PlatformQuitSignalScope&) = delete;

    // Whether a termination signal arrived since the flag was last taken; clears it.
    bool TakeQuitRequest();
};
