// RMBrigade: the progress of the current command: the checks of every update, the dispatch on the command's kind, the idle brigade, moves, camp breaking, splits and recruits.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
using Command = RMEntityCommandType::RMCommand;

// Fire and melee that break off an interruptable command of a brigade at its place.
constexpr float InterruptFireFraction = 0.5f;
constexpr float InterruptMeleeDays = 0.1f;
// Stamina that a brigade locked in combat needs to sprint to its target instead of giving up.
constexpr float LockedSprintStamina = 0.05f;
// Squared distances: the path's end counts as the target point (for the arrival facing), and
// the brigade as arrived.
constexpr float PathEndAtTargetSq = 0.1f;
constexpr float ArrivedSq = 0.001f;
// The facing of a split-off brigade whose command gives none.
const VX5Vector SplitDefaultDir(0.0f, -1.0f);

bool IsLive(const RMCmdObject::Link& link)
{
    return link.Get() != nullptr;
}
} // namespace

void RMBrigade::EndCommand()
{
    SetCurrentCommand(nullptr);
}

bool RMBrigade::IsCommandInRange(const RMWorldObject& target, const RMEntityCommand* measure) const
{
    const float reach = currentCommand->GetType()->GetMinTargetDist();
    return GetDistanceSquaredTo(&target, measure) <= reach * reach;
}

bool RMBrigade::EndsOnInterrupt(const RMCmdObject& target)
{
    const RMEntityCommand* pending = target.pendingCommand;
    if (pending == nullptr || pending->GetCommand() == currentCommand->GetCommand())
        return false;
    RMEntityCommandType::RMCommandVariableData unused;
    if (currentCommand->FindVariable(RMEntityCommandType::VariableInterrupt, unused))
        return false;
    EndCommand();
    return true;
}

void RMBrigade::UpdateCommandState()
{
    // Read once: every step of this update works over the same stretch of game time.
    const float days = GetDaysSinceUpdate();

    if (units.empty() && !dummy)
    {
        ClearPath();
        ClearCommands();
        EndCommand();
    }
    // A group member takes its place from the group's root; an order of its own would pull it out.
    if (HasGroupParent(0) && currentCommand != nullptr)
        EndCommand();
    if (currentCommand != nullptr && currentCommand->GetType()->IsInterruptable() && followGroupCurrent &&
        (underFireFraction > InterruptFireFraction || IsWithinRange(InterruptMeleeDays)))
        EndCommand();
    if (currentCommand != nullptr && HasTypeFlag(BuffLockedInCombat))
    {
        const RMCmdObject* target = currentCommand->GetTarget().Get();
        if (target == nullptr || engagedBy.count(target->GetID()) == 0)
        {
            if (stamina > LockedSprintStamina && m_type->cansprint)
                currentCommand->SetVariable(RMEntityCommandType::VariableSprint,
                                            RMEntityCommandType::RMCommandVariableData::FromInt(1));
            else
                EndCommand();
        }
    }
    if (LeaveContainerForCommand())
        return;

    switch (currentCommand != nullptr ? currentCommand->GetCommand() : RMEntityCommandType::CommandUnknown)
    {
    case RMEntityCommandType::CommandUnknown:
        ProgressIdle();
        break;
    case RMEntityCommandType::CommandMove:
        ProgressMove();
        break;
    case RMEntityCommandType::CommandMoveNear:
        ProgressMoveNear();
        break;
    case RMEntityCommandType::CommandCampBreak:
        // Ending the command strikes the camp.
        EndCommand();
        break;
    case RMEntityCommandType::CommandSplit:
        ProgressSplit();
        break;
    case RMEntityCommandType::CommandRecruit:
        ProgressRecruit();
        break;
    case RMEntityCommandType::CommandAttack:
    case RMEntityCommandType::CommandAttackRange:
    case RMEntityCommandType::CommandSwarm:
        ProgressAttack();
        break;
    case RMEntityCommandType::CommandDisableUnit:
        ProgressDisableUnit();
        break;
    case RMEntityCommandType::CommandSiege:
        ProgressSiege();
        break;
    case RMEntityCommandType::CommandCapture:
        ProgressCapture(days);
        break;
    case RMEntityCommandType::CommandExecute:
        ProgressExecute(days);
        break;
    case RMEntityCommandType::CommandMerge:
        ProgressMerge();
        break;
    case RMEntityCommandType::CommandPickupCargo:
        ProgressPickupCargo(days);
        break;
    case RMEntityCommandType::CommandDropCargo:
        ProgressDropCargo(days);
        break;
    case RMEntityCommandType::CommandDestroyCargo:
    case RMEntityCommandType::CommandExtinguishCargo:
        ProgressPileWork(days);
        break;
    case RMEntityCommandType::CommandBurnCrops:
    case RMEntityCommandType::CommandExtinguishCrops:
        ProgressFarmWork(days);
        break;
    case RMEntityCommandType::CommandCamp:
        ProgressCamp();
        break;
    case RMEntityCommandType::CommandConstruct:
    case RMEntityCommandType::CommandDestruct:
        ProgressConstruction(days);
        break;
    case RMEntityCommandType::CommandEnter:
        ProgressEnter(days);
        break;
    case RMEntityCommandType::CommandSettle:
        ProgressSettle(days);
        break;
    case RMEntityCommandType::CommandReturnHome:
        ProgressReturnHome(days);
        break;
    default:
        // Every other kind stays until something replaces or ends it.
        break;
    }
}

