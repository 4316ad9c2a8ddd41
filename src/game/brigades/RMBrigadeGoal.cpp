// RMBrigadeGoal: where a brigade's current command takes it and how it faces there: a group member following its leader (out of a container too), an idle brigade, the melee approach and press, the stand at missile range and the walk to a command's target; and the narrowing of its formation to the way.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;

// A facing given with a command counts when its squared length lies in this band.
constexpr float UnitLengthLow = 0.98f;
constexpr float UnitLengthHigh = 1.02f;
// A member aims this far ahead of its place beside a moving leader.
constexpr float FollowLookAhead = 5.0f;
// An own slot this near that has fallen behind is not walked back to.
constexpr float NearSlotDistance = 10.0f;
// An attacker this close to its aim point stops; this close it keeps its facing.
constexpr float MeleeArrival = 0.05f;
constexpr float MeleeFacingDistance = 2.0f;
// A dummy leader in melee presses on only while its goal lies this far ahead (dot product).
constexpr float ForwardCosine = 0.25f;
// An engaged brigade turns to its enemy once it looks within this cone of it.
constexpr float EnemyFacingCosine = 0.707f;
// A unit struck this recently counts as in melee contact.
constexpr float MeleeContactDays = 0.05f;
// An engaged attack is given up beyond this edge distance.
constexpr float MeleeBreakDistance = 2.0f;
// A moving target's walk away counts this many times its facing's share of the line.
constexpr float MovingTargetLead = 3.0f;
// A shot at a place stands this far inside the missile range.
constexpr float MissileRangeMargin = 1.0f;
// A region closed to everyone.
constexpr uint32_t RegionClosed = 0x80;

RMBrigade* TargetBrigade(const RMEntityCommand& command)
{
    RMCmdObject* target = command.GetTarget().Get();
    return target != nullptr && target->IsKindOf(RMWorldObject::KindBrigade) ? dynamic_cast<RMBrigade*>(target)
                                                                             : nullptr;
}

bool IsKind(const RMEntityCommand* command, Command kind)
{
    return command != nullptr && command->GetCommand() == kind;
}
} // namespace

void RMBrigade::UpdateGoal()
{
    RMEntityCommand* command = currentCommand;
    const Command kind = command != nullptr ? command->GetCommand() : Command::CommandUnknown;
    switch (kind)
    {
    case Command::CommandUnknown:
        if (!dummy && IsInGroup(0) && HasGroupParent(0))
            FollowLeader();
        else
            GoalIdle();
        return;
    case Command::CommandAttack:
        GoalAttack(*command);
        return;
    case Command::CommandAttackRange:
        GoalAttackRange(*command);
        return;
    case Command::CommandReturnHome:
    case Command::CommandRecruit:
        goalPos = pos;
        goalDir = dir;
        return;
    default:
        GoalApproach(*command);
        return;
    }
}

VX5Vector RMBrigade::OnUsableGround(const VX5Vector& point, const RMBrigade& target) const
{
    const RMGame* game = GetGame();
    const RMPathRegion* holding = target.region != nullptr && target.region->ContainsPoint(point)
                                      ? target.region
                                      : (game != nullptr ? game->FindPathRegionAt(point) : nullptr);
    const bool usable = holding != nullptr && (holding->GetFlags() & RMPathRegion::MediumBits) != 0 &&
                        (holding->GetFlags() & RegionClosed) == 0 &&
                        (m_type->waterunit || (holding->GetFlags() & RMPathRegion::FlagLand) != 0);
    return usable ? point : target.pos;
}

