// VX5AngleWrap: whole-turn steps with a bounded count.
#include "vx5/2d/VX5AngleWrap.h"

#include <cmath>

namespace VX5AngleWrap
{
// Expects a positive turn. If value already sits at or above bound, it stays as it is.
void RaiseAbove(float& value, float bound, float turn)
{
    if (!std::isfinite(value) || !std::isfinite(bound))
        return;
    // A gap of 100.5 turns is cut by floor to half a turn here, and the loop adds the last one.
    if ((bound - value) / turn > static_cast<float>(MaxSteps))
        value += turn * std::floor((bound - value) / turn);
    for (int i = 0; value < bound && i <= MaxSteps + 1; ++i)
        value += turn;
}

void LowerBelow(float& value, float bound, float turn)
{
    if (!std::isfinite(value) || !std::isfinite(bound))
        return;
    if ((value - bound) / turn > static_cast<float>(MaxSteps))
        value -= turn * std::floor((value - bound) / turn);
    // The count also ends the loop where value is too large for one turn to change it.
    for (int i = 0; value > bound && i <= MaxSteps + 1; ++i)
        value -= turn;
}
} // namespace VX5AngleWrap
