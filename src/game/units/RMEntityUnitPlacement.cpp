// RMEntityUnit: placement and membership: position and region, formation slots, wanted direction, linked units and joining a brigade.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitBrigadeQueries.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace
{
// The outermost object holding the object, directly or through other containers; the object
// itself when nothing holds it. A ring of containers ends the walk where it closes.
RMCmdObject* OutermostContainer(RMCmdObject* object)
{
    // The test against the starting object only catches a ring that leads back to the start. A
    // loop further up the chain is ended by the limit of 64 steps, so the walk ends whatever the
    // links say.
    RMCmdObject* outer = object;
    for (uint32_t steps = 0; steps < 64; ++steps)
    {
        RMCmdObject* next = outer->containerLink.IsValid() ? outer->containerLink.Get() : nullptr;
        if (next == nullptr || next == object)
            break;
        outer = next;
    }
    return outer;
}

// The unit vector from a to b; (0, 0) when they coincide.
VX5Vector DirectionTo(const VX5Vector& a, const VX5Vector& b)
{
    VX5Vector d = b - a;
    d.Normalize();
    return d;
}
} // namespace

void RMEntityUnit::SetPosition(const VX5Vector& point)
{
    position = point;
    poseDirty = 1;
    // The region is settled before the cell, because UpdatePatch marks the occupancy of the unit's
    // region when the cell changes and must find the new region there.
    SetRegion();
    UpdatePatch();
}

// For callers that have already looked up the region at the point: it skips the containment test
// and the search. For a unit that stands on its own ground, a null region makes AssignRegion
// throw, after the position has been written.
void RMEntityUnit::SetPosition(const VX5Vector& point, RMPathRegion* holding)
{
    position = point;
    poseDirty = 1;
    AssignRegion(true, holding);
    UpdatePatch();
}

void RMEntityUnit::SetRegion()
{
    AssignRegion(false, nullptr);
}

// Takes the region from the first source that applies: the carrier, then the container of the
// brigade, then the ground under the unit. In the first two cases both arguments and the position
// are ignored.
void RMEntityUnit::AssignRegion(bool known, RMPathRegion* holding)
{
    RMPathRegion* const old = region;
    RMBrigade* brigade = GetBrigade();
    if (carrierLink.IsValid() && carrierLink.Get() != nullptr)
        region = carrierLink.Get()->region;
    else if (brigade != nullptr && brigade->containerLink.IsValid() && brigade->containerLink.Get() != nullptr)
    {
        // Containers can be nested, so the region comes from the outermost one. A container
        // without a region is an error here, while a carrier's null region is taken over as it is.
        RMCmdObject* container = OutermostContainer(brigade);
        region = container->region;
        if (region == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error setting unit region. ID: %d, %s, Container: %d, %s",
                                      static_cast<int32_t>(GetID()), GetType()->GetTypeName().c_str(),
                                      static_cast<int32_t>(container->GetID()),
                                      VX5ToNarrow(container->GetDisplayName().Expand()).c_str()));
    }
    else if (known || region == nullptr || !region->ContainsPoint(position))
    {
        // Reached only when the caller supplies the region or the old one no longer holds the
        // position, so small moves inside one region cost a containment test and no search.
        const RMGame* game = GetGame();
        region = known ? holding : (game != nullptr ? game->FindPathRegionAt(position) : nullptr);
        if (region == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Error setting unit region. ID: %d, %s, (%.2f, %.2f)",
                                                    static_cast<int32_t>(GetID()), GetType()->GetTypeName().c_str(),
                                                    position.x, position.y));
    }
    // Both the region left and the region entered are marked, and only on a real change, so a unit
    // that stays put does not disturb the occupancy of its region.
    if (region != old)
    {
        if (old != nullptr)
            old->TouchOccupancy();
        if (region != nullptr)
            region->TouchOccupancy();
    }
}

void RMEntityUnit::CheckGoal(RMPathRequest*)
{
    // The region variable handed to the blocking query goes straight on to SetPosition, which
    // saves a second search. With no game or a blocked goal the unit stays where it is.
    const RMGame* game = GetGame();
    RMPathRegion* holding = nullptr;
    if (game != nullptr && !game->IsPositionBlocked(goal, region, GetMovementFlags(), holding))
        SetPosition(goal, holding);
}

