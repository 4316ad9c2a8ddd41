// RMUnitActionSync: an action that a unit is to play in step with another.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <string>

class RMWorldObject;

// A unit's pending synchronised action, and the record of an action's sync entries: the action a
// partner is to play (type, variant, the next type and variant it must lead into; empty variants
// match any), where and facing which way, and when (game days).
struct RMUnitActionSync
{
    // In a sync entry of an action: the skeleton type name of the partner the entry is for
    // (empty: any partner).
    std::string label;
    // The object the action is synchronised with; empty in a sync entry.
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> partner;
    int32_t actionType = 3;
    std::string variant;
    int32_t nextActionType = -1;
    std::string nextVariant;
    float point[2] = {0.0f, 0.0f};
    // A unit vector.
    float facing[2] = {0.0f, 0.0f};
    float time = 0.0f;
    // Set when the unit has switched into the action: a pending record is played once. A record whose
    // action ends within the blend that started it would otherwise never be seen played, and the unit
    // would switch into it again on every update, never to decide anything else (not even to fall).
    bool played = false;
};
