// PlatformQuitSignal: the signal handlers and the flag they set.
#include "platform/PlatformQuitSignal.h"

#include <csignal>
#include <signal.h>

namespace
{
// A signal handler may only store into a lock-free flag; everything else happens in the pump.
volatile std::sig_atomic_t g_quitRequested = 0;
int g_scopes = 0;

constexpr int HandledSignals[] = {SIGTERM, SIGINT};
struct sigaction g_previous[sizeof(HandledSignals) / sizeof(HandledSignals[0])];

extern "C" void OnQuitSignal(int)
{
    g_quitRequested = 1;
}
} // namespace

PlatformQuitSignalScope::PlatformQuitSignalScope()
{
    if (g_scopes++ > 0)
        return;
    g_quitRequested = 0;
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < sizeof(HandledSignals) / sizeof(HandledSignals[0]); ++i)
        sigaction(HandledSignals[i], &action, &g_previous[i]);
}

PlatformQuitSignalScope::~PlatformQuitSignalScope()
{
    if (--g_scopes > 0)
        return;
    for (size_t i = 0; i < sizeof(HandledSignals) / sizeof(HandledSignals[0]); ++i)
        sigaction(HandledSignals[i], &g_previous[i], nullptr);
}

bool PlatformQuitSignalScope::TakeQuitRequest()
{
    if (g_quitRequested == 0)
        return false;
    g_quitRequested = 0;
    return true;
}