namespace
{
// Shared body of the two slot offset getters, which differ only in the formation the lookup picks.
// A unit without a brigade has a zero offset.
template <class Lookup> VX5Vector SlotOffsetIn(const RMEntityUnit& unit, Lookup lookup)
{
    const RMBrigade* brigade = unit.GetBrigade();
    if (brigade == nullptr)
        return VX5Vector();
    try
    {
        const RMEntityFormation::FormationPos& slot = lookup(*brigade)->GetPos(unit.formationSlot);
        return slot.offset + slot.jitter;
    }
    catch (const VX5Exception& error)
    {
        // Thrown again with the unit and brigade named, since the inner message comes from the
        // formation look-up, which is given only the slot number.
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error getting current formation offset. Unit: %d, %s Brigade: %d, %s\n",
                                  static_cast<int32_t>(unit.GetID()), unit.GetType()->GetTypeName().c_str(),
                                  static_cast<int32_t>(brigade->GetID()), brigade->GetTypeName().c_str()) +
                      VX5ToNarrow(error.GetMessage()));
    }
}
} // namespace

VX5Vector RMEntityUnit::GetSlotOffset() const
{
    return SlotOffsetIn(*this, [](const RMBrigade& brigade) { return brigade.GetFormation(); });
}

VX5Vector RMEntityUnit::GetTargetSlotOffset() const
{
    return SlotOffsetIn(*this, [](const RMBrigade& brigade) { return brigade.GetTargetFormation(); });
}

VX5Vector RMEntityUnit::GetFormationSlotWorldPos() const
{
    const RMBrigade* brigade = GetBrigade();
    if (brigade == nullptr)
        return position;
    // The offset is handed on with y before x; keep that order when touching the call.
    const VX5Vector offset = GetSlotOffset();
    VX5Vector out;
    return brigade->GetFormationPos(out, 0, 0, offset.y, offset.x, nullptr, nullptr);
}

