// RMBrigade: carrying out a command handed over by the player, the AI, a script or its own queue, by the command's kind.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMEntityFaction.h"
#include "game/frontend/RMTipManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;
using Dir = RMFormationManager::LinkDir;

// A brigade with stamina above this may sprint.
constexpr float SprintStamina = 0.05f;
// A move this close (squared for a brigade, plain for a group leader) is a step, not a march.
constexpr float ShortMoveLimit = 3.0f;
// A leader whose members stand at their places in no more than this share walks its group there.
constexpr float ArrivedShareLimit = 0.5f;
// Neighbours closer than this stand closed up in their row.
constexpr float ClosedGap = 0.25f;
// Units retarget once their search timer passes 0.15 days; this makes them do so at once.
constexpr float RetargetNow = 1.0f;
// Walls this far begun can be built on.
constexpr float WallsStarted = 0.01f;
// Tutorial tips: a brigade of another faction gives itself up.
constexpr uint32_t TipEnemySurrender = 5;
// The formation kind of a camp.
constexpr uint32_t CampFormation = 14;

// Marks a command variable as set. For the sprint variable, ExecuteCommand and ExecuteMove look
// only at whether it is present, so there any value would count as a request to sprint.
VariableData True()
{
    return VariableData::FromInt(1);
}

// The formation kind a formation command asks for; 0 for a command that names none.
uint32_t FormationKindOf(Command kind)
{
    // ExecuteCommand calls this only from its nine formation cases, and each of them has a kind
    // here. A formation command added there needs an entry here as well, or GetFormationTypeFor
    // would be asked for kind 0.
    switch (kind)
    {
    case Command::CommandFormationColumn:
        return 2;
    case Command::CommandFormationLine:
        return 1;
    case Command::CommandFormationOpen:
        return 3;
    case Command::CommandFormationWedge:
        return 4;
    case Command::CommandFormationChevron:
        return 5;
    case Command::CommandFormationCircle:
        return 9;
    case Command::CommandFormationRing:
        return 10;
    case Command::CommandFormationConvex:
        return 12;
    case Command::CommandFormationConcave:
        return 11;
    default:
        return 0;
    }
}

// The direction of the first planned path of the key at its start; false without one.
bool PathStartDirection(RMEntityCommand& command, int32_t key, VX5Vector& out)
{
    // The key is a brigade's ID. Only the first request is looked at, and it may have no segments
    // yet, in which case the result is false and out is left as it was.
    if (!command.HasPathRequests(key))
        return false;
    const RMEntityCommand::PathRequestList& requests = command.GetPathRequests(key);
    const VX5PathSegment* path = requests.empty() ? nullptr : requests.front()->GetSegments();
    return path != nullptr && path->FindDirectionAtDistance(0.0f, out) != 0;
}

// The width of the brigade's final target formation.
float FinalWidth(const RMBrigade& brigade)
{
    return brigade.GetFinalTargetFormation()->GetWidth();
}

// The back edge of the brigade's row in the group target slot.
float RowBack(const RMBrigade& brigade)
{
    // Measured from the start of the row, so the result covers the whole row whichever of its
    // members asks. ExecuteFormationChange takes it before and after a change to see how far the
    // back edge has moved.
    float bounds[4];
    brigade.GetRowStart(0)->CalcGroupBounds(bounds, RMFormationManager::GroupTarget, 0, 1);
    return bounds[3];
}
} // namespace

void RMBrigade::TakePathRequests(const std::list<RMPathRequest*>& requests)
{
    // Copied first: the brigade's own list may be the one given.
    const std::list<RMPathRequest*> taken = &requests == &pendingRequests ? std::list<RMPathRequest*>() : requests;
    // The brigade gives up its hold on the old requests before the list is overwritten. When it
    // was handed its own list, it ends up with an empty one, so no released request stays behind
    // in it.
    for (RMPathRequest* request : pendingRequests)
        request->Release();
    pendingRequests = taken;
}

