// RMTradeRoutePlot: the counting, length and colour of a plotted trade route's legs.
#include "game/hud/RMTradeRoutePlot.h"

#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMPathRequest.h"
#include "vx5/2d/VX5PathSegment.h"

#include <array>

namespace
{
// GetLengthClass's answer is used directly as the index here, so the entries must stay in the
// order of its classes, shortest first.
const std::array<VX5Colour, RMTradeRoute::LengthClassCount> LengthColours = {
    VX5Colour(1.0f, 1.0f, 0.0f, 1.0f),  // yellow
    VX5Colour(1.0f, 0.66f, 0.0f, 1.0f), // orange
    VX5Colour(1.0f, 0.33f, 0.0f, 1.0f), // dark orange
    VX5Colour(1.0f, 0.0f, 0.0f, 1.0f),  // red
};
} // namespace

bool RMTradeRoutePlot::Counts(const RMPathRequest* leg)
{
    return leg != nullptr && leg->HasSucceeded();
}

float RMTradeRoutePlot::PlottedLength(const RMEntityCommand::PathRequestList& legs)
{
    float length = 0.0f;
    // A leg that does not count is skipped without ending the sum, so found legs after it still
    // add their length.
    for (const RMPathRequest* leg : legs)
        if (Counts(leg) && leg->GetSegments() != nullptr)
            length += leg->GetSegments()->GetChainLength();
    return length;
}

size_t RMTradeRoutePlot::LegsShown(size_t legs, bool endsAtHolding)
{
    // Three legs without a holding at the end show two; the zero test matters because 0 - 1 in
    // size_t would wrap to a huge count.
    return endsAtHolding || legs == 0 ? legs : legs - 1;
}

VX5Colour RMTradeRoutePlot::ColourOf(float length)
{
    return LengthColours[RMTradeRoute::GetLengthClass(length)];
}
