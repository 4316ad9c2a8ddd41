// RMEntityUnit: the formation targets: where the unit's slot lies now and ahead, the distances and directions to both, and the slot's facing.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMCollisionManager.h"
#include "game/units/RMEntityFormation.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

namespace
{
// Within this distance of its final place a brigade's units aim at their slots there.
constexpr float ArrivingDistance = 3.0f;

// Both targets at one point: distances and directions from the unit to it.
void AimBothAt(RMEntityUnit& unit, const VX5Vector& point)
{
    unit.goal = point;
    unit.leadPoint = point;
    for (size_t i = 0; i < 2; ++i)
        unit.targetDirection[i] = VX5Vector::DirectionTo(unit.position, point, &unit.targetDistance[i]);
}

// The remaining distance of the brigade, or of its group leader when it takes its current place
// from the leader.
float RemainingDistance(const RMBrigade& brigade)
{
    const RMBrigade* measured = &brigade;
    if (brigade.followGroupCurrent)
        if (const RMBrigade* leader = brigade.GetGroupLeader(0); leader != nullptr)
            measured = leader;
    return measured->GetDistanceToTarget();
}
} // namespace

void RMEntityUnit::UpdateCollision()
{
    RMBrigade* brigade = GetBrigade();
    if (brigade == nullptr)
    {
        // Without a brigade there is no slot: the unit's own place is its target.
        AimBothAt(*this, position);
        slotFacing = facing;
        return;
    }
    if (HasFlag(FlagOutOfWorld))
    {
        goal = brigade->pos;
        leadPoint = brigade->pos;
        targetDistance = {0.0f, 0.0f};
        targetDirection = {VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 0.0f)};
        slotFacing = VX5Vector(0.0f, 1.0f);
        settled = 1;
        return;
    }
    if (RMCollisionSystem* system = brigade->collisionObject.Get(); system != nullptr)
    {
        const RMCollisionObject* object = system->FindObject(GetID());
        if (object == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Collision object missing for unit (%d) in brigade (%d)",
                                                    static_cast<int32_t>(GetID()), static_cast<int32_t>(brigade->GetID())));
        AimBothAt(*this, object->position);
        slotFacing = brigade->dir;
        return;
    }

    const VX5Vector offset = GetSlotOffset();
    brigade->GetFormationPos(goal, RMFormationManager::Current, 0, offset.y, offset.x, nullptr, nullptr);
    const float remaining = RemainingDistance(*brigade);
    const bool arriving = remaining < ArrivingDistance && brigade->GetSubclass() != RMBrigadeType::SubclassCaravan &&
                          !brigade->TestStateC();
    if (brigade->HasFlag(RMBrigade::FlagEntering))
    {
        goal = brigade->pos;
        leadPoint = brigade->pos;
    }
    else if (arriving)
    {
        const VX5Vector final = GetTargetSlotOffset();
        brigade->GetFormationPos(leadPoint, RMFormationManager::LocalTarget, 0, final.y, final.x, nullptr, nullptr);
    }
    else
        brigade->GetFormationPos(leadPoint, RMFormationManager::Current, 0, offset.y + std::min(remaining, ArrivingDistance),
                                 offset.x, nullptr, nullptr);

    // The unit's own mover: a path of its own where the straight way to target 0 is closed; each
    // step along it makes the next point target 0.
    UpdateMovement();

    targetDirection[0] = VX5Vector::DirectionTo(position, goal, &targetDistance[0]);
    targetDirection[1] = VX5Vector::DirectionTo(position, leadPoint, &targetDistance[1]);

    const RMEntityFormation* formation = brigade->GetFormation();
    const VX5Vector slotDir = formation != nullptr ? formation->GetPos(formationSlot).dir : VX5Vector(0.0f, 1.0f);
    VX5Vector heading;
    brigade->GetFormationDir(heading, RMFormationManager::Current, 0, offset.y, offset.x, nullptr);
    if (slotDir.x == 0.0f && slotDir.y == 1.0f)
    {
        slotFacing = heading;
        return;
    }
    VX5Vector lateral;
    brigade->GetFormationSide(lateral, RMFormationManager::Current, 0, offset.y, offset.x, nullptr);
    slotFacing = slotDir.x * lateral + slotDir.y * heading;
    slotFacing.Normalize();
}
