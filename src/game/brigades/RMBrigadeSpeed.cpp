// RMBrigade: how fast it may move now, where a queued command starts, its exit and content counts, the levels its sounds follow and the trade routes it interrupts.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

namespace
{
// A ship brakes at this rate before the end of its way, never below the crawl.
constexpr float ShipBraking = 25.0f;
constexpr float ShipCrawl = 0.1f;
constexpr float ShipEarlyBraking = 0.75f;
// A dummy waits for members trailing this far; members in contact this recently hold it.
constexpr float MemberSlack = 0.1f;
constexpr float MemberContact = 0.05f;
constexpr float DummyStop = 3.0f;
// A member catches up with its leader at up to a quarter more than its own speed.
constexpr float CatchUp = 1.25f;
// A brigade attacked this recently walks at half speed. (The brigade's own ContactTime, 0.1,
// is the update scheduler's; the name differs so that the member does not hide this one.)
constexpr float SlowingContactTime = 0.2f;
constexpr float TrailingStart = 0.1f;
constexpr float OneUnitTrailing = 0.3f;
constexpr float TrailingSlowing = 0.2f;
// The sound layers the brigade answers itself.
constexpr uint32_t LayerCalmWater = 32;
constexpr uint32_t LayerRoughWater = 33;
constexpr uint32_t LayerWounded = 35;
constexpr float WoundedShare = 0.75f;
// The trade-route check.
constexpr float InterruptRadius = 3.0f;
constexpr float InterruptSpacing = 3.0f;
constexpr float InterruptQuiet = 0.1f;
constexpr float InterruptCheckSpread = 0.05f;

// Validity is tested before the link is followed.
bool IsLive(const RMCmdObject::Link& link)
{
    return link.IsValid() && link.Get() != nullptr;
}
} // namespace