// Returns true once the command has been dealt with, which includes the cases where it is dropped
// without effect. A null command gives false, and a kind with no case here throws. Kinds that take
// time are stored as the current command, while the rest are carried out on the spot.
bool RMBrigade::ExecuteCommand(RMEntityCommand* command)
{
    if (command == nullptr)
        return false;
    // The base class gets the first try; what it handles reaches none of the steps below.
    if (RMCmdObject::ExecuteCommand(command))
        return true;
    // A new command ends the following of the group's current one, for this brigade and the
    // members after it. The walk stops at the end of the chain or on coming back to this brigade,
    // so a ring does not loop for ever.
    for (RMBrigade* member = this; member != nullptr;)
    {
        member->followGroupCurrent = false;
        member = member->GetNextGroupMember(0, 0);
        if (member == this)
            break;
    }
    // A brigade in melee gets the sprint variable without being asked, provided its type can
    // sprint and its stamina is above 0.05. The cases below then treat it like a sprint that was
    // ordered.
    if (HasFlag(FlagInMelee) && stamina > SprintStamina && m_type->cansprint)
        command->SetVariable(Variable::VariableSprint, True());

    const auto id = static_cast<int32_t>(GetID());
    const bool member = HasGroupParent(0);
    // Moves the planned paths filed under this brigade's ID from the command to the brigade. Paths
    // of other brigades stay in the command, and without any of its own the brigade keeps its
    // present requests.
    const auto takePaths = [this, command, id]
    {
        if (command->HasPathRequests(id))
        {
            const RMEntityCommand::PathRequestList taken = command->TakePathRequests(id);
            TakePathRequests(std::list<RMPathRequest*>(taken.begin(), taken.end()));
        }
    };
    const auto runIfAsked = [this, command]
    {
        if (m_type->cansprint && command->GetVariables().contains(Variable::VariableSprint))
            running = true;
    };
    // Stores a clone, so the command handed in is not itself kept. Where a case uses both helpers,
    // takePaths comes first, so that the clone is made after this brigade's paths have left the
    // command.
    const auto adopt = [this, command, &runIfAsked]
    {
        runIfAsked();
        SetCurrentCommand(command->Clone());
        return true;
    };
    RMGame* game = GetGame();
    RMCmdObject* target = command->GetTarget().Get();

    const Command kind = command->GetCommand();
    switch (kind)
    {
    case Command::CommandMoveNear:
    case Command::CommandDisableUnit:
    case Command::CommandDestroyCargo:
    case Command::CommandExtinguishCargo:
    case Command::CommandBurnCrops:
    case Command::CommandExtinguishCrops:
    case Command::CommandCampBreak:
    case Command::CommandMerge:
    case Command::CommandExecute:
    case Command::CommandReturnHome:
    case Command::CommandCollectCorpses:
        // A brigade with a group parent does not take up these commands itself. It still answers
        // true, so the caller sees the command as dealt with.
        if (member)
            return true;
        takePaths();
        return adopt();

    case Command::CommandMove:
        return ExecuteMove(*command);

    case Command::CommandWalk:
        // Changing pace leaves the current command alone, so a march under way goes on at the new
        // speed. The status buffs are brought up to date because the pace has changed.
        running = false;
        UpdateStatusBuffs();
        return true;
    case Command::CommandRun:
        // A type that cannot sprint ignores the order, and its pace stays as it was.
        if (!m_type->cansprint)
            return true;
        running = true;
        UpdateStatusBuffs();
        return true;

    case Command::CommandStop:
        if (member)
        {
            const RMBrigade* root = GetGroupLeader(0);
            // Stopped alone, it leaves its group, which closes up behind it.
            float shift = 0.0f;
            if (!root->TestGroupFlags(0, 1, 0, false, true))
                DetachFromGroup(shift, root->frontLine == nullptr, false);
        }
        else
            ClearCommands();
        return true;

    case Command::CommandAttack:
    case Command::CommandAttackRange:
    case Command::CommandSwarm:
        // These preparations come before the test for a group parent. A member therefore also
        // turns and has its units retarget, although it does not take the attack as its own
        // command.
        if (auto* enemy = dynamic_cast<RMBrigade*>(target))
        {
            // Set only while the enemy still holds. An attack ordered on a brigade that is already
            // routing is not marked to stop for that rout.
            if (!enemy->IsRoutingOrSurrendered())
                command->SetVariable(Variable::VariableStopOnTargetRout, True());
            // An enemy already recorded as engaging this brigade is faced at once. The unit length
            // test skips the turn when no usable direction comes out.
            if (engagedBy.contains(enemy->GetID()))
            {
                const VX5Vector toward = VX5Vector::DirectionTo(pos, enemy->centre, nullptr);
                if (toward.IsUnitLength())
                    SetDirection(toward, true, false);
            }
        }
        // Only a cached brigade has its units' timers set, and entries without a live unit are
        // passed over.
        if (IsCached())
            for (UnitEntry& entry : units)
                if (RMEntityUnit* unit = entry.Live())
                    unit->MeleeSearchTimer() = RetargetNow;
        if (member)
            return true;
        takePaths();
        return adopt();

    case Command::CommandRout:
        return Rout();

    case Command::CommandFormationRotate:
    case Command::CommandFormationRotateTarget:
        return ExecuteRotation(*command);

    case Command::CommandFormationResizeNumRows:
    case Command::CommandFormationResizeNumCols:
        return true;

    case Command::CommandFormationColumn:
    case Command::CommandFormationLine:
    case Command::CommandFormationOpen:
    case Command::CommandFormationWedge:
    case Command::CommandFormationChevron:
    case Command::CommandFormationCircle:
    case Command::CommandFormationRing:
    case Command::CommandFormationConvex:
    case Command::CommandFormationConcave:
        return ExecuteFormationChange(FormationKindOf(kind));

    case Command::CommandPickupCargo:
    case Command::CommandDropCargo:
    {
        // Inside a container, supplies change hands at once when the target is the holder or the
        // brigade itself. The kind of command gives the direction: a drop goes to the holder, a
        // pickup comes from it.
        RMCmdObject* holder = containerLink.Get();
        if (holder != nullptr && target != nullptr &&
            (target->GetID() == holder->GetID() || target->GetID() == GetID()))
        {
            ExchangeSupplies(*holder, kind == Command::CommandDropCargo);
            return true;
        }
        // Reached only outside a container, since a held brigade that targets itself was served
        // above. It also comes before the group test, so a member can drop its cargo too.
        if (kind == Command::CommandDropCargo && target != nullptr && target->GetID() == GetID())
        {
            // Dropped where it stands: the command holds the place, not the brigade.
            RMEntityCommand* copy = command->Clone();
            copy->SetTarget(RMEntityCommand::TargetLink());
            copy->SetTargetOffset(pos);
            SetCurrentCommand(copy);
            return true;
        }
        if (member)
            return true;
        takePaths();
        return adopt();
    }

    case Command::CommandCamp:
        // A dummy is let through without a camp formation; another brigade whose type lacks one
        // ignores the order.
        if (!dummy && GetFormationTypeFor(CampFormation) == nullptr)
            return true;
        // A camp already under way is kept, so repeating the order does not replace it with a
        // fresh command.
        if (currentCommand != nullptr && currentCommand->GetCommand() == Command::CommandCamp)
            return true;
        {
            // The copy is tied to the brigade's present position, whatever place the original
            // command named.
            RMEntityCommand* copy = command->Clone();
            copy->SetTargetChosen(true);
            copy->SetTargetOffset(pos);
            SetCurrentCommand(copy);
        }
        if (IsSelected())
            g_GUIUpdateFlags |= RefreshAll;
        return true;

    case Command::CommandDetachGenerals:
    {
        // The generals pass from this brigade to its holder, so there has to be one. This is
        // checked before DetachGenerals runs, so a failure leaves the generals where they are.
        RMCmdObject* holder = containerLink.Get();
        if (holder == nullptr)
            VX5_THROW(VX5Exception, "Cannot call detach generals command when not in a container.");
        for (const RMCmdObject::Link& general : DetachGenerals())
            holder->AddGeneral(general.Get());
        UpdateStatusBuffs();
        return true;
    }

    case Command::CommandDeboardUnits:
        DeboardUnits();
        return true;

    case Command::CommandSurrender:
        // Orders and group ties go first, then the captive state changes. The speeds are worked
        // out last, after the state and the formation have been settled.
        ClearCommands();
        morale = 0.0f;
        if (!dummy)
            DetachFromAnyGroup();
        DropDeathPile();
        SetCaptiveState(CaptiveSurrendered);
        // A type without a rout formation (the sample's have none) keeps its own rather than
        // failing the frame.
        if (GetFormationTypeFor(RoutFormation) != nullptr)
            ChangeFormation(RoutFormation);
        CalcSpeeds();
        if (game != nullptr && !IsPlayersBrigade())
            game->GetTips().ShowTip(TipEnemySurrender);
        return true;

    case Command::CommandCapture:
    case Command::CommandRescue:
    case Command::CommandSiege:
        if (target == nullptr || member)
            return true;
        // A target with a command pending may have to hear of this one. The pending command counts
        // as the player's when its faction variable names the player or is missing, because the
        // player is the default value. Only then is the new command issued to the target as well.
        if (game != nullptr && target->pendingCommand != nullptr)
        {
            const auto player = static_cast<int32_t>(game->GetPlayerFaction());
            const VariableData faction =
                target->pendingCommand->GetVariableValue(Variable::VariableFactionId, VariableData::FromInt(player));
            if (faction.GetInt() == player)
                target->IssueCommandAt(command, this, 0.0f);
        }
        command->SetVariable(Variable::VariableInterrupt, True());
        takePaths();
        return adopt();

    case Command::CommandRebel:
        Rebel();
        return true;

    case Command::CommandEnter:
    case Command::CommandSettle:
        if (target == nullptr)
            return true;
        // A brigade already held by the target has nothing to do. The comparison is with its
        // direct container only, so one held deeper inside the same target still takes the
        // command.
        if (const RMCmdObject* holder = containerLink.Get(); holder != nullptr && holder->GetID() == target->GetID())
            return true;
        if (member)
            return true;
        takePaths();
        return adopt();

    case Command::CommandDisband:
        // Checked before anything changes, so a type that may not be disbanded throws with the
        // brigade still whole.
        if (!m_type->disbandable)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error disbanding brigade. Brigade type is not flagged as disbandable. (%d, %s)",
                                      static_cast<int32_t>(GetID()), GetTypeName().c_str()));
        Disband();
        return true;

    case Command::CommandChangeHome:
    {
        // The outermost container is used, so a brigade held by something that is itself inside a
        // city can still make that city its home.
        auto* city = dynamic_cast<RMCity*>(GetOutermostContainer());
        if (city == nullptr)
            VX5_THROW(VX5Exception, "Error changing brigade home. Container is not a city.");
        MoveHomeTo(*city);
        return true;
    }

    case Command::CommandConstruct:
    case Command::CommandDestruct:
    {
        if (member || target == nullptr)
            return true;
        if (!target->IsKindOf(KindCity) && !target->IsKindOf(KindBuilding))
            VX5_THROW(VX5Exception, "Construct/Dismantly command used on invalid object.");
        takePaths();
        const VX5Vector toward = VX5Vector::DirectionTo(pos, command->GetTargetPoint(), nullptr);
        if (toward.IsUnitLength())
            SetDirection(toward, true, false);
        if (auto* city = dynamic_cast<RMCity*>(target))
        {
            // Raises the walls to at least 0.01 and never lowers them: 0 becomes 0.01, while 0.4
            // stays 0.4.
            city->SetWalls(std::max(city->GetWalls(), WallsStarted));
            // Walls begun count among the holdings of the city's side.
            if (RMEntityFaction* side = city->GetFaction())
                side->CountHoldings();
        }
        return adopt();
    }

    default:
        VX5_THROW(VX5Exception, VX5FormatString("Unrecognized command given to a brigade. (%s)",
                                                RMEntityCommandType::GetCommandName(kind).c_str()));
    }
}

