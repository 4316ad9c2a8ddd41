// PlatformClock: the monotonic-clock backend and the test clock.
#include "platform/PlatformClock.h"

#include <chrono>
#include <thread>

namespace
{
// Supplies the real and the test clock. The steady clock derives both its millisecond timer and
// its counter from this one reading, whereas the fake clock keeps them as two stored numbers that
// Sleep moves through Advance without blocking.
int64_t SteadyNanoseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}
} // namespace

uint32_t PlatformSteadyClock::GetMilliseconds()
{
    // Reduced modulo 2^32 so that the value wraps exactly as a 32-bit millisecond timer does.
    return static_cast<uint32_t>(static_cast<uint64_t>(SteadyNanoseconds() / 1000000));
}

bool PlatformSteadyClock::QueryCounterFrequency(int64_t& frequency)
{
    frequency = CounterFrequency;
    return true;
}

int64_t PlatformSteadyClock::QueryCounter()
{
    return SteadyNanoseconds();
}

void PlatformSteadyClock::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool PlatformFakeClock::QueryCounterFrequency(int64_t& frequency)
{
    if (!m_counterAvailable)
        return false;
    frequency = m_frequency;
    return true;
}

void PlatformFakeClock::Sleep(uint32_t milliseconds)
{
    m_totalSlept += milliseconds;
    Advance(milliseconds);
}

void PlatformFakeClock::BeginTimerPeriod(uint32_t milliseconds)
{
    ++m_openPeriods;
    m_lastPeriod = milliseconds;
}

void PlatformFakeClock::EndTimerPeriod(uint32_t milliseconds)
{
    --m_openPeriods;
    m_lastPeriod = milliseconds;
}

void PlatformFakeClock::Advance(uint32_t milliseconds)
{
    m_milliseconds += milliseconds; // unsigned: wraps at 2^32 like the real timer
    // Multiplying before dividing keeps the precision: at 1000000 ticks per second, 5 ms add 5 *
    // 1000000 / 1000 = 5000 ticks. A fraction of a tick is dropped.
    m_counter += static_cast<int64_t>(milliseconds) * m_frequency / 1000;
}

// The clock is built at the first call, so it can be used during the construction of other static
// objects too.
PlatformClock& PlatformSystemClock()
{
    static PlatformSteadyClock clock;
    return clock;
}
