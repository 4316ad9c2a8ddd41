// RMPathNode: one node of a path request's region search.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>

class RMPathRegion;

// A region reached by the search: the point it stands for (the start point, the end point or the
// region's centre), where the way entered the region, the node it was reached from (none for the
// seed), the cost so far and the estimated rest. Owned by the request's node store; the open list
// and the closed list only point at it.
struct RMPathNode
{
    VX5Vector position;
    VX5Vector entry;
    RMPathRegion* region = nullptr;
    RMPathNode* parent = nullptr;
    float cost = 0.0f;
    float estimate = 0.0f;
    // The open list's bookkeeping: when the node last joined it (of two equal totals the earlier
    // comes first) and where it stands in it.
    uint32_t ticket = 0;
    uint32_t openSlot = 0;
    // Taken off the open list and examined: the search steps into the region no more.
    bool closed = false;

    float GetTotal() const { return cost + estimate; }
};