bool RMBrigade::LeaveContainerForCommand()
{
    RMCmdObject* holder = containerLink.Get();
    if (currentCommand == nullptr || frontLine != nullptr || holder == nullptr)
        return false;
    RMCmdObject* outermost = GetOutermostContainer();
    RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target != nullptr && target->GetOutermostContainer() == outermost)
        return false;
    // Land troops aboard a ship at sea stay aboard; only a ship or a brigade on land leaves.
    const RMPathRegion* outerRegion = outermost->region;
    const bool onLand = outerRegion != nullptr && (outerRegion->GetFlags() & RMPathRegion::FlagLand) != 0;
    if (!IsWaterborne() && !onLand)
        return false;

    try
    {
        if (holder->GetID() != outermost->GetID())
        {
            holder->RemoveGeneral(GetID());
            outermost->AddGeneral(this);
        }
        RMEntityCommandType::RMCommandVariableData unused;
        if (currentCommand->FindVariable(RMEntityCommandType::VariableExitPt, unused))
            ExitContainerByCommand(currentCommand);
        else
            ExitContainerTowards(currentCommand->GetTargetPoint());
    }
    catch (const VX5Exception& error)
    {
        const RMCmdObject* direct = containerLink.Get() != nullptr ? containerLink.Get() : holder;
        VX5_THROW(VX5Exception,
                  VX5FormatWString(L"Error exiting container. Unit: %d, %s, Command: %s, Container: %d, %s\n%s",
                                   GetID(), GetDisplayName().Expand().c_str(),
                                   VX5WidenBytes(currentCommand != nullptr ? currentCommand->GetType()->GetSpec().typeName
                                                                           : std::string())
                                       .c_str(),
                                   direct->GetID(), const_cast<RMCmdObject*>(direct)->GetDisplayName().Expand().c_str(),
                                   error.GetMessage().c_str()));
    }
    // Still filing out: the command waits until the brigade is out.
    return containerLink.Get() != nullptr && frontLine == nullptr;
}

void RMBrigade::ProgressIdle()
{
    if (TestStateB() || commandQueue.empty() || !pendingRequests.empty())
        return;
    const std::unique_ptr<RMEntityCommand> next(commandQueue.front());
    commandQueue.pop_front();
    if (IsSelected())
        RaiseRefreshMask(RefreshAll);
    // The brigade keeps a clone; the queued command goes.
    ExecuteCommand(next.get());
}

void RMBrigade::ProgressMove()
{
    if (!currentCommand->GetTargetDir().IsUnitLength() && path != nullptr)
    {
        const VX5PathSegment* last = path->GetLast();
        VX5Vector end;
        last->GetPointAt(last->length, end);
        if (VX5Vector::DistanceSquared(end, currentCommand->GetTargetPoint()) < PathEndAtTargetSq)
        {
            VX5Vector arrival;
            last->GetDirectionAt(last->length, arrival);
            currentCommand->SetTargetDir(arrival);
        }
    }
    if (!pendingRequests.empty() && pendingRequests.front()->HasFailed())
        return EndCommand();
    if (CheckExitStatus(0))
        return EndCommand();
    // The path's length is a walk along its segments: asked for last, once the brigade stands at
    // the target with no request waiting (nothing above changes the path).
    if (!pendingRequests.empty() || VX5Vector::DistanceSquared(pos, currentCommand->GetTargetPoint()) >= ArrivedSq ||
        GetPathLength() > pathDistance)
        return;

    running = false;
    if (currentCommand->GetTargetDir().IsUnitLength())
        dir = currentCommand->GetTargetDir();
    goalDir = dir;
    const RMBrigade* root = GetGroupLeader(0);
    const bool blocked = root != nullptr && root->formationManager.IsTargetBlocked();
    if (dummy && IsGroupRoot(0) && !blocked)
    {
        for (RMBrigade* member = this; member != nullptr; member = member->GetNextGroupMember(0, 0))
            member->SetFormation(nullptr, RMFormationManager::LocalTarget);
        return EndCommand();
    }
    if (!blocked)
        SetFormation(nullptr, RMFormationManager::Current);
    EndCommand();
}

void RMBrigade::ProgressMoveNear()
{
    const RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr || IsLive(target->containerLink))
        return EndCommand();
    if (!IsCommandInRange(*target, nullptr))
        return;
    EndCommand();
}

void RMBrigade::ProgressSplit()
{
    RMBrigade* holder = GetCarrierBrigade();
    if (holder == nullptr)
        return EndCommand();
    holder->RemoveGeneral(GetID());
    if (!currentCommand->IsTargetChosen() || currentCommand->GetTargetOffset().LengthSquared() <= 0.0f)
        return EndCommand();
    const VX5Vector facing =
        currentCommand->GetTargetDir().IsUnitLength() ? currentCommand->GetTargetDir() : SplitDefaultDir;
    StartCommand("move", RMCmdObject::Link(), currentCommand->GetTargetPoint(), facing, true);
}

void RMBrigade::ProgressRecruit()
{
    if (GetUnitCount() == GetCapacity())
        EndCommand();
    const RMCmdObject* holder = containerLink.Get();
    if (holder != nullptr && holder->IsSelected())
        RaiseRefreshMask(RefreshPortraits);
}