void RMBrigade::FollowLeader()
{
    hasGoal = true;
    RMBrigade* leader = GetGroupLeader(0);
    const bool onRoute = leader->frontLine != nullptr;
    RMGame* game = GetGame();
    const auto blocked = [&](const VX5Vector& point, uint32_t mask) {
        return game != nullptr && game->IsPositionBlocked(point, nullptr, mask);
    };

    VX5Vector ownSlot;
    VX5Vector ownFacing;
    GetFormationPos(ownSlot, RMFormationManager::LocalTarget, 0, 0.0f, 0.0f, nullptr, nullptr);
    GetFormationDir(ownFacing, RMFormationManager::LocalTarget, 0, 0.0f, 0.0f, nullptr);
    float distOwn = 0.0f;
    const VX5Vector toOwn = VX5Vector::DirectionTo(pos, ownSlot, &distOwn);

    const float lookAhead = onRoute ? 0.0f : FollowLookAhead;
    const float left = leader->GetDistanceToTarget();
    const RMEntityCommand* leaderCommand = leader->currentCommand;
    const bool near = !onRoute && left < lookAhead &&
                      (leaderCommand == nullptr || IsKind(leaderCommand, Command::CommandMove) ||
                       IsKind(leaderCommand, Command::CommandCamp));

    VX5Vector leadSlot;
    VX5Vector leadFacing;
    if (near || onRoute)
    {
        const VX5Vector& offset = GetGroupOffset(RMFormationManager::GroupTarget);
        leader->GetFormationPos(leadSlot, RMFormationManager::LocalTarget, 0, offset.y, offset.x, nullptr, nullptr);
        leader->GetFormationDir(leadFacing, RMFormationManager::LocalTarget, 0, offset.y, offset.x, nullptr);
    }
    else
    {
        const VX5Vector& offset = GetGroupOffset();
        const float ahead = std::min(FollowLookAhead, left);
        leader->GetFormationPos(leadSlot, CurrentFormation, 0, offset.y + ahead, offset.x, nullptr, nullptr);
        leader->GetFormationDir(leadFacing, CurrentFormation, 0, offset.y + ahead, offset.x, nullptr);
    }

    if (RMCmdObject* holder = containerLink.Get(); holder != nullptr && (!leader->IsInContainer() || onRoute))
    {
        goalPos = pos;
        goalDir = dir;
        RMCmdObject* outermost = holder->GetOutermostContainer();
        if (outermost != nullptr && outermost->GetID() != holder->GetID())
        {
            holder->RemoveGeneral(GetID());
            outermost->AddGeneral(this);
            holder = containerLink.Get();
            if (holder == nullptr)
                return;
        }
        if (IsLandBrigadeAboard())
        {
            const RMPathRegion* deck = holder->region;
            if (deck == nullptr || (deck->GetFlags() & RMPathRegion::FlagLand) == 0 ||
                (deck->GetFlags() & (RegionClosed | 0x10u)) != 0)
                return;
        }
        bool leave = onRoute;
        if (!leave && leader->path != nullptr)
        {
            const float forward = GetGroupOffset(GetActualPosType(RMFormationManager::LocalTarget)).y;
            leave = forward + leader->pathDistance > 0.0f;
        }
        if (!leave && !leader->TestStateB() && !blocked(leadSlot, 0))
            leave = true;
        if (!leave)
            return;
        if (leaderCommand != nullptr && leaderCommand->GetVariables().contains(Variable::VariableExitGate))
            ExitContainerByCommand(leader->currentCommand);
        else
            ExitContainerTowards(leadSlot);
        return;
    }
    if (!IsInContainer() && onRoute)
    {
        goalPos = leadSlot;
        goalDir = leadFacing;
        return;
    }
    if (near && VX5Vector::DirectionTo(pos, leadSlot).Dot(ownFacing) < 0.0f)
    {
        hasGoal = false;
        goalPos = leadSlot;
        goalDir = leadFacing;
        return;
    }
    if ((left > 0.0f && distOwn < NearSlotDistance && toOwn.Dot(ownFacing) < 0.0f) ||
        blocked(ownSlot, GetMovementFlags()))
    {
        hasGoal = false;
        goalPos = pos;
        goalDir = dir;
        return;
    }
    goalPos = ownSlot;
    goalDir = ownFacing;
}

void RMBrigade::GoalIdle()
{
    if (const RMCmdObject* holder = containerLink.Get())
    {
        goalPos = holder->GetWorldPosition();
        goalDir = dir;
        return;
    }
    if (GetFormation(CurrentFormation) == nullptr)
    {
        // Nothing stands yet to take a place from.
        goalPos = pos;
        goalDir = dir;
        return;
    }
    GetFormationPos(goalPos, CurrentFormation, 0, 0.0f, 0.0f, nullptr, nullptr);
    GetFormationDir(goalDir, CurrentFormation, 0, 0.0f, 0.0f, nullptr);
}