// The steps build on one another: pace by state, braking for ships, then either the dummy's own
// pace, which returns early, or catching up with the leader, the slowdown after contact and the
// slowdown for trailing units. Reordering them changes the result, as each works on the speed left
// by the one before.
float RMBrigade::GetSpeed() const
{
    if (HasFlag(FlagUnitsBacking) || IsLive(containerLink))
        return 0.0f;
    float v = walkSpeed;
    if (IsRoutingOrSurrendered() || m_type->GetMoveStyle() == RMBrigadeType::MoveCavalry || (TestStateB() && running))
        v = runSpeed;
    // A ship with a group parent skips the braking.
    if (m_type->GetMoveStyle() == RMBrigadeType::MoveShip && !HasGroupParent(0))
    {
        const bool aiming = currentCommand != nullptr && (IsLeaderAttacking() || currentCommand->GetTarget().Get() != nullptr);
        if (path != nullptr)
        {
            // The distance needed to stop is v * v / (2 * braking): a speed of 10 needs 100 / 50 =
            // 2.
            const float stopping = v * v / (2.0f * ShipBraking);
            const float end = GetPathLength();
            if (!aiming)
            {
                // Braking starts at three quarters of the stopping distance, here 1.5 before the
                // end at speed 10. With 0.5 left the square root gives 5. The crawl keeps the
                // speed from sinking towards zero just short of the end.
                if (stopping * ShipEarlyBraking + pathDistance > end)
                    v = std::max(ShipCrawl,
                                 std::min(v, std::sqrt(2.0f * ShipBraking * std::max(0.0f, end - pathDistance))));
            }
            else
                v = std::max(ShipCrawl, path->GetSpeedLimit(pathDistance, pathDistance + stopping, v,
                                                             4.0f * std::numbers::pi_v<float>, -ShipBraking));
        }
        else if (!aiming)
            if (const float d = VX5Vector::Distance(pos, goalPos); d > 0.0f)
                v = std::max(ShipCrawl, std::min(v, std::sqrt(2.0f * ShipBraking * d)));
    }
    // A dummy sets its pace by how far its members lag behind their goals, on average, so that it
    // does not run away from them.
    if (dummy)
    {
        float sum = 0.0f;
        uint32_t count = 0;
        bool contact = false;
        bool contactKeepsLayout = false;
        for (const RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
             member = member->GetNextGroupMember(0, 0))
        {
            // Members without a goal count neither for the average nor for the contact test.
            if (!member->hasGoal)
                continue;
            sum += std::max(0.0f, VX5Vector::Distance(member->pos, member->goalPos) - MemberSlack);
            ++count;
            if (member->missileTimer < MemberContact)
            {
                contact = true;
                contactKeepsLayout = contactKeepsLayout || member->followGroupCurrent;
            }
        }
        if (count == 0)
            return v;
        // An average lag of 4 gives 4 / 2 + 1 = 3 when walking, a third of the speed, and 4 / 4 +
        // 1 = 2 when running, half of it. Anything above 3 halts the dummy.
        const float g = sum / static_cast<float>(count) / (running ? 4.0f : 2.0f) + 1.0f;
        // Contact outranks the lag: the dummy stands still, or goes on at full speed if a member
        // in contact has followGroupCurrent set.
        if (contact)
            return contactKeepsLayout ? v : 0.0f;
        return g > DummyStop ? 0.0f : v / g;
    }
    float trailing = 0.0f;
    if (GetArrivalRatio(&trailing) >= 1.0f)
        trailing = 0.0f;
    if (IsInGroup(0) && hasGoal)
    {
        float e = 0.0f;
        const VX5Vector way = VX5Vector::DirectionTo(pos, goalPos, &e);
        const RMBrigade* leader = GetGroupLeader(0);
        // The adjustment applies only while the goal lies ahead; a brigade that has overshot it
        // keeps its own speed.
        if (dir.Dot(way) > 0.0f && leader != nullptr)
        {
            const float c = v * CatchUp;
            const float r = leader->speed;
            // The speed blends from the leader's at the goal to the full catch-up at a distance of
            // 0.5. With v = 4 the ceiling c is 5; a leader at 3 and a distance of 0.25 give 3 + 2
            // * 0.5 = 4.
            if (r > 0.0f && r < c)
                v = r + (c - r) * std::min(2.0f * e, 1.0f);
        }
    }
    if (!running && !IsRoutingOrSurrendered() && IsBelowLevel(SlowingContactTime))
        v *= 0.5f;
    if (trailing > TrailingStart)
    {
        // A single unit has no spacing to measure by, so a fixed allowance is used: trailing by
        // 1.3 leaves 1.0 over it and divides the speed by 4.
        if (units.size() == 1)
            return v / (std::max(trailing - OneUnitTrailing, 0.0f) * 3.0f + 1.0f);
        const RMEntityFormation* formation = GetFormation();
        const float q = std::min(formation->GetColSpace(), formation->GetRowSpace()) *
                        (running || IsRoutingOrSurrendered() ? 2.0f : 1.0f);
        // Trailing up to one spacing costs nothing, and the loss is capped: with q = 1, trailing
        // by 1.1 divides by 1.1, trailing by 3 only by 1.2. A spacing of zero would divide by
        // zero, so it skips the slowdown.
        if (q > 0.0f)
            return v / (std::min(std::max(trailing - q, 0.0f) / q, TrailingSlowing) + 1.0f);
    }
    return v;
}

VX5Vector& RMBrigade::GetCommandStartPoint(VX5Vector& out) const
{
    // The command at the back of the queue wins because a newly queued one would begin where that
    // one ends. An empty queue or a null last entry falls through to the current command, then to
    // the position.
    if (!commandQueue.empty() && commandQueue.back() != nullptr)
        return out = commandQueue.back()->GetTargetPoint();
    if (currentCommand != nullptr)
        return out = currentCommand->GetTargetPoint();
    return out = pos;
}

bool RMBrigade::CheckExitStatus(uint32_t)
{
    if (const RMBrigade* exiting = exitLink.IsValid() ? exitLink.Get() : nullptr)
    {
        const bool leaving = exiting->containerExit != nullptr && exiting->containerExit->container.Get() == this;
        if (leaving || exiting->IsCommandTargeting(GetID()))
            return true;
    }
    // The query also tidies up: once the linked brigade neither leaves through this container nor
    // has a command targeting it, the link is dropped and later calls answer false at once.
    exitLink.Reset();
    return false;
}

