// VX5SoundActionPlay: starts its handle (once or looped) at its time, or finishes it when that time has long
// passed.
#pragma once

#include "vx5/Sound/VX5SoundActionBase.h"

// Due once the clock has reached its time; a play more than its window late never happens: it
// writes "Play Time Missed: Action Time: %d, Time: %d\n" and answers missed, which finishes the
// handle. With catchUp a late start skips ahead in the sound by the lateness.
class VX5SoundActionPlay : public VX5SoundActionBase
{
public:
    VX5SoundActionPlay(VX5SoundHandleBase* handle, bool loop, uint32_t time, uint32_t window = DefaultWindow,
                       bool catchUp = false)
        : VX5SoundActionBase(VX5SoundActionTypePlay, handle, time, window), m_loop(loop), m_catchUp(catchUp)
    {
    }

    uint32_t Think(float frameTime) override;

private:
    bool m_loop;
    bool m_catchUp;
};
