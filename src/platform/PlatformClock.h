// PlatformClock: the time sources the engine reads (millisecond timer, high-resolution counter, sleep).
#pragma once

#include <cstdint>

// The three readings the engine's clocks take, behind one interface so that a test can supply
// its own time. The millisecond timer is a 32-bit value that wraps to 0 after 2^32 ms (about
// 49.7 days); the counter is a signed 64-bit tick count with a fixed number of ticks per second.
// A source does not promise any relation between its two readings: callers that use both must
// guard against one of them jumping.
class PlatformClock
{
public:
    virtual ~PlatformClock() = default;

    // Milliseconds since an arbitrary origin, modulo 2^32.
    virtual uint32_t GetMilliseconds() = 0;
    // Ticks per second of the counter; false (and frequency untouched) when there is no counter.
    virtual bool QueryCounterFrequency(int64_t& frequency) = 0;
    // The counter's current tick count; only meaningful when a frequency could be queried.
    virtual int64_t QueryCounter() = 0;
    // Suspends the calling thread for about the given number of milliseconds.
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Asks for the timer's resolution to be raised to the given period, and gives the request back.
    // Requests are counted: each begin must be matched by one end with the same period.
    virtual void BeginTimerPeriod(uint32_t milliseconds) = 0;
    virtual void EndTimerPeriod(uint32_t milliseconds) = 0;
};

// The real time of this machine, read from the monotonic clock: milliseconds and counter share
// one origin, the counter ticks in nanoseconds. The timer already runs at 1 ms or better here,
// so the period requests change nothing.
class PlatformSteadyClock final : public PlatformClock
{
public:
    static constexpr int64_t CounterFrequency = 1000000000;

    uint32_t GetMilliseconds() override;
    bool QueryCounterFrequency(int64_t& frequency) override;
    int64_t QueryCounter() override;
    void Sleep(uint32_t milliseconds) override;
    void BeginTimerPeriod(uint32_t) override {}
    void EndTimerPeriod(uint32_t) override {}
};

// A clock that moves only when told to, for tests and headless runs. The millisecond timer and
// the counter are set independently (so a test can make them disagree); Sleep advances both by
// the time slept. The counter can be made absent, as on a machine without one.
class PlatformFakeClock final : public PlatformClock
{
public:
    // Starts at 0 ms and 0 ticks, with a counter of the given frequency.
    explicit PlatformFakeClock(int64_t counterFrequency = 1000000) : m_frequency(counterFrequency) {}

    uint32_t GetMilliseconds() override { return m_milliseconds; }
    bool QueryCounterFrequency(int64_t& frequency) override;
    int64_t QueryCounter() override { return m_counter; }
    void Sleep(uint32_t milliseconds) override;
    void BeginTimerPeriod(uint32_t milliseconds) override;
    void EndTimerPeriod(uint32_t milliseconds) override;

    void SetMilliseconds(uint32_t milliseconds) { m_milliseconds = milliseconds; }
    void SetCounter(int64_t ticks) { m_counter = ticks; }
    // Without a counter QueryCounterFrequency answers false.
    void SetCounterAvailable(bool available) { m_counterAvailable = available; }
    // Advances the millisecond timer (wrapping at 2^32) and the counter by the same time.
    void Advance(uint32_t milliseconds);

    uint32_t GetTotalSlept() const { return m_totalSlept; }
    // Period requests begun and not yet ended (negative when more were ended than begun).
    int32_t GetOpenPeriodRequests() const { return m_openPeriods; }
    uint32_t GetLastRequestedPeriod() const { return m_lastPeriod; }

private:
    uint32_t m_milliseconds = 0;
    int64_t m_counter = 0;
    int64_t m_frequency;
    bool m_counterAvailable = true;
    uint32_t m_totalSlept = 0;
    int32_t m_openPeriods = 0;
    uint32_t m_lastPeriod = 0;
};

// The process's real clock, shared by everything that is not given another source.
PlatformClock& PlatformSystemClock();
