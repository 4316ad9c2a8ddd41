// RMFramePacer: the mode toggles and the frame-time rules.
#include "game/app/RMFramePacer.h"

#include <algorithm>

// Holds the frame mode and one pending step, and turns elapsed milliseconds into whether a frame
// is due and how long it counts. IsFrameDue changes nothing, while TakeFrameTime uses up the step,
// so it belongs once to a frame that is really made.
void RMFramePacer::ToggleSlowTime()
{
    m_frameMode = m_frameMode == ModeSlow ? ModeNormal : ModeSlow;
}

void RMFramePacer::TogglePauseTime()
{
    m_frameMode = m_frameMode == ModePaused ? ModeNormal : ModePaused;
}

void RMFramePacer::StepTime()
{
    m_stepPending = true;
    m_frameMode = ModePaused;
}

bool RMFramePacer::IsFrameDue(double elapsedMs) const
{
    // At 50 ms a normal, fast or paused frame is due; slow mode waits until past 100 ms.
    return (m_frameMode != ModeSlow && elapsedMs > FrameDueMs) || elapsedMs > SlowFrameDueMs;
}

float RMFramePacer::TakeFrameTime(double elapsedMs)
{
    const double capped = std::min(elapsedMs, MaxFrameMs);
    float frameMs = 0.0f;
    switch (m_frameMode)
    {
    case ModeSlow:
        frameMs = FixedFrameMs;
        break;
    case ModeFast:
        // A step waits for a mode that takes it.
        return static_cast<float>(FastFactor * capped);
    case ModePaused:
        frameMs = m_stepPending ? FixedFrameMs : 0.0f;
        break;
    default:
        frameMs = m_stepPending ? FixedFrameMs : static_cast<float>(capped);
        break;
    }
    m_stepPending = false;
    return frameMs;
}
