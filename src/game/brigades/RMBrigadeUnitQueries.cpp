// RMBrigade: what is asked of its units: blocked shares, nearest and random units, taken places, the slots units move to, the stance delays and the distance its commands measure.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Starting value of the searches for a least score or distance. Only something strictly below it
// is chosen, so with no candidate the result stays null, or this value itself in GetUnitDistance.
constexpr float NoScore = 9e20f;
// Within this squared distance the facing weighs in.
constexpr float FacingReachSquared = 1.5f;
// cos 45 degrees, and the span it leaves to 1.
constexpr float HalfQuarterCos = 0.707f;
// Divides the shortfall from 1, so the facing penalty in FindClosestUnit runs from 0 to 1.
constexpr float HalfQuarterSpan = 0.293f;
constexpr float SpaceMargin = 0.15f;
// A unit moves up into a gap only when it is fit and was not hit just now.
constexpr float ReinforceHitPoints = 10.0f;
constexpr float ReinforceSinceHit = 0.2f;

// The unit is there to be found: targetable and wholly faded in.
bool IsPresent(const RMEntityUnit& unit)
{
    return !unit.HasFlag(RMEntityUnit::FlagOutOfWorld) && unit.opacity >= 1.0f;
}

float DistanceToSegmentSquared(const VX5Vector& point, const VX5Vector& start, const VX5Vector& end)
{
    const VX5Vector along = end - start;
    const float lengthSquared = along.Dot(along);
    // t is the place of the nearest point along the segment, from 0 at start to 1 at end. A
    // segment without length would divide by zero, so it is treated as its start point. From (0,0)
    // to (10,0), the point (13,4) gives t 1.3, clamped to 1, and a squared distance of 9 + 16 =
    // 25.
    float t = lengthSquared > 0.0f ? (point - start).Dot(along) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return VX5Vector::DistanceSquared(point, start + along * t);
}

bool IsEnterOrSettle(const RMEntityCommand* command)
{
    // A null command counts as neither, so GetDistanceSquaredTo may use the command freely once
    // this has returned true.
    if (command == nullptr)
        return false;
    const auto code = command->GetCommand();
    return code == RMEntityCommandType::CommandEnter || code == RMEntityCommandType::CommandSettle;
}
} // namespace

float RMBrigade::GetFrontBlockedRatio() const
{
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Can't determine percent of front units blocked when brigade is not cached.");
    uint32_t front = 0;
    uint32_t blocked = 0;
    // An entry may have no live unit, so here as in the other queries the result of Live is tested
    // before use.
    for (const UnitEntry& entry : units)
        if (const RMEntityUnit* unit = entry.Live(); unit != nullptr && unit->IsInFrontRow())
        {
            ++front;
            blocked += unit->contactBlocked != 0 ? 1 : 0;
        }
    // Without a front row the answer is 0, which also avoids dividing by zero. With 3 of 8 blocked
    // it is 0.375.
    return front == 0 ? 0.0f : static_cast<float>(blocked) / static_cast<float>(front);
}

float RMBrigade::GetBlockedRatio() const
{
    // Tested before the cache, so a brigade with no entries answers 0 and does not raise.
    if (units.empty())
        return 0.0f;
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Can't determine percent of units blocked when brigade is not cached.");
    const auto blocked = std::count_if(units.begin(), units.end(), [](const UnitEntry& entry) {
        const RMEntityUnit* unit = entry.Live();
        return unit != nullptr && unit->contactBlocked != 0;
    });
    // Divided by all entries, not only those with a live unit: 2 blocked among 10 entries give 0.2
    // even when just 8 are live. GetFrontBlockedRatio counts live units only.
    return static_cast<float>(blocked) / static_cast<float>(units.size());
}

uint32_t RMBrigade::CountPackUnits() const
{
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Can't calculate the number of pack units when brigade is not cached.");
    return static_cast<uint32_t>(std::count_if(units.begin(), units.end(), [](const UnitEntry& entry) {
        const RMEntityUnit* unit = entry.Live();
        return unit != nullptr && unit->HasFlag(RMEntityUnit::FlagCarriesCargo);
    }));
}

