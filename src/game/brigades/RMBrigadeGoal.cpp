// RMBrigadeGoal: where a brigade's current command takes it and how it faces there, and the narrowing of its formation to the way.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cmath>

namespace
{
// A facing given with a command counts when its squared length lies in this band.
constexpr float UnitLengthLow = 0.98f;
constexpr float UnitLengthHigh = 1.02f;
// An attacker this close to its aim point stops; this close it keeps its facing.
constexpr float MeleeArrival = 0.05f;
constexpr float MeleeFacingDistance = 2.0f;

RMBrigade* TargetBrigade(const RMEntityCommand& command)
{
    RMCmdObject* target = command.GetTarget().Get();
    return target != nullptr && target->IsKindOf(RMWorldObject::KindBrigade) ? dynamic_cast<RMBrigade*>(target)
                                                                             : nullptr;
}
} // namespace

void RMBrigade::UpdateGoal()
{
    RMEntityCommand* command = currentCommand;
    const RMEntityCommandType::RMCommand kind =
        command != nullptr ? command->GetCommand() : RMEntityCommandType::CommandUnknown;
    switch (kind)
    {
    case RMEntityCommandType::CommandUnknown:
        if (!dummy && IsInGroup(0) && HasGroupParent(0))
        {
            // A member without a command of its own walks to its place in the group's formation.
            VX5Vector slot;
            VX5Vector facing;
            GetFormationPos(slot, RMFormationManager::LocalTarget, 0, 0.0f, 0.0f, nullptr, nullptr);
            GetFormationDir(facing, RMFormationManager::LocalTarget, 0, 0.0f, 0.0f, nullptr);
            RMGame* game = GetGame();
            if (game != nullptr && game->IsPositionBlocked(slot, region, GetMovementFlags()))
            {
                hasGoal = false;
                goalPos = pos;
                goalDir = dir;
                return;
            }
            hasGoal = true;
            goalPos = slot;
            goalDir = facing;
            return;
        }
        if (const RMCmdObject* container = containerLink.Get())
            goalPos = container->GetWorldPosition();
        else if (GetFormation(CurrentFormation) != nullptr)
        {
            GetFormationPos(goalPos, CurrentFormation, 0, 0.0f, 0.0f, nullptr, nullptr);
            GetFormationDir(goalDir, CurrentFormation, 0, 0.0f, 0.0f, nullptr);
            return;
        }
        else
            goalPos = pos;
        goalDir = dir;
        return;
    case RMEntityCommandType::CommandReturnHome:
    case RMEntityCommandType::CommandRecruit:
        goalPos = pos;
        goalDir = dir;
        return;
    case RMEntityCommandType::CommandAttack:
    {
        const RMBrigade* enemy = TargetBrigade(*command);
        if (enemy == nullptr)
        {
            SetCurrentCommand(nullptr);
            return;
        }
        if (command->GetVariables().contains(RMEntityCommandType::VariableEngagedEnemy))
        {
            // In contact the fight holds the line; how it presses forward comes with the melee.
            goalPos = pos;
            goalDir = dir;
            running = false;
            return;
        }
        goalPos = command->GetTargetPoint();
        const float distance = VX5Vector::Distance(pos, goalPos);
        if (distance <= MeleeArrival)
            return;
        goalDir = distance <= MeleeFacingDistance ? dir : VX5Vector::DirectionTo(pos, goalPos);
        return;
    }
    case RMEntityCommandType::CommandAttackRange:
    {
        const RMBrigade* target = TargetBrigade(*command);
        goalPos = target != nullptr ? command->GetTargetPoint() : pos;
        goalDir = dir;
        if (target != nullptr &&
            m_type->GetConstant(RMBrigadeType::ConstMissileRange) > VX5Vector::Distance(centre, target->centre))
        {
            goalPos = pos;
            running = false;
        }
        return;
    }
    default:
        break;
    }
    // Every other command walks to its target point and takes the facing it names.
    VX5Vector point = command->GetTargetPoint();
    const RMCmdObject* target = command->GetTarget().Get();
    const float reach = command->GetType()->GetMinTargetDist();
    const float distanceSquared =
        target != nullptr ? GetDistanceSquaredTo(target, command) : VX5Vector::DistanceSquared(pos, point);
    if (distanceSquared <= reach * reach)
    {
        if (!HasFlag(FlagUnitsTurning))
        {
            goalPos = pos;
            goalDir = dir;
        }
        running = false;
        return;
    }
    goalPos = point;
    const VX5Vector& facing = command->GetTargetDir();
    const float lengthSquared = facing.Dot(facing);
    goalDir = lengthSquared >= UnitLengthLow && lengthSquared <= UnitLengthHigh ? facing : dir;
}

void RMBrigade::NarrowFormation(float width)
{
    RMEntityFormation* formation = formationManager.GetFormation(CurrentFormation);
    if (formation == nullptr)
        return;
    // The full width is the one the target formation asks for.
    formation->Resize(width < 0.0f ? 0.0f : width, 0);
}
