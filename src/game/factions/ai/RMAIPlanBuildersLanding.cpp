// RMAIGoal: the ship landing plan: each ship of the water force gets its own stopping point along the shore of the landing region, facing the land.
#include "game/factions/ai/RMAIGoal.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathRegion.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <memory>
#include <set>

namespace
{
// Ships stand at most this far apart along the shore, and keep this much off the edge's ends.
constexpr float MostSpacing = 2.0f;
constexpr float EdgeEndMargin = 0.25f;
// Beyond the spacing a ship keeps this much more from the next one, give or take the jitter.
constexpr float SpacingGap = 0.2f;
constexpr float SpacingJitter = 0.1f;
// How far off the shore a ship stops, give or take; the nearer point when that one is not free.
constexpr float ShoreDistance = 0.25f;
constexpr float ShoreJitter = 0.2f;
constexpr float NearShoreDistance = 0.1f;
constexpr float FacingJitter = 0.05f;
constexpr float LandingRange = 12.0f;

// A draw from -1.0 to 1.0 in steps of a thousandth.
float Jitter()
{
    return static_cast<float>((VX5Rand() % 2000) - 1000) / 1000.0f;
}

// The first edge whose neighbour is land and not water.
const RMPathEdge* FindLandingEdge(const RMPathRegion& region)
{
    for (const auto& edge : region.GetEdges())
    {
        const RMPathRegion* across = edge->GetNeighbour();
        if (across != nullptr && (across->GetFlags() & RMPathRegion::FlagLand) != 0 &&
            (across->GetFlags() & RMPathRegion::FlagWater) == 0)
            return edge;
    }
    return nullptr;
}

// Moves the offset off every used one it comes too close to, walking them in the given order.
template <class Iterator> float SpreadFrom(float offset, Iterator begin, Iterator end, float spacing, float sign)
{
    for (Iterator used = begin; used != end; ++used)
        if (std::abs(offset - *used) < spacing)
            offset = *used + sign * (spacing + SpacingGap + Jitter() * SpacingJitter);
    return offset;
}
} // namespace

int32_t RMAIGoal::FindShipLanding(const TaskForceLink& taskForce, const VX5Vector&, RMPathRegion* landingRegion,
                                  int32_t, PlanEvaluation evaluate, int32_t kind)
{
    const RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr || held->GetPOIs(RMFactionTaskForce::SideWater).empty() || targetManager == nullptr)
        return 2;
    auto plan = std::make_unique<RMAIPlan>(evaluate, self, "landing", kind);
    const RMPathEdge* edge = landingRegion != nullptr ? FindLandingEdge(*landingRegion) : nullptr;
    if (edge == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error finding landing edge for region %d",
                                  landingRegion != nullptr ? static_cast<int32_t>(landingRegion->GetID()) : -1));
    const std::list<POILink>& ships = held->GetPOIs(RMFactionTaskForce::SideWater);
    const int32_t count = static_cast<int32_t>(ships.size());
    const float length = edge->GetLength();
    const float spacing = LandingSpacing(length, count);
    const float half = spacing / 2.0f;
    const VX5Vector& start = edge->GetStart();
    const VX5Vector& along = edge->GetDirection();
    // The normal that points into the landing region.
    VX5Vector inward(-along.y, along.x);
    if ((landingRegion->GetCenter() - edge->GetMidpoint()).Dot(inward) < 0.0f)
        inward = inward * -1.0f;
    std::set<float> used;
    for (const POILink& poi : ships)
    {
        const RMBrigade* ship = RMAIBrigadeOf(poi);
        if (ship == nullptr || !ship->IsWaterborne())
            VX5_THROW(VX5Exception, L"Ship is not a ship.");
        const float nearest = std::clamp((ship->GetWorldPosition() - start).Dot(along), EdgeEndMargin,
                                         std::max(EdgeEndMargin, length - EdgeEndMargin));
        const float clamped = std::clamp(nearest, half, std::max(half, length - half));
        float offset = SpreadFrom(clamped, used.begin(), used.end(), spacing, 1.0f);
        if (offset > length - half)
            offset = SpreadFrom(clamped, used.rbegin(), used.rend(), spacing, -1.0f);
        if (offset < 0.0f)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error finding ship landing pos. (TestPos: %.2f, Num Ships: %d, Rgn: %d)", offset,
                                      count, static_cast<int32_t>(landingRegion->GetID())));
        used.insert(offset);
        const VX5Vector shore = start + along * offset;
        VX5Vector point = shore + inward * (ShoreDistance + ShoreJitter * Jitter());
        if (!landingRegion->ContainsPoint(point))
            point = shore + inward * NearShoreDistance;
        if (!landingRegion->ContainsPoint(point))
            return 2;
        VX5Vector facing = inward * -1.0f;
        facing.x += Jitter() * FacingJitter;
        facing.y += Jitter() * FacingJitter;
        facing = facing * (1.0f / facing.Length());
        RMEntityCommand* command = MakeStepCommand("move", nullptr, point, facing);
        const POILink stop = AddPOI(point, landingRegion, true, nullptr, nullptr);
        plan->AddStep(new RMAISubPlan(poi, stop, command, false, LandingRange));
    }
    if (!plan->GetSteps().empty())
        targetManager->AddPlan(plan.release(), true);
    return 1;
}

float RMAIGoal::LandingSpacing(float edgeLength, int32_t ships)
{
    return std::min(MostSpacing, (edgeLength - 1.0f) / static_cast<float>(2 * ships + 1));
}
