// VX5AngleWrap: moving an angle by whole turns until it passes a bound, for the arcs and curves.
#pragma once

namespace VX5AngleWrap
{
// While value < bound, value += turn; while value > bound, value -= turn (Lower). Added one turn at
// a time so that ordinary angles (a few turns apart) round exactly as repeated addition does; a
// gap of more than MaxSteps turns is closed in one step, and a non-finite value or bound is left
// alone, so damaged input cannot make the loop run forever.
constexpr int MaxSteps = 64;

void RaiseAbove(float& value, float bound, float turn);
void LowerBelow(float& value, float bound, float turn);
} // namespace VX5AngleWrap