RMEntityUnit* RMBrigade::FindClosestUnit(const VX5Vector& point, const VX5Vector& facing, float* distanceSquared,
                                         uint32_t flags) const
{
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Cannot find closest unit when brigade is not cached");
    // A facing that is not of unit length switches the facing penalty off. GetDistanceSquaredTo
    // passes a zero vector for that purpose.
    const bool facingCounts = facing.IsUnitLength();
    RMEntityUnit* best = nullptr;
    float bestScore = NoScore;
    for (const UnitEntry& entry : units)
    {
        RMEntityUnit* unit = entry.Live();
        if (unit == nullptr)
            continue;
        // With SkipDying, units that still live but are below the cut-down hit points are left out
        // too. A skipped unit takes its linked units with it, since they are looked at further
        // down in the same round.
        if ((flags & SkipDying) != 0 && (unit->IsDyingOrDead() || unit->hitPoints < RMEntityUnit::CutDownHitPoints))
            continue;
        if (!IsPresent(*unit))
            continue;
        const float squared = VX5Vector::DistanceSquared(unit->position, point);
        float score = squared;
        // Each attacker weighs as much as 2 of squared distance. A free unit at squared distance 4
        // is thus preferred to one at 3 that already has an attacker, which scores 5.
        if ((flags & WeighAttackers) != 0)
            score += 2.0f * static_cast<float>(unit->attackers.size());
        // The facing matters only close by, where units are about equally near. A squared distance
        // of 0 has no direction and would divide by zero below.
        if (squared < FacingReachSquared && facingCounts && squared > 0.0f)
        {
            const float c = facing.Dot((unit->position - point) * (1.0f / std::sqrt(squared)));
            // Straight ahead, c = 1, adds nothing; at 45 degrees or more to the side the full 1 is
            // added; c = 0.8535 adds about 0.5.
            score += (1.0f - std::max(c, HalfQuarterCos)) / HalfQuarterSpan;
        }
        if (score < bestScore)
        {
            best = unit;
            bestScore = score;
        }
        // Linked units compete with their plain squared distance, without the attacker or facing
        // terms, and are not put through the tests for presence or dying.
        for (const RMLinkedUnit& linked : unit->linkedUnits)
            if (RMEntityUnit* attached = linked.unit.Get())
                if (const float plain = VX5Vector::DistanceSquared(attached->position, point); plain < bestScore)
                {
                    best = attached;
                    bestScore = plain;
                }
    }
    // Reports the true squared distance of the chosen unit, not its score, which may include
    // penalties. When no unit is found the caller's value is left as it was.
    if (distanceSquared != nullptr && best != nullptr)
        *distanceSquared = VX5Vector::DistanceSquared(best->position, point);
    return best;
}

RMEntityUnit* RMBrigade::FindClosestUnitToLine(const VX5Vector& point, const VX5Vector& direction,
                                               float& distance) const
{
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Cannot find closest enemy to line when brigade is not cached");
    RMEntityUnit* best = nullptr;
    float bestScore = NoScore;
    // The score is the distance from the point plus the distance from the line, so a unit near the
    // line can beat a closer one off it. For the line along (1,0) from the origin, a unit at (3,4)
    // scores 5 + 4 = 9 and one at (8,0) scores 8 and wins. The direction must have unit length for
    // the projection to hold. distance receives the plain distance and is written only when a unit
    // is chosen.
    const auto consider = [&](RMEntityUnit* unit) {
        const VX5Vector r = unit->position - point;
        const float length = std::sqrt(r.Dot(r));
        const VX5Vector across = r - direction * r.Dot(direction);
        const float score = length + std::sqrt(across.Dot(across));
        if (score < bestScore)
        {
            best = unit;
            bestScore = score;
            distance = length;
        }
    };
    for (const UnitEntry& entry : units)
    {
        RMEntityUnit* unit = entry.Live();
        if (unit == nullptr || !IsPresent(*unit) || unit->IsDyingOrDead())
            continue;
        consider(unit);
        for (const RMLinkedUnit& linked : unit->linkedUnits)
            if (RMEntityUnit* attached = linked.unit.Get())
                consider(attached);
    }
    return best;
}