// A move ends in one of three ways. It is dropped when its end point is blocked, it becomes a bare
// goal when it is short and direct, or it is stored as the current command. The result is true in
// all three.
bool RMBrigade::ExecuteMove(RMEntityCommand& command)
{
    // The medium the brigade may not enter: land for a water brigade, water for one on land.
    const uint32_t medium = m_type->waterunit ? 1 : 2;
    RMGame* game = GetGame();
    const VX5Vector point = command.GetTargetPoint();
    if (game != nullptr && game->IsPositionBlocked(point, region, medium))
        return true;
    const auto id = static_cast<int32_t>(GetID());
    const auto clearLine = [this, game, &point, medium]
    { return game == nullptr || !game->IsLineBlocked(pos, point, region, medium, nullptr, nullptr); };
    // Counts only when the command brings no paths for this brigade, as planned paths are
    // preferred below. A brigade in a container, or on its way out of one, never moves directly.
    bool direct = false;
    if (containerLink.Get() == nullptr && containerExit == nullptr)
    {
        // The limit is held against the squared distance, so a single brigade steps directly only
        // within about 1.73. At a distance of 2 the square is 4 and the move becomes a command.
        if (!dummy)
            direct = VX5Vector::DistanceSquared(pos, point) < ShortMoveLimit && clearLine();
        else
        {
            VX5Vector start;
            // The leader takes the heading of its path's first stretch, before the paths are
            // handed over below. Without a usable direction it keeps its old heading.
            if (PathStartDirection(command, id, start) && start.IsUnitLength())
                dir = start;
            // Here the plain distance is compared, so a leader steps directly up to 3. Beyond
            // that, or with the line blocked, the state of its members decides, unless the command
            // is marked as a waypoint.
            if (VX5Vector::Distance(pos, point) < ShortMoveLimit && clearLine())
                direct = true;
            else if (!command.GetVariables().contains(Variable::VariableWaypoint))
            {
                uint32_t members = 0;
                uint32_t arrived = 0;
                for (RMBrigade* next = GetNextGroupMember(0, 0); next != nullptr && next != this;
                     next = next->GetNextGroupMember(0, 0))
                {
                    ++members;
                    // A member without a goal does not count as arrived, even if it is standing
                    // still. The comparison is squared, so arrived means within about 1.73 of the
                    // goal.
                    if (next->hasGoal && VX5Vector::DistanceSquared(next->pos, next->goalPos) < ShortMoveLimit)
                        ++arrived;
                }
                // With 2 of 4 members in place the share is 0.5 and the leader goes directly; with
                // 3 of 4 it is 0.75 and it does not. A leader with no other members fails the
                // first test, which also prevents a division by zero.
                direct = members > 0 &&
                         static_cast<float>(arrived) / static_cast<float>(members) <= ArrivedShareLimit;
            }
        }
    }
    const bool hasDirection = command.GetTargetDir().IsUnitLength();
    if (command.HasPathRequests(id))
    {
        const RMEntityCommand::PathRequestList taken = command.TakePathRequests(id);
        TakePathRequests(std::list<RMPathRequest*>(taken.begin(), taken.end()));
    }
    else if (direct)
    {
        if (hasDirection)
            SetDirection(command.GetTargetDir(), true, false);
        // The direct step sets a goal and stores no command. It returns before the sprint test, so
        // a sprint asked for has no effect here.
        SetGoal(point);
        UpdateGoal();
        NarrowFormation(-1.0f);
        return true;
    }
    SetCurrentCommand(command.Clone());
    UpdateGoal();
    if (hasDirection)
        NarrowFormation(-1.0f);
    if (m_type->cansprint && command.GetVariables().contains(Variable::VariableSprint))
        running = true;
    return true;
}

