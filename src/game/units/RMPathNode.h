// RMPathNode: one node of a path request's region search.
#pragma once

#include "vx5/types/VX5Vector.h"

class RMPathRegion;

// A region reached by the search: the point it stands for (the start point, the end point or the
// region's centre), where the way entered the region, the node it was reached from (none for the
// seed), the cost so far and the estimated rest. Owned by the request's open or closed list.
struct RMPathNode
{
    VX5Vector position;
    VX5Vector entry;
    RMPathRegion* region = nullptr;
    RMPathNode* parent = nullptr;
    float cost = 0.0f;
    float estimate = 0.0f;

    float GetTotal() const { return cost + estimate; }
};