RMEntityUnit* RMBrigade::GetRandomUnit() const
{
    if (units.empty())
        return nullptr;
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Cannot get random unit when brigade is not cached.");
    const size_t index = static_cast<size_t>(VX5Rand()) % units.size();
    // The draw is among entries, not live units, so the result can be null even when the brigade
    // has units. ShuffleUnit tests for it.
    return units[index].Live();
}

float RMBrigade::GetUnitDistance(const RMBrigade& other) const
{
    if (!IsCached() || !other.IsCached())
        VX5_THROW(VX5Exception, L"Cannot calculate distance between brigades when not cached.");
    float least = NoScore;
    for (const UnitEntry& mine : units)
        if (const RMEntityUnit* a = mine.Live())
            for (const UnitEntry& theirs : other.units)
                if (const RMEntityUnit* b = theirs.Live())
                    least = std::min(least, VX5Vector::DistanceSquared(a->position, b->position));
    // The root is taken once at the end, since squared distances order the pairs the same way. If
    // either side has no live unit, the result is the root of NoScore, about 3e10, which reads as
    // very far.
    return std::sqrt(least);
}

bool RMBrigade::IsLineNearUnits(const VX5Vector& start, const VX5Vector& end) const
{
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Can't calculate brigade line intersect when units aren't cached.");
    const RMEntityFormation* formation = GetFormation();
    // The smaller of the two spacings is used, so a line counts as near only when it passes within
    // one place of a unit in the tighter direction.
    const float reach = std::min(formation->GetColSpace(), formation->GetRowSpace());
    return std::any_of(units.begin(), units.end(), [&](const UnitEntry& entry) {
        const RMEntityUnit* unit = entry.Live();
        return unit != nullptr && DistanceToSegmentSquared(unit->position, start, end) < reach * reach;
    });
}

bool RMBrigade::IsUnitSpaceBlocked(const VX5Vector& point, float unitRadius, const RMEntityUnit* ignore,
                                   RMEntityUnit** found) const
{
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Can't calculate if unit space is blocked when units aren't cached.");
    // Only the given radius and the margin count, not the radius of the unit found. Units that are
    // dying or faded still take up space, since neither is tested here.
    const float reach = unitRadius + SpaceMargin;
    for (const UnitEntry& entry : units)
    {
        RMEntityUnit* unit = entry.Live();
        if (unit == nullptr || unit == ignore)
            continue;
        if (VX5Vector::DistanceSquared(unit->position, point) < reach * reach)
        {
            // This is the first unit in entry order that is too near, not necessarily the nearest.
            // found is left alone when the space is free.
            if (found != nullptr)
                *found = unit;
            return true;
        }
    }
    return false;
}

RMBrigade* RMBrigade::FindSubgroupByUnit(const RMEntityUnit& unit) const
{
    for (const RMCmdObject::Link& held : contents)
    {
        // Contents may hold objects other than brigades; those, and links no longer valid, are
        // passed over. The brigade's own units are not searched, only those of the brigades it
        // holds.
        auto* brigade = held.IsValid() ? dynamic_cast<RMBrigade*>(held.Get()) : nullptr;
        if (brigade == nullptr)
            continue;
        // An uncached brigade raises here even if the unit would turn up in a later one, because
        // its units cannot be ruled out.
        if (!brigade->IsCached())
            VX5_THROW(VX5Exception, L"Cannot find subgroup by unit when the brigade is not cached.");
        for (const UnitEntry& entry : brigade->units)
            if (const RMEntityUnit* own = entry.Live(); own != nullptr && own->GetID() == unit.GetID())
                return brigade;
    }
    return nullptr;
}