// Turns the brigade or its group. During a move the running command is amended, so the march goes
// on with a new final facing; otherwise the turn is made where the brigade stands.
bool RMBrigade::ExecuteRotation(RMEntityCommand& command)
{
    const uint32_t medium = m_type->waterunit ? 1 : 2;
    const RMGame* game = GetGame();
    const VX5Vector point = command.GetTargetPoint();
    const bool open = game == nullptr || !game->IsPositionBlocked(point, region, medium);
    if (currentCommand != nullptr && currentCommand->GetCommand() == Command::CommandMove)
    {
        currentCommand->SetTargetDir(command.GetTargetDir());
        // A blocked point leaves the old destination in force, and only the facing changes.
        if (open)
            currentCommand->SetTargetOffset(point);
        if (IsGroupRoot(0))
            NarrowFormation(-1.0f);
        UpdateGoal();
        return true;
    }
    // With no move under way, whatever else the brigade was doing is ended before it turns.
    ClearCommands();
    if (command.GetTargetDir().IsUnitLength())
        SetDirection(command.GetTargetDir(), true, false);
    if (open)
    {
        // Position and goal are set together, so no distance is left to walk. When the point is
        // blocked, both keep their values and the brigade turns on its old spot.
        pos = point;
        goalPos = point;
    }
    // Members near their new places step there at once; the others walk.
    if (IsGroupRoot(0))
    {
        NarrowFormation(-1.0f);
        SnapGroupToTargets();
    }
    UpdateGoal();
    return true;
}

