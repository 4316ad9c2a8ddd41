// RMSiegeMarks: what a catapult's stone leaves on a holding's walls: the hit timer and the two damage display values.
#pragma once

#include <algorithm>
#include <array>

// Kept by cities and forts; what the timer and the display values show is theirs.
struct RMSiegeMarks
{
    // Set to HitTimerStart by every stone.
    float hitTimer = 0.0f;
    // Each raised by DisplayStep per stone, up to 1.0.
    std::array<float, 2> damageDisplay{};

    static constexpr float HitTimerStart = -0.1f;
    static constexpr float DisplayStep = 0.1f;

    // One stone: the wall strength lowered by the damage (never below 0), the timer set, the
    // display values raised.
    void TakeStone(float& wallStrength, float damage)
    {
        wallStrength = std::max(0.0f, wallStrength - damage);
        hitTimer = HitTimerStart;
        for (float& value : damageDisplay)
            value = std::min(1.0f, value + DisplayStep);
    }
};
