// VX5TimerResolutionGuard: holds the millisecond timer at 1 ms resolution while it lives.
#pragma once

#include <cstdint>

class PlatformClock;

// Asks the time source for a 1 ms timer period when made and gives the request back when
// destroyed. The process keeps one, over the machine's clock, from the first time stamp taken
// until exit (Ensure); tests may make their own over a test clock.
class VX5TimerResolutionGuard
{
public:
    static constexpr uint32_t PeriodMilliseconds = 1;

    explicit VX5TimerResolutionGuard(PlatformClock& source);
    ~VX5TimerResolutionGuard();
    VX5TimerResolutionGuard(const VX5TimerResolutionGuard&) = delete;
    VX5TimerResolutionGuard& operator=(const VX5TimerResolutionGuard&) = delete;

    // Makes the process-wide guard over the machine's clock on the first call; main thread only.
    static void Ensure();

private:
    PlatformClock& m_source;
};
