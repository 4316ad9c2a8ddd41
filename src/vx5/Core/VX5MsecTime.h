// VX5MsecTime: a millisecond time stamp of the multimedia timer.
#pragma once

#include <cstdint>

class PlatformClock;

// A 32-bit millisecond reading; it wraps to 0 after 2^32 ms. Taking the first stamp raises the
// timer's resolution to 1 ms for the rest of the run (VX5TimerResolutionGuard).
class VX5MsecTime
{
public:
    constexpr VX5MsecTime() = default;
    constexpr explicit VX5MsecTime(uint32_t milliseconds) : m_milliseconds(milliseconds) {}

    // The machine's timer now.
    static VX5MsecTime Now();
    // The given source's timer now (the resolution guard still belongs to the machine's timer).
    static VX5MsecTime Now(PlatformClock& source);

    constexpr uint32_t GetMilliseconds() const { return m_milliseconds; }
    constexpr bool operator==(const VX5MsecTime&) const = default;

private:
    uint32_t m_milliseconds = 0;
};