void RMBrigade::RemoveUnitById(uint32_t unitId)
{
    if (!IsCached())
        VX5_THROW(VX5Exception, L"Cannot remove unit by ID when brigade is not cached");
    const auto found = std::find_if(units.begin(), units.end(), [unitId](const UnitEntry& entry) {
        const RMEntityUnit* unit = entry.Live();
        return unit != nullptr && unit->GetID() == unitId;
    });
    // Erasing shifts the later entries, so a caller must not go on with an iterator or reference
    // into units. An unknown id changes nothing.
    if (found != units.end())
        units.erase(found);
}

void RMBrigade::ReinforceFormationPos(uint32_t kind, uint32_t emptyIndex, const VX5Vector& pull)
{
    if (!IsCached())
        return;
    const RMEntityFormation* formation = GetFormation(kind);
    if (formation == nullptr)
        VX5_THROW(VX5Exception, L"Cannot reinforce formation pos. Given formation pos is not defined.");
    // Each step moves a unit forward; a unit never returns to a slot it left, so the walk ends.
    for (size_t moves = 0; moves <= units.size(); ++moves)
    {
        // Worked out anew in each round, because emptyIndex then names the slot that the last unit
        // left.
        const VX5Vector gap = formation->GetPos(emptyIndex).offset;
        RMEntityUnit* chosen = nullptr;
        float chosenDistance = NoScore;
        for (const UnitEntry& entry : units)
        {
            RMEntityUnit* unit = entry.Live();
            // Weak, freshly hit and dying units stay where they are. A unit already holding the
            // slot is left out because it would move nowhere.
            if (unit == nullptr || unit->hitPoints <= ReinforceHitPoints || unit->sinceHit < ReinforceSinceHit ||
                unit->IsDyingOrDead() || unit->formationSlot == emptyIndex)
                continue;
            const VX5Vector move = gap - formation->GetPos(unit->formationSlot).offset;
            const float distance = std::sqrt(move.Dot(move));
            // Only moves within about 45 degrees of pull are allowed, which takes a pull of unit
            // length. With pull (0,1), a move of (1,2) has length 2.24 and passes, as 2 is above
            // 1.58; a move of (2,1) fails with 1. Slots at the same offset give distance 0 and are
            // refused, so units are not swapped for nothing.
            if (distance <= 0.0f || move.Dot(pull) < HalfQuarterCos * distance)
                continue;
            if (distance < chosenDistance)
            {
                chosen = unit;
                chosenDistance = distance;
            }
        }
        if (chosen == nullptr)
            return;
        // The unit takes the gap and its old slot becomes the new gap. If slot 3 is empty and the
        // unit from slot 9 moves up, the next round looks for a unit to fill 9, and so the gap
        // travels back through the formation until no unit qualifies.
        std::swap(chosen->formationSlot, emptyIndex);
    }
}

bool RMBrigade::FindFreeFormationPos(uint32_t kind, const UnitEntry& entry)
{
    if (!IsCached())
        return false;
    RMEntityUnit* unit = entry.Live();
    if (unit == nullptr)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Error finding free formation pos. Unit not valid. (Brigade: %d, %s)",
                                                 static_cast<int32_t>(GetID()), VX5ToWide(GetTypeName()).c_str()));
    const RMEntityFormation* formation = GetFormation(kind);
    if (formation == nullptr)
        VX5_THROW(VX5Exception, L"Cannot find free formation pos. Given formation pos is not defined.");
    std::vector<bool> taken(formation->GetNumPositions(), false);
    for (const UnitEntry& other : units)
    {
        const RMEntityUnit* holder = other.Live();
        // The unit's own slot is not marked, so it counts as free. The unit can end up where it
        // already stands.
        if (holder == nullptr || holder->GetID() == unit->GetID())
            continue;
        // Must come before the write below, which would otherwise go outside the vector.
        if (holder->formationSlot >= taken.size())
            VX5_THROW(VX5Exception, L"Formation index exceeds number of positions.");
        taken[holder->formationSlot] = true;
    }
    const auto free = std::find(taken.begin(), taken.end(), false);
    if (free == taken.end())
        return false;
    // The lowest free index wins: with 0, 1 and 3 taken the unit gets 2. When nothing is free, the
    // function has already returned false and the unit keeps its old slot.
    unit->formationSlot = static_cast<uint32_t>(free - taken.begin());
    return true;
}

