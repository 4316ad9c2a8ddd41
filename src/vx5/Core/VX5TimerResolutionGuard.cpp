// VX5TimerResolutionGuard: the 1 ms timer-period request and the process-wide guard.
#include "vx5/Core/VX5TimerResolutionGuard.h"

#include "platform/PlatformClock.h"

VX5TimerResolutionGuard::VX5TimerResolutionGuard(PlatformClock& source) : m_source(source)
{
    m_source.BeginTimerPeriod(PeriodMilliseconds);
}

VX5TimerResolutionGuard::~VX5TimerResolutionGuard()
{
    m_source.EndTimerPeriod(PeriodMilliseconds);
}

void VX5TimerResolutionGuard::Ensure()
{
    // A function-local static: made on first use, destroyed at exit, which gives the request back.
    static VX5TimerResolutionGuard guard(PlatformSystemClock());
}