// Changes the formation and then fits the group around the new size. The width, the back edge and
// the side gaps have to be read before ChangeFormation, as they are compared with the state after
// it.
bool RMBrigade::ExecuteFormationChange(uint32_t formationKind)
{
    const RMBrigade* root = IsInGroup(0) ? GetGroupLeader(0) : this;
    // A siege led by the group's leader, or the brigade's own camp, ends first.
    if (root->IsLeaderSieging() || IsCamped())
        SetCurrentCommand(nullptr);
    if (!m_type->canchangeformation || GetFormationTypeFor(formationKind) == nullptr)
        return true;
    if (!IsInGroup(0))
    {
        ChangeFormation(formationKind);
        return true;
    }
    const float before = FinalWidth(*this);
    const float backBefore = RowBack(*this);
    // Remembers which neighbours stood closed up. Only they are drawn in after a narrowing, so a
    // wider gap left on purpose or by chance is not closed.
    const bool closeRight = GetLateralGap(Dir::right, RMFormationManager::GroupTarget, 0) < ClosedGap;
    const bool closeLeft = GetLateralGap(Dir::left, RMFormationManager::GroupTarget, 0) < ClosedGap;
    ChangeFormation(formationKind);
    const float after = FinalWidth(*this);
    const float backAfter = RowBack(*this);
    // A wider brigade pushes the neighbours on both sides outwards.
    if (before < after)
    {
        PushBrigades(Dir::right, false, 0.0f);
        PushBrigades(Dir::left, false, 0.0f);
    }
    else
    {
        // Each side takes half of the lost width. Going from 10 to 6 frees 4, so a closed
        // neighbour on either side is drawn in by 2. An unchanged width also lands here, with
        // nothing to close.
        const float closeBy = (before - after) * 0.5f;
        if (closeRight)
            PushBrigadesToGap(Dir::right, closeBy, false);
        if (closeLeft)
            PushBrigadesToGap(Dir::left, closeBy, false);
    }
    const float shift = std::fabs(backAfter - backBefore);
    if (shift > 0.0f)
        GetRowStart(0)->ShiftGroupDepth(shift, RMFormationManager::GroupTarget, RMFormationManager::GroupTarget, 0);
    RMBrigade* leader = GetGroupLeader(0);
    // Pushing and closing can leave the group off centre about its leader, so the leader is moved
    // by the sideways offset that CentreGroup returns.
    const float centring = leader->CentreGroup(false);
    leader->MoveByOffset(VX5Vector(centring, 0.0f), true);
    return true;
}

