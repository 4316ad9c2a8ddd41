// VX5VideoClock: the frame time of a video texture turned into whole frames at a fixed rate.
#pragma once

#include <cstdint>

/*
 Accumulates frame times in milliseconds (32-bit float, each step rounded to it) and answers how
 many frame periods of 1000 / rate ms have passed: a period is taken only while the clock is
 greater than it (exactly one period is not enough), and each one taken is subtracted. A frame
 time that is not a number or infinite counts as 0, and a clock too large for a period to change
 it starts again from 0, so a bad time cannot stall the caller in an endless loop.
*/
class VX5VideoClock
{
public:
    static constexpr float DefaultFrameRate = 15.0f;

    // The periods that have passed with this frame time added.
    uint32_t Advance(float frameTime);

    float GetClock() const { return m_clock; }
    float GetFrameRate() const { return m_frameRate; }

private:
    float m_frameRate = DefaultFrameRate;
    float m_clock = 0.0f;
};
