// VX5AnimationVariables: the numbered entity variables through which owners drive animated entities
// (skeletons and morph meshes answer the same numbers).
#pragma once

#include <cstdint>

enum VX5AnimationVariable : uint32_t
{
    // integer: playing (1) or not (0)
    VX5AnimationVariablePlaying = 512,
    // float: seconds into the current state
    VX5AnimationVariableStateTime = 513,
    // integer: the current state's index
    VX5AnimationVariableCurrentState = 514,
    // integer: the index of the state blended into
    VX5AnimationVariableNextState = 515,
    // float: the weight of the next state, 0 to 1
    VX5AnimationVariableBlend = 516,
    // float, read only: the current state's duration in seconds
    VX5AnimationVariableStateDuration = 517,
};
