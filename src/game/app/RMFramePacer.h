// RMFramePacer: the frame modes (normal, slow, fast, paused, single steps), when a frame is due and its frame
// time.
#pragma once

#include <cstdint>

// The game's frame mode and its pending single step, and the rules that turn the time since the
// last frame into a decision: is a frame due, and which frame time do think and draw get. Normal
// speed makes a frame every 1/60 s or later and hands on the time that passed, capped so that one
// long stall does not throw the game forward; slow speed makes ten fixed frames a second; fast
// speed hands on four times the time; paused frames are drawn with a frame time of 0, and a
// single step is one fixed frame. Any mode number other than the four behaves as normal speed.
// Holds no clock: the frame loop measures the time and asks.
class RMFramePacer
{
public:
    static constexpr int32_t ModeNormal = 0;
    static constexpr int32_t ModeSlow = 1;
    static constexpr int32_t ModeFast = 2;
    static constexpr int32_t ModePaused = 3;

    // A frame is due once more than this many milliseconds passed (slow speed: SlowFrameDueMs).
    static constexpr double FrameDueMs = 16.66667;
    static constexpr double SlowFrameDueMs = 100.0;
    // The longest time a normal frame hands on.
    static constexpr double MaxFrameMs = 200.0;
    static constexpr double FastFactor = 4.0;
    // The frame time of a slow frame and of a single step.
    static constexpr float FixedFrameMs = 33.33f;

    int32_t GetFrameMode() const { return m_frameMode; }
    bool IsStepPending() const { return m_stepPending; }

    // Any value is taken; the only way to fast speed.
    void SetFrameMode(int32_t mode) { m_frameMode = mode; }
    // Slow becomes normal; every other mode (paused and fast too) becomes slow.
    void ToggleSlowTime();
    // Paused becomes normal; every other mode becomes paused.
    void TogglePauseTime();
    // Pauses and asks for one fixed frame.
    void StepTime();

    // Whether a frame is due after elapsedMs milliseconds since the last one.
    bool IsFrameDue(double elapsedMs) const;
    // The frame time of a frame made after elapsedMs milliseconds. Takes the pending step in every
    // mode but fast, which keeps it for later.
    float TakeFrameTime(double elapsedMs);

private:
    int32_t m_frameMode = ModeNormal;
    bool m_stepPending = false;
};
