// RMTradeCaravan: one caravan of a trade route, the route's record of where its brigade is on the path.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>

class RMAIPointOfInterest;
class RMBrigade;

/*
 A plain record held by value in its route's caravan list. The record, not the brigade, holds the
 caravan's place on the path: a brigade without unit entities is moved along the path by the
 route, one with unit entities walks toward trgtpos by "move" commands. The brigade link owns
 nothing and falls empty when the brigade goes; the route then drops the record.
*/
struct RMTradeCaravan
{
    // Saved by name: "normal", "paused", "retreating", "exiting", "entering".
    enum CaravanState : uint32_t
    {
        StateNormal = 0,
        // No operation sets the next two.
        StatePaused = 1,
        StateRetreating = 2,
        // Just left its holding, fading in.
        StateExiting = 3,
        // Reached the far end of its travel, fading out.
        StateEntering = 4,
    };

    VX5PtrListIterTypes::tracked_iterator<RMBrigade> brigade;
    // Kept for the AI; the route never sets it.
    VX5PtrListIterTypes::tracked_iterator<RMAIPointOfInterest> pointOfInterest;
    float trgtpathpos = 0.0f;
    VX5Vector trgtpos;
    float pathpos = 0.0f;
    // Toward the end holding.
    bool fwd = true;
    float alpha = 0.0f;
    CaravanState state = StateExiting;
    // Food carried; it goes into the brigade's food store when the brigade is made.
    float cargo = 0.0f;
};