// The rules run in order of priority and the first that applies decides, so moving one changes
// behaviour. Where none applies, the result is the facing of the formation slot.
VX5Vector RMEntityUnit::GetWantedDirection() const
{
    const RMBrigade* brigade = GetBrigade();
    const RMBrigade* leader = brigade != nullptr ? brigade->GetGroupLeader(0) : nullptr;
    const RMUnitMode* mode = GetCurrentMode();
    const uint32_t subclass = brigade != nullptr ? brigade->GetSubclass() : 0;
    const bool ship = GetMovementClass() == RMUnitMode::MoveShip;
    const RMEntityUnit* enemy = meleeTarget.IsValid() ? meleeTarget.Get() : nullptr;
    const float meleeRange = mode != nullptr ? mode->meleerange : 0.0f;
    const RMEntityCommand* leaderCommand = leader != nullptr ? leader->currentCommand : nullptr;

    // 1 and 2: sheep, and ships of a moving brigade, keep their heading.
    if (subclass == RMBrigadeType::SubclassSheep || (ship && TestStateB()))
        return facing;
    // 3: a pending synchronised action faces its own way.
    if (actionSync != nullptr)
        return VX5Vector(actionSync->facing[0], actionSync->facing[1]);
    // 4: a catapult aims at its leader's missile target.
    RMEntityCommandType::RMCommandVariableData data;
    // The target point is stored as the bit patterns of two floats, x in word 0 and y in word 1. A
    // numeric conversion of the words would give wrong coordinates.
    if (subclass == RMBrigadeType::SubclassCatapult && leaderCommand != nullptr &&
        leaderCommand->FindVariable(RMEntityCommandType::VariableMissileTarget, data))
        return DirectionTo(position, VX5Vector(std::bit_cast<float>(data.words[0]), std::bit_cast<float>(data.words[1])));
    // 5: turn towards incoming missiles.
    if (sinceMissileHit < 0.4f && sinceHit >= 0.2f && (enemy == nullptr || meleeDistance > meleeRange + 0.5f) && !ship)
        return missileHitDirection;
    // 6: face the target the group works on.
    if (sinceMissileHit >= 0.2f && sinceHit >= 0.2f && leader != nullptr && leader->followGroupCurrent &&
        leaderCommand != nullptr && leaderCommand->GetTarget().IsValid() && leaderCommand->GetTarget().Get() != nullptr)
    {
        const RMEntityCommandType::RMCommand command = leaderCommand->GetCommand();
        if (command == RMEntityCommandType::CommandCapture || command == RMEntityCommandType::CommandSiege ||
            leaderCommand->GetType()->IsWork())
        {
            VX5Vector target;
            return DirectionTo(position, leaderCommand->GetTarget().Get()->GetPosition(target));
        }
    }
    const bool enemyLive = brigade != nullptr && brigade->enemy.IsValid() && brigade->enemy.Get() != nullptr;
    // 7: phalangites.
    if (mode != nullptr && mode->movestyle == RMUnitMode::MovePhalangite)
    {
        // The melee angle is compared with a dot product, so it acts as a cosine. With a value of
        // 0.7, an enemy at dot 0.9 leaves the facing alone, while one at dot 0.5 turns the unit
        // towards it.
        if (enemy != nullptr && meleeDistance < meleeRange)
            return facing.Dot(meleeDirection) < mode->meleeangle ? meleeDirection : facing;
        // Accepts the enemy direction only if it is close to unit length, which rules out a zero
        // vector that has not been set. The slot facing is used instead.
        const float length = brigade != nullptr ? brigade->enemyDir.LengthSquared() : 0.0f;
        return enemyLive && length >= 0.98f && length <= 1.02f ? brigade->enemyDir : slotFacing;
    }
    // 8: a unit in combat stance (not camping), or of a catapult, faces its enemy.
    const bool camping = brigade != nullptr && RMIsBrigadeCamping(*brigade, leader);
    if (!((combatStance != 0 && !camping) || subclass == RMBrigadeType::SubclassCatapult))
        return slotFacing;
    if (enemy != nullptr)
        return meleeDirection;
    if (enemyLive)
    {
        const RMBrigade* other = brigade->enemy.Get();
        const RMEntityCommandType::RMCommand command = RMCurrentCommandOf(leader);
        // An enemy that cannot fight is still faced when the leader's command is to attack or
        // swarm. The distance limit is squared: brigades 1.5 apart give 2.25 and keep the slot
        // facing, 3 apart give 9 and turn.
        const bool threat = other->CanFight() || command == RMEntityCommandType::CommandAttack ||
                            command == RMEntityCommandType::CommandSwarm;
        if (threat && VX5Vector::DistanceSquared(brigade->centre, other->centre) > 4.0f)
            return brigade->enemyDir;
    }
    return slotFacing;
}