void RMBrigade::GoalAttack(RMEntityCommand& command)
{
    RMBrigade* enemyBrigade = TargetBrigade(command);
    if (enemyBrigade == nullptr)
    {
        SetCurrentCommand(nullptr);
        return;
    }
    const float days = GetDaysSinceUpdate();
    if (!command.GetVariables().contains(Variable::VariableEngagedEnemy))
    {
        // Aimed at a lone unit where it stands; at a moving brigade's anchor.
        if (enemyBrigade->GetUnitCount() == 1)
        {
            const RMEntityUnit* unit = enemyBrigade->IsCached() ? enemyBrigade->units.front().Live() : nullptr;
            command.SetTargetOffset(unit != nullptr ? unit->position - enemyBrigade->GetAnchorPoint(0)
                                                    : VX5Vector(0.0f, 0.0f));
        }
        else if (enemyBrigade->TestStateB())
            command.SetTargetOffset(VX5Vector(0.0f, 0.0f));
        goalPos = OnUsableGround(command.GetTargetPoint(), *enemyBrigade);
        float distance = 0.0f;
        const VX5Vector toGoal = VX5Vector::DirectionTo(pos, goalPos, &distance);
        if (distance <= MeleeArrival)
            return;
        goalDir = distance <= MeleeFacingDistance ? dir : toGoal;
        return;
    }

    if (dummy)
    {
        if (VX5Vector::DirectionTo(pos, goalPos).Dot(dir) < ForwardCosine)
            goalPos = pos + dir * days;
        return;
    }
    if (m_type->alwaysswarm)
    {
        goalPos = enemyBrigade->centre;
        goalDir = VX5Vector::DirectionTo(centre, enemyBrigade->centre);
        running = false;
        return;
    }
    Cache();
    enemyBrigade->Cache();
    running = false;
    const VX5Vector toEnemy = VX5Vector::DirectionTo(pos, enemyBrigade->centre);
    if (toEnemy.Dot(dir) > EnemyFacingCosine)
        SetDirection(toEnemy, true);
    goalDir = dir;

    // How far ahead the front row's units in contact stand; the brigade presses on while none is
    // in contact or they stand ahead of it.
    const RMEntityFormation* formation = GetFormation(CurrentFormation);
    float front = 0.0f;
    bool found = false;
    for (const UnitEntry& entry : units)
    {
        const RMEntityUnit* unit = entry.Live();
        if (unit == nullptr || unit->sinceHit >= MeleeContactDays || formation == nullptr ||
            unit->formationSlot >= formation->GetNumPositions() || formation->GetPos(unit->formationSlot).row != 0)
            continue;
        front = std::max(front, (unit->position - pos).Dot(dir));
        found = true;
    }
    if (!found || front > 0.0f)
        goalPos = pos + dir * days;

    const RMGame* game = GetGame();
    if (game != nullptr && game->IsPositionBlocked(goalPos, region, GetMovementFlags()))
    {
        goalPos = pos;
        SetCurrentCommand(nullptr);
        return;
    }
    if (GetEdgeDistance(*enemyBrigade, true) > MeleeBreakDistance)
        SetCurrentCommand(nullptr);
}

void RMBrigade::GoalAttackRange(RMEntityCommand& command)
{
    RMCmdObject* target = command.GetTarget().Get();
    const RMBrigade* targetBrigade = TargetBrigade(command);
    VX5Vector missileTarget;
    RMEntityCommand::VariableData data;
    const bool hasMissileTarget = command.FindVariable(Variable::VariableMissileTarget, data);
    if (hasMissileTarget)
        missileTarget = VX5Vector(data.GetFloat(0), data.GetFloat(1));

    goalPos = pos;
    if (targetBrigade != nullptr)
    {
        if (targetBrigade->TestStateB())
            command.SetTargetOffset(VX5Vector(0.0f, 0.0f));
        goalPos = OnUsableGround(command.GetTargetPoint(), *targetBrigade);
    }
    else if (target != nullptr && target->IsKindOf(KindFort))
        goalPos = target->GetWorldPosition();
    else if (target != nullptr && target->IsKindOf(KindCity))
    {
        if (const auto* city = dynamic_cast<const RMCity*>(target))
        {
            VX5Vector exit;
            VX5Vector facing;
            uint32_t gate = 0;
            if (city->FindExit(hasMissileTarget ? missileTarget : pos, exit, facing, gate, false, true) != 0)
                goalPos = exit;
        }
    }

    for (const RMBrigade* member = this; member != nullptr; member = member->GetNextGroupMember(0, 0))
    {
        const float range = member->m_type->GetConstant(RMBrigadeType::ConstMissileRange);
        bool inRange = false;
        if (targetBrigade != nullptr)
        {
            float distance = 0.0f;
            const VX5Vector toTarget = VX5Vector::DirectionTo(member->centre, targetBrigade->centre, &distance);
            const float lead = targetBrigade->TestStateB() ? MovingTargetLead * targetBrigade->dir.Dot(toTarget) : 0.0f;
            inRange = range > distance + lead;
        }
        else if (hasMissileTarget)
        {
            const float reach = range - MissileRangeMargin;
            inRange = VX5Vector::DistanceSquared(member->centre, goalPos) < reach * reach;
        }
        if (inRange)
        {
            goalPos = pos;
            running = false;
            goalDir = dir;
            return;
        }
    }
    goalDir = dir;
}

void RMBrigade::GoalApproach(RMEntityCommand& command)
{
    // Every other command walks to its target point and takes the facing it names.
    VX5Vector point = command.GetTargetPoint();
    const RMCmdObject* target = command.GetTarget().Get();
    if (const RMBrigade* targetBrigade = TargetBrigade(command))
        point = OnUsableGround(point, *targetBrigade);
    const float reach = command.GetType()->GetMinTargetDist();
    const float distanceSquared =
        target != nullptr ? GetDistanceSquaredTo(target, &command) : VX5Vector::DistanceSquared(pos, point);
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
    const VX5Vector& facing = command.GetTargetDir();
    const float lengthSquared = facing.Dot(facing);
    goalDir = lengthSquared >= UnitLengthLow && lengthSquared <= UnitLengthHigh ? facing : dir;
}
