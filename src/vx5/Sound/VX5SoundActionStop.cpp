// VX5SoundActionStop: the timed stop of a handle.
#include "vx5/Sound/VX5SoundActionStop.h"

#include "vx5/Sound/VX5SoundHandleBase.h"

// Stops the handle in the frame expected to reach the time, then leaves the queue even if the
// buffer refused.
uint32_t VX5SoundActionStop::Think(float frameTime)
{
    uint32_t clock = 0;
    if (!Clock(clock))
        return VX5SoundActionDone;
    // Time 1000, clock 990 and a frame of 16.6 give 1006, so the stop happens now, not a frame
    // late.
    if (m_time != 0 && static_cast<uint64_t>(clock) + WholeMilliseconds(frameTime) < m_time)
        return VX5SoundActionWait;
    m_handle->Stop();
    return VX5SoundActionDone;
}
