// VX5SoundActionFade: moves its handle's level to a target over a span of the sound clock.
#pragma once

#include "vx5/Sound/VX5SoundActionBase.h"

// The fade starts from the level the handle has at its first run after the start time and sets
// the target in its last run, at or after the end time; an end not after the start sets the
// target at once.
class VX5SoundActionFade : public VX5SoundActionBase
{
public:
    VX5SoundActionFade(VX5SoundHandleBase* handle, float targetLevel, uint32_t startTime, uint32_t endTime)
        : VX5SoundActionBase(VX5SoundActionTypeFade, handle, startTime, DefaultWindow), m_endTime(endTime),
          m_targetLevel(targetLevel)
    {
    }

    uint32_t Think(float frameTime) override;

    uint32_t GetEndTime() const { return m_endTime; }
    float GetTargetLevel() const { return m_targetLevel; }

private:
    uint32_t m_endTime;
    // Above 0 until taken from the handle.
    float m_startLevel = 1.0f;
    float m_targetLevel;
};