void RMBrigade::ShuffleUnit()
{
    if (!IsCached())
        return;
    RMEntityUnit* unit = GetRandomUnit();
    const RMEntityFormation* target = GetTargetFormation();
    if (unit != nullptr)
    {
        // Marks the slots of every live unit, the drawn one included, so that unit moves to a
        // different slot or, in a full formation, stays put. Slots beyond the size of the
        // formation are not marked; the check at the end deals with slot numbers out of range.
        std::vector<bool> taken(target->GetSize(), false);
        for (const UnitEntry& entry : units)
            if (const RMEntityUnit* holder = entry.Live(); holder != nullptr && holder->formationSlot < taken.size())
                taken[holder->formationSlot] = true;
        std::vector<uint32_t> free;
        for (uint32_t index = 0; index < taken.size(); ++index)
            if (!taken[index])
                free.push_back(index);
        if (!free.empty())
        {
            // The new slot is kept even if its place in the world is blocked. The test below
            // decides only whether region and patch are brought up to date at once.
            unit->formationSlot = free[static_cast<size_t>(VX5Rand()) % free.size()];
            const VX5Vector place = unit->GetFormationSlotWorldPos();
            if (const RMGame* game = GetGame(); game != nullptr && !game->IsPositionBlocked(place, nullptr, GetMovementFlags()))
            {
                unit->SetRegion();
                unit->UpdatePatch();
            }
        }
    }
    // Runs also when no unit was drawn or moved, so a wrong slot on any live unit is reported
    // here.
    for (const UnitEntry& entry : units)
        if (const RMEntityUnit* holder = entry.Live(); holder != nullptr && holder->formationSlot >= target->GetNumPositions())
            VX5_THROW(VX5Exception, L"Formation index exceeds formation size.");
}

void RMBrigade::SetStance(bool newStance)
{
    if (IsCached())
    {
        // The type's own style applies only to taking the stance; leaving it is staggered for
        // every type.
        const int32_t style = newStance ? m_type->stancechangestyle : RMBrigadeType::StanceStaggered;
        // The formation is needed only for the row style, which is the only branch that reads it.
        const RMEntityFormation* formation = style == RMBrigadeType::StanceRows ? GetFormation() : nullptr;
        for (const UnitEntry& entry : units)
        {
            RMEntityUnit* unit = entry.Live();
            if (unit == nullptr)
                continue;
            // In unison every unit gets the same delay. By rows it grows with the depth of the
            // slot: an offset y of 0 gives 0.1, -0.3 gives 0.5 and -0.6 gives 0.9, so the change
            // runs from front to back. Otherwise each unit draws its own delay, from 0.1 up to
            // just under 0.7.
            if (style == RMBrigadeType::StanceUnison)
                unit->stanceCheckTimer = 0.3f;
            else if (style == RMBrigadeType::StanceRows)
                unit->stanceCheckTimer = formation->GetPos(unit->formationSlot).offset.y / -0.3f * 0.4f + 0.1f;
            else
                unit->stanceCheckTimer = 0.1f + 0.6f * static_cast<float>(VX5Rand() % 1000) / 1000.0f;
        }
        // Taking the stance lists the units where the world scene looks for fighters.
        if (RMGame* game = GetGame(); game != nullptr && newStance && !stance)
            for (const UnitEntry& entry : units)
                if (entry.listed && entry.listLink.IsValid())
                    game->GetCombatList().push_back(entry.listLink);
    }
    // Set last, because the listing above compares the old value with the new one to list units
    // only when the stance is first taken. Repeating the call sets new timers but adds no second
    // listing. An uncached brigade changes just this flag.
    stance = newStance;
}

