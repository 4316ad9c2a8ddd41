// VX5SoundActionFade: one step of a fade.
#include "vx5/Sound/VX5SoundActionFade.h"

#include "vx5/Sound/VX5SoundHandleBase.h"

#include <algorithm>

// Sets the level on a straight line in decibels by the clock, not by counting frames, and holds
// the front of the queue until the end time.
uint32_t VX5SoundActionFade::Think(float frameTime)
{
    uint32_t clock = 0;
    if (!Clock(clock))
        return VX5SoundActionDone;
    if (m_time != 0 && static_cast<uint64_t>(clock) + WholeMilliseconds(frameTime) < m_time)
        return VX5SoundActionWait;
    if (m_startLevel > 0.0f)
        m_startLevel = m_handle->GetVolume();
    float fraction = 1.0f;
    if (m_endTime > m_time)
    {
        // The look-ahead above can let a run in before m_time, where the unsigned difference would
        // wrap, so it counts as 0. From -20 to 0 over 1000 to 3000, clock 1500 gives 0.25 and -15.
        const double elapsed = clock > m_time ? static_cast<double>(clock - m_time) : 0.0;
        fraction = static_cast<float>(std::min(1.0, elapsed / static_cast<double>(m_endTime - m_time)));
    }
    m_handle->SetVolume(m_startLevel + (m_targetLevel - m_startLevel) * fraction);
    return clock >= m_endTime ? VX5SoundActionDone : VX5SoundActionWait;
}