// Drags a linked unit behind its parent like a trailer: it finds the hitch point on the parent,
// works out the direction from there to the child, swings it towards straight behind, and places
// the child along it.
void RMEntityUnit::PlaceLinkedUnit(RMLinkedUnit& entry, bool reset)
{
    if (entry.definition == nullptr || entry.definition->linktype != 1 || !entry.unit.IsValid() ||
        entry.unit.Get() == nullptr)
        return;
    RMEntityUnit& child = *entry.unit.Get();
    const RMUnitLink& link = *entry.definition;
    const VX5Vector perp(-facing.y, facing.x);
    const VX5Vector anchor = position + link.parentoffset[0] * perp + link.parentoffset[1] * facing;
    const VX5Vector dir = DirectionTo(anchor, child.position);
    constexpr float Pi = std::numbers::pi_v<float>;
    // The clamp keeps rounding from pushing acos out of its domain. The lower bound of a quarter
    // turn stops the child from ever being placed ahead of the hitch.
    float angle = std::max(std::acos(std::clamp(dir.Dot(facing), -1.0f, 1.0f)), Pi / 2.0f);
    VX5Vector d;
    const RMGame* game = GetGame();
    if (reset)
        d = -1.0f * facing;
    else
    {
        const bool running = game != nullptr && !game->GetGameTime().IsPaused() && !game->GetGameTime().IsSystemPaused();
        // The swing grows with the parent's speed, and a paused game adds none. At speed 10 and a
        // scaled frame time of 100 it is 0.1 * 1 * Pi, about 18 degrees, and it stops at straight
        // behind.
        if (running)
            angle = std::min(angle + game->GetGameTime().GetScaledFrameTime() / 1000.0f * speed / 10.0f * Pi, Pi);
        // This bound is 178 degrees. From there on the child's own direction is used as it is,
        // with no rebuilding from the angle.
        if (angle >= 3.1066861f)
            d = dir;
        else
        {
            // The angle from acos has no sign, so the side the child stands on is read from the
            // perpendicular. Without it the child would jump across the parent's axis.
            const float side = dir.Dot(perp) > 0.0f ? 1.0f : -1.0f;
            d = std::cos(angle) * facing + side * std::sin(angle) * perp;
            d.Normalize();
        }
    }
    VX5Vector target = anchor - link.childoffset[0] * VX5Vector(-d.y, d.x) + link.childoffset[1] * d;
    // A blocked spot puts the child on the parent's own position. The test uses the parent's
    // movement flags with the child's region.
    if (game != nullptr && game->IsPositionBlocked(target, child.region, GetMovementFlags()))
        target = position;
    child.position = target;
    // The direction d runs from the hitch to the child, so its reverse makes the child face the
    // hitch.
    child.facing = -1.0f * d;
    child.height = height;
    child.poseDirty = 1;
    child.SetRegion();
    child.UpdatePatch();
}

// Maps a factor from -1 to 1 onto lo to hi, rounded to the nearest step. For 2 to 5, factor -1
// gives 2, 0 gives 4 and 1 gives 5. A factor outside that range leaves the interval.
int32_t RMEntityUnit::PickFromRange(int32_t lo, int32_t hi, float factor)
{
    return lo + static_cast<int32_t>(
                    std::floor(static_cast<float>(hi - lo) * (factor + 1.0f) * 0.5f + 0.5f));
}

void RMEntityUnit::TakeFactionSkin(const RMEntityFaction* faction)
{
    const RMBrigade* brigade = GetBrigade();
    // Caravans share one fixed skin, whatever the faction or shield, so this test comes before the
    // shield look-up.
    if (brigade != nullptr && brigade->GetSubclass() == RMBrigadeType::SubclassCaravan)
    {
        skinIndex = CaravanSkin;
        return;
    }
    const RMUnitMode* mode = GetCurrentMode();
    const int32_t shield = mode != nullptr ? mode->shieldtype : RMUnitMode::ShieldNormal;
    // Without a faction, or with a shield type outside the table, the skin keeps its earlier
    // value.
    if (faction != nullptr && shield >= 0 && shield < static_cast<int32_t>(RMEntityFactionType::ShieldKindCount))
    {
        const RMEntityFactionType::ShieldPair& range =
            faction->GetType()->GetUnitShields(static_cast<RMEntityFactionType::ShieldKind>(shield));
        skinIndex = PickFromRange(range[0], range[1], randomFactor);
    }
}

void RMEntityUnit::SetBrigade(RMBrigade* brigade)
{
    if (brigade == nullptr)
        VX5_THROW(VX5Exception, "Cannot set unit brigade to NULL.");
    // The link is set first because the skin and tint steps below read the brigade back through
    // GetBrigade.
    brigadeLink = brigade->gameListLink;
    if (GetBrigade() == brigade)
    {
        const RMBrigadeType* type = brigade->GetType();
        // Joining resets hit points to the type's full value, so a damaged unit that is moved to a
        // brigade comes out whole.
        hitPoints = type->GetConstant(RMBrigadeType::ConstHitPoints);
        TakeFactionSkin(brigade->GetControllingFactionEntity());
        variantIndex = PickFromRange(type->variantRange[0], type->variantRange[1], randomFactor);
        UpdateTint();
    }
    // Linked units receive the brigade link but no new hit points, skin or variant; their tint was
    // already passed on by UpdateTint.
    for (RMLinkedUnit& linked : linkedUnits)
        if (linked.unit.IsValid() && linked.unit.Get() != nullptr)
            linked.unit.Get()->brigadeLink = brigadeLink;
}