float RMBrigade::GetDistanceSquaredTo(const RMWorldObject* object, const RMEntityCommand* command) const
{
    if (object == nullptr)
        return 0.0f;
    // A brigade inside something has no useful position of its own, so only the containers count:
    // 0 when both share the outermost one, otherwise far away.
    if (containerLink.IsValid() && containerLink.Get() != nullptr)
    {
        const auto* other = dynamic_cast<const RMCmdObject*>(object);
        const RMCmdObject* mine = const_cast<RMBrigade*>(this)->GetOutermostContainer();
        const RMCmdObject* theirs =
            other != nullptr ? const_cast<RMCmdObject*>(other)->GetOutermostContainer() : nullptr;
        return mine != nullptr && mine == theirs ? 0.0f : FarDistanceSquared;
    }
    float r = FarDistanceSquared;
    if (object->IsKindOf(KindBrigade))
    {
        const auto& other = static_cast<const RMBrigade&>(*dynamic_cast<const RMCmdObject*>(object));
        const float anchors = VX5Vector::DistanceSquared(pos, other.pos);
        float d = 0.0f;
        // With both cached, the distance is taken to the nearest unit of the other brigade if that
        // is closer than its anchor. Otherwise the edge distance stands in for the units.
        if (IsCached() && other.IsCached())
        {
            d = std::sqrt(anchors);
            float nearest = 0.0f;
            if (other.FindClosestUnit(pos, VX5Vector(0.0f, 0.0f), &nearest, 0) != nullptr)
                d = std::min(d, std::sqrt(nearest));
        }
        else
            d = GetEdgeDistance(other, false);
        // Never more than the distance between the anchors, whichever way d was found.
        r = std::min(d * d, anchors);
    }
    else if (object->IsKindOf(KindCity))
    {
        const auto& city = static_cast<const RMCity&>(*dynamic_cast<const RMCmdObject*>(object));
        // To enter or settle, the brigade must reach the target point of the command itself; for
        // other commands the edge of the city's region is enough. A city without a region stays at
        // the far distance.
        if (IsEnterOrSettle(command))
            r = VX5Vector::DistanceSquared(pos, command->GetTargetPoint());
        else if (const RMPathRegion* cityRegion = city.GetRegion())
        {
            const float d = cityRegion->DistanceTo(pos);
            r = d * d;
        }
    }
    else if (object->IsKindOf(KindBuilding))
    {
        const auto& building = static_cast<const RMEntityBuilding&>(*dynamic_cast<const RMCmdObject*>(object));
        if (IsEnterOrSettle(command))
            r = VX5Vector::DistanceSquared(pos, building.GetWorldPosition());
        else
        {
            // The building's area starts at its placement.
            const VX5Vector origin = building.GetPlacementPosition();
            // Whichever of the brigade's position and centre is nearer counts, less the building's
            // block radius and not below 0. With m 5 and a radius of 2 the result is 3 squared, 9;
            // inside the radius it is 0.
            const float m = std::min(VX5Vector::Distance(pos, origin), VX5Vector::Distance(centre, origin));
            const RMEntityBuildingType* type = building.GetBuildingType();
            const float d = std::max(0.0f, m - (type != nullptr ? type->blockradius : 0.0f));
            r = d * d;
        }
    }
    else if (object->IsKindOf(KindCargoPile))
    {
        VX5Vector at;
        object->GetPosition(at);
        r = VX5Vector::DistanceSquared(pos, at);
    }
    if (!dummy)
        return r;
    // A dummy brigade is measured through its group. The walk follows the members until it comes
    // back to this brigade or runs out, and asks each for its own distance.
    float members = FarDistanceSquared;
    bool anyFollows = false;
    for (const RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
         member = member->GetNextGroupMember(0, 0))
    {
        members = std::min(members, member->GetDistanceSquaredTo(object, command));
        anyFollows = anyFollows || member->followGroupCurrent;
    }
    // The dummy's own distance counts only when some member is following the group; otherwise the
    // nearest member decides alone. With no other members the result is the far distance.
    return anyFollows ? std::min(r, members) : members;
}
