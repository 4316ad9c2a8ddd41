// VX5AnimationCursor: where an animated entity is in its type's states (the time into the current state,
// the current and the next state, and the blend between them), read and written through the numbered
// animation variables.
#pragma once

#include <cstdint>

/*
 The part of the animation variables (VX5AnimationVariables) that skeletons and morph meshes keep
 alike: 513 the state time (float), 514 the current state (int), 515 the next state (int) and 516
 the blend (float). Written values are kept as given; a state index is taken as its bits. Each
 accessor answers false, touching nothing, for any other number or for the other kind of value,
 so that the entity can answer its own variables (512, 517) and hand the rest to its base.
*/
struct VX5AnimationCursor
{
    bool SetInt(uint32_t propertyId, int32_t value);
    bool SetFloat(uint32_t propertyId, float value);
    bool GetInt(uint32_t propertyId, int32_t& value) const;
    bool GetFloat(uint32_t propertyId, float& value) const;

    // Seconds into the current state.
    float stateTime = 0.0f;
    uint32_t current = 0;
    uint32_t next = 0;
    // The weight of the next state, 0 to 1.
    float blend = 0.0f;
};
