// VX5Clock: seconds since the last start, from the counter guarded by the millisecond timer.
#include "vx5/Core/VX5Clock.h"

#include "platform/PlatformClock.h"

#include <cmath>

VX5Clock::VX5Clock() : VX5Clock(PlatformSystemClock()) {}

VX5Clock::VX5Clock(PlatformClock& source) : m_source(&source)
{
    int64_t frequency = 0;
    // A counter that claims no ticks per second cannot measure anything.
    m_highResolution = m_source->QueryCounterFrequency(frequency) && frequency > 0;
    if (m_highResolution)
        m_frequency = frequency;
    Start();
}

void VX5Clock::Start()
{
    m_startMilliseconds = m_source->GetMilliseconds();
    if (m_highResolution)
        m_startCount = m_source->QueryCounter();
    m_started = true;
}

double VX5Clock::GetSeconds() const
{
    if (!m_started)
        return 0.0;
    // Unsigned subtraction gives the right interval across the timer's wrap at 2^32.
    const uint32_t elapsed = m_source->GetMilliseconds() - m_startMilliseconds;
    const double milliseconds = static_cast<double>(elapsed) * 0.001;
    if (!m_highResolution)
        return milliseconds;
    const double counter =
        static_cast<double>(m_source->QueryCounter() - m_startCount) / static_cast<double>(m_frequency);
    // Written so that a difference that is not a number also falls back to the timer.
    if (std::fabs(counter - milliseconds) < CounterJumpSeconds)
        return counter;
    return milliseconds;
}

double VX5Clock::GetAbsoluteSeconds() const
{
    if (m_highResolution)
        return static_cast<double>(m_source->QueryCounter()) / static_cast<double>(m_frequency);
    return static_cast<double>(m_source->GetMilliseconds()) * 0.001;
}
