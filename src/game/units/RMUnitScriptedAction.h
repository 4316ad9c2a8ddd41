// RMUnitScriptedAction: an action that a script imposes on a unit.
#pragma once

class RMUnitAction;

// The action a script made the unit play (an action of its current mode) and the game days still
// to wait before it is taken; the unit takes it only once the delay is 0 and drops the record
// when it reaches the action's last state.
struct RMUnitScriptedAction
{
    RMUnitAction* action = nullptr;
    float delay = 0.0f;
};