void RMBrigade::ExchangeSupplies(RMCmdObject& holder, bool drop)
{
    float amount = 0.0f;
    if (drop)
    {
        amount = TakeCargo(CargoSupplies, -1.0f);
        // With nothing to hand over, the holder's observers are not troubled, and the test at the
        // end skips the refresh too.
        if (amount > 0.0f)
        {
            holder.cargo[CargoSupplies].amount += amount;
            RMRefreshObservers(holder);
        }
    }
    else
    {
        // Supplies and ore share the same room. If they already exceed the limit, the room is
        // negative, the amount with it, and the tests below then move nothing. With room for 5 and
        // 3 in the holder, 3 are taken.
        const float room = GetMaxRange() - (cargo[CargoSupplies].amount + cargo[CargoOre].amount);
        amount = std::min(room, holder.cargo[CargoSupplies].amount);
        if (amount > 0.0f)
        {
            holder.TakeCargo(CargoSupplies, amount);
            cargo[CargoSupplies].amount += amount;
            RMRefreshObservers(*this);
        }
    }
    if (amount > 0.0f)
    {
        UpdateStatusBuffs();
        g_GUIUpdateFlags |= RefreshAll;
    }
}

// Hands the brigades carried by this one over to its own holder. Contents that are not brigades
// stay aboard, and the counts and buffs are brought up to date once at the end.
void RMBrigade::DeboardUnits()
{
    RMCmdObject* holder = containerLink.Get();
    if (holder == nullptr)
        VX5_THROW(VX5Exception, "Cannot call deboard units when not in a container.");
    // Has no step of its own because entries are erased on the way. Each branch either moves on or
    // continues from the iterator that erase returns; using the old one after an erase would be
    // invalid.
    for (auto entry = contents.begin(); entry != contents.end();)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(entry->Get());
        if (brigade == nullptr)
        {
            ++entry;
            continue;
        }
        // Sheep are not passed on as a brigade. Their supplies go into the holder's stock, and the
        // brigade is marked deleted and taken out of its group and this list.
        if (brigade->GetSubclass() == RMBrigadeType::SubclassSheep)
        {
            holder->cargo[CargoSupplies].amount += brigade->TakeCargo(CargoSupplies, -1.0f);
            RMRefreshObservers(*holder);
            brigade->deleted = true;
            brigade->DetachFromAnyGroup();
            entry = contents.erase(entry);
            continue;
        }
        // Taken out of the list before the holder takes it in, so that it is never held twice.
        const RMCmdObject::Link link = *entry;
        entry = contents.erase(entry);
        brigade->containerLink = RMCmdObject::Link();
        holder->AddGeneral(link.Get());
    }
    CountContents();
    UpdateStatusBuffs();
}

