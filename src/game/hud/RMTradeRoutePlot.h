// RMTradeRoutePlot: how the legs of a trade route being plotted are counted, measured and coloured on the map.
#pragma once

#include "game/objects/RMEntityCommand.h"
#include "vx5/types/VX5Colour.h"

#include <cstddef>
#include <cstdint>

class RMPathRequest;

/*
 A route being plotted is a list of legs, one path request each. A leg counts once its path has
 been found; the legs are shown in order up to the first that does not count. The colour is the
 trade routes' own: by the route's length against 15, 30, 45 and 60.
*/
struct RMTradeRoutePlot
{
    static bool Counts(const RMPathRequest* leg);
    // The summed lengths of the legs that count.
    static float PlottedLength(const RMEntityCommand::PathRequestList& legs);
    // How many of the aimed command's legs show: all of them once the route ends at a holding
    // (it has an end node), else all but the last.
    static size_t LegsShown(size_t legs, bool endsAtHolding);
    // Yellow up to 15, orange up to 30, dark orange up to 45, red above; opaque.
    static VX5Colour ColourOf(float length);
};
