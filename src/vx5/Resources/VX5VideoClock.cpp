// VX5VideoClock: whole periods out of the accumulated time.
#include "vx5/Resources/VX5VideoClock.h"

#include <cmath>

uint32_t VX5VideoClock::Advance(float frameTime)
{
    if (std::isfinite(frameTime))
        m_clock += frameTime;
    const float period = 1000.0f / m_frameRate;
    uint32_t frames = 0;
    while (m_clock > period)
    {
        const float next = m_clock - period;
        // A clock so large that a period no longer changes it would never run down.
        if (next == m_clock)
        {
            m_clock = 0.0f;
            break;
        }
        m_clock = next;
        ++frames;
    }
    return frames;
}