void RMBrigade::CountContents()
{
    std::fill(std::begin(contentCounts), std::end(contentCounts), 0u);
    const auto count = [this](const RMBrigade& brigade) {
        const bool general = brigade.GetSubclass() == RMBrigadeType::SubclassGeneral || brigade.HasGeneral();
        // Entry 0 counts brigades that are or hold a general, 1 the others that can fight, 2 the
        // rest. Having a general is tested first, so such a brigade is never counted as a fighter
        // too.
        ++contentCounts[general ? 0 : brigade.CanFight() ? 1 : 2];
    };
    if (!dummy)
    {
        count(*this);
        return;
    }
    // A dummy counts its members but not itself. The walk ends at null or on coming back to this
    // brigade.
    for (const RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
         member = member->GetNextGroupMember(0, 0))
        count(*member);
}

float RMBrigade::GetSoundLayerLevel(uint32_t layer) const
{
    if (IsLive(containerLink))
        return 0.0f;
    switch (layer)
    {
    case LayerWounded:
    {
        // Only the first unit is examined, and an empty or uncached brigade counts as not wounded.
        const RMEntityUnit* first = !units.empty() && IsCached() ? units.front().Live() : nullptr;
        return first != nullptr &&
                       first->hitPoints < WoundedShare * m_type->GetConstant(RMBrigadeType::ConstHitPoints)
                   ? 1.0f
                   : 0.0f;
    }
    case LayerCalmWater:
        return GetWaterFactor() == 0.0f ? 1.0f : 0.0f;
    case LayerRoughWater:
        return GetWaterFactor() == 0.0f ? 0.0f : 1.0f;
    default:
        // Layers outside the stored array are silent. The special layers above are answered before
        // the array is consulted.
        return layer < soundLayers.size() ? soundLayers[layer] : 0.0f;
    }
}

void RMBrigade::InterruptTradeRoutes()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    float reach = InterruptRadius;
    // Only a brigade able to throw, and neither routing, surrendered nor a slave, reaches as far
    // as its missiles.
    if (m_type->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f && !IsRoutingOrSurrendered() &&
        captiveState != CaptiveSlave)
        reach = m_type->GetConstant(RMBrigadeType::ConstMissileRange) + 1.0f;
    reach += radius;
    const float today = game->GetGameTime().GetDay();
    const int32_t side = GetControllingFaction();
    // The cells under the square around the centre; the step is below any patch's size.
    std::set<RMWorldPatch*> cells;
    // The square is sampled on a grid whose last column and row are clamped to its border: a reach
    // of 4 with a step of 3 samples -4, -1, 2 and then 5 cut to 4. The set keeps a patch hit by
    // several samples from being searched twice.
    const float step = std::min(reach, InterruptSpacing);
    for (float dx = -reach; dx <= reach + step * 0.5f; dx += step)
        for (float dy = -reach; dy <= reach + step * 0.5f; dy += step)
            if (RMWorldPatch* cell = game->GetCellAt(centre + VX5Vector(std::min(dx, reach), std::min(dy, reach))))
                cells.insert(cell);
    for (const RMWorldPatch* cell : cells)
        for (const RMWorldPatch::RouteSegment& stretch : cell->GetRouteSegments())
        {
            RMTradeRoute* route = stretch.route.Get();
            // Routes of the brigade's own side, those interrupted within the last 0.1 day and
            // those of the other element, land or water, are passed over before the costlier walk
            // along the path.
            if (route == nullptr || route->GetPath() == nullptr || route->GetControllingFaction() == side ||
                today - route->lastinterupt < InterruptQuiet || route->waterroute != m_type->waterunit)
                continue;
            for (float at = stretch.start; at <= stretch.end; at += InterruptSpacing)
            {
                VX5Vector point;
                route->GetPath()->PointAtDistance(at, point);
                if (VX5Vector::DistanceSquared(point, centre) <= reach * reach)
                {
                    route->MarkInterrupted(centre);
                    break;
                }
            }
        }
    // A random share of up to 0.05 day is added so that brigades checked at the same moment drift
    // apart.
    targetTime = today + InterruptCheckSpread * static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}
