// VX5MsecTime: stamps from the millisecond timer, with the resolution guard taken on first use.
#include "vx5/Core/VX5MsecTime.h"

#include "platform/PlatformClock.h"
#include "vx5/Core/VX5TimerResolutionGuard.h"

VX5MsecTime VX5MsecTime::Now()
{
    return Now(PlatformSystemClock());
}

VX5MsecTime VX5MsecTime::Now(PlatformClock& source)
{
    VX5TimerResolutionGuard::Ensure();
    return VX5MsecTime(source.GetMilliseconds());
}
