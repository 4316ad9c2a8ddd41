// VX5Clock: an interval clock in seconds over the high-resolution counter and the millisecond timer.
#pragma once

#include <cstdint>

class PlatformClock;

// Measures the seconds since its last start. The counter gives the precision; the millisecond
// timer, read beside it, is the fallback when there is no counter and the guard when the counter
// jumps (a counter reading 100 seconds or more away from the timer's is not believed).
// A clock starts itself when it is made and can be restarted at any time; it allocates nothing.
// It reads the time source it was given, which must outlive it.
class VX5Clock
{
public:
    // Guards counter readings: a difference from the timer of this many seconds or more is a jump.
    static constexpr double CounterJumpSeconds = 100.0;

    // Over the machine's real clock.
    VX5Clock();
    explicit VX5Clock(PlatformClock& source);

    void Start();
    // Seconds since the last start; 0.0 before the first start.
    double GetSeconds() const;
    // Seconds of the time source itself (counter ticks over frequency, else the timer's reading).
    double GetAbsoluteSeconds() const;

    bool IsHighResolution() const { return m_highResolution; }

private:
    PlatformClock* m_source;
    int64_t m_startCount = 0;
    int64_t m_frequency = 0;
    uint32_t m_startMilliseconds = 0;
    bool m_started = false;
    bool m_highResolution = false;
};
