// VX5SoundActionPlay: the timed start of a handle.
#include "vx5/Sound/VX5SoundActionPlay.h"

#include "vx5/Sound/VX5SoundHandleBase.h"

#include <cstdio>

// Sorts the clock into too late, too early or due, and answers done once the start was tried,
// whether or not the buffer took it.
uint32_t VX5SoundActionPlay::Think(float)
{
    uint32_t clock = 0;
    if (!Clock(clock))
        return VX5SoundActionDone;
    // Added in 64 bits so that a large m_time cannot wrap. Time 1000 with window 200 still plays
    // at 1200 and is missed at 1201.
    if (m_time != 0 && static_cast<uint64_t>(clock) > static_cast<uint64_t>(m_time) + m_window)
    {
        std::printf("Play Time Missed: Action Time: %d, Time: %d\n", static_cast<int32_t>(m_time),
                    static_cast<int32_t>(clock));
        return VX5SoundActionMissed;
    }
    if (m_time != 0 && clock < m_time)
        return VX5SoundActionWait;
    // Comes before the start because a stream refuses to seek once started. Clock 1150 for time
    // 1000 gives 0.15 seconds.
    if (m_time != 0 && m_catchUp)
        m_handle->SetPlayPosition(static_cast<float>(clock - m_time) / 1000.0f);
    if (m_loop)
        m_handle->Loop();
    else
        m_handle->Play();
    return VX5SoundActionDone;
}