// Moves the brigade to faction 0. The old side is read and left while the faction field still
// names it, since GetFaction and the player test would otherwise look at the new one.
void RMBrigade::Rebel()
{
    ClearCommands();
    morale = 1.0f;
    if (!dummy)
        DetachFromAnyGroup();
    // A separate copy of the link, used further down to ask whether the brigade still exists.
    const Link self = gameListLink;
    UpdateRegion();
    RMGame* game = GetGame();
    // Kept for UpdateRevealedCells at the end, when the faction field no longer tells whose
    // brigade it was.
    const bool wasPlayers = game != nullptr && faction == static_cast<int32_t>(game->GetPlayerFaction());
    if (RMEntityFaction* own = GetFaction())
        own->RemoveBrigade(GetID());
    faction = 0;
    if (RMEntityFaction* rebels = game != nullptr ? game->GetFaction(0) : nullptr)
        rebels->AddBrigade(gameListLink);
    // The brigade has just changed lists, so the remaining steps touch its state only if its link
    // still leads to it. The speeds follow the change of formation.
    if (self.Get() != nullptr)
    {
        SetCaptiveState(CaptiveRebel);
        LeaveTaskForce();
        ChangeFormation(GetDefaultFormation());
        CalcSpeeds();
        UpdateRevealedCells(pos.x, pos.y, wasPlayers);
    }
}

bool RMBrigade::IsPlayersBrigade() const
{
    // Goes by the controlling faction, which need not be the faction field that Rebel reads.
    // Without a game no brigade counts as the player's.
    const RMGame* game = GetGame();
    return game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}
