// RMAIPOIMoveTrackingData: where a point's brigade is predicted to be while a goal walks a route in time.
#pragma once

#include "game/factions/ai/RMAIPointOfInterest.h"
#include "vx5/types/VX5Vector.h"

/*
 The 'MTRK' item of a point: the predicted position, heading and path progress of the point's
 object and the influence it summed over the last route evaluation. Made on request, owned by its
 point, never saved. A brigade is moved forward along its own current path at its own speed; any
 other object stands where it is.
*/
class RMAIPOIMoveTrackingData : public RMAIPointOfInterest::UserDataBase
{
public:
    explicit RMAIPOIMoveTrackingData(RMAIPointOfInterest* owner) : UserDataBase(owner) {}
    uint32_t GetDataType() const override { return RMAIPointOfInterest::DataTypeMoveTracking; }

    // The sum back to 0; position, direction and progress from the live object (a brigade's own,
    // another object's world position with no heading or progress), all 0 for a dead one.
    void Reset();
    // For a live brigade with a path: progress by its speed times days, capped at the path's
    // length, and the path's point and direction there. Nothing otherwise.
    void Advance(float days);

    VX5Vector position;
    VX5Vector direction;
    float progress = 0.0f;
    float influenceSum = 0.0f;
};
