// RMCmdObject: the current and the pending command, work issued into the pending command, its completion,
// decay and lapse, the command tag, and commands started or executed by name.
#include "game/objects/RMCmdObject.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <memory>

namespace
{
using Command = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

// A capture decays once no work has come for more than half a day.
constexpr float CaptureDecayDelayDays = 0.5f;
// A demolished mine is done at this stage, any other building at stage 0.
constexpr float MineDemolishedStage = 1.0f;
// RunPendingCommand passes this as the last argument of Capture for a finished demolition, where
// RunPendingCapture passes 0.
constexpr uint32_t DemolishMode = 2;

float GameDay(const RMGame* game)
{
    // Without a game the day reads 0, so a progress day stamped then is 0 as well.
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}
} // namespace

// Takes ownership of the command, and null leaves the object without one. The refresh is raised
// only for a selected object whose command really changes.
void RMCmdObject::SetCurrentCommand(RMEntityCommand* command)
{
    if (selected != 0 && command != currentCommand)
        RaiseRefreshMask(RefreshAll);
    // Handing in the command already held must end here, or the delete below would destroy the
    // very object that is then stored.
    if (command == currentCommand)
        return;
    delete currentCommand;
    currentCommand = command;
}

// Owns its command as SetCurrentCommand does, with the same test against deleting what is to be
// kept, but raises no refresh. RunPendingCapture raises one itself when a capture completes.
void RMCmdObject::SetPendingCommand(RMEntityCommand* command)
{
    if (command == pendingCommand)
        return;
    delete pendingCommand;
    pendingCommand = command;
}

// Adds work to the pending command of this object, making the command first if there is none of
// that kind. The number and the type name must agree: if the name made a command of another kind,
// the next call would discard it together with its work.
void RMCmdObject::IssueCommand(uint32_t command, const std::string& typeName, RMCmdObject* issuer,
                               float amount)
{
    if (issuer == nullptr)
        VX5_THROW(VX5Exception, "Cannot issue command work without an issuer.");
    // Work of another kind displaces the pending command, and what that had gathered is lost. This
    // happens before the new one is made, so an unknown type name leaves nothing pending.
    if (pendingCommand != nullptr && static_cast<uint32_t>(pendingCommand->GetCommand()) != command)
        SetPendingCommand(nullptr);
    if (pendingCommand == nullptr)
    {
        std::unique_ptr<RMEntityCommand> created =
            RMEntityCommand::CreateIfKnown(GetApplication(), typeName, RMEntityCommandType::ClassId);
        if (created == nullptr)
            return;
        // The command's target is this object itself, the one being worked on, not the issuer.
        created->SetTarget(GetGameListLink());
        created->SetTargetChosen(true);
        SetPendingCommand(created.release());
    }
    // The day is stamped whatever the amount. RunPendingCapture counts its decay delay from it.
    pendingCommand->SetLastProgressDay(GameDay(GetGame()));
    // Overwritten by each call, so a completed capture goes to the faction that issued work last,
    // not to the one that began it.
    pendingCommand->GetVariable(Variable::VariableFactionId, VariableData{}).words[0] =
        static_cast<uint32_t>(issuer->GetControllingFaction());
    ThinkCommand(amount, issuer);
}

// Like IssueCommand, but the kind comes from an existing command. Only its type is used to make
// the pending one; the caller's command is neither stored nor deleted here, and no target is
// copied from it.
void RMCmdObject::IssueCommandAt(RMEntityCommand* command, RMCmdObject* issuer, float amount)
{
    if (command == nullptr || issuer == nullptr)
        VX5_THROW(VX5Exception, "Cannot issue command work without a command and an issuer.");
    if (pendingCommand != nullptr && pendingCommand->GetCommand() != command->GetCommand())
        SetPendingCommand(nullptr);
    if (pendingCommand == nullptr)
    {
        std::unique_ptr<RMEntityCommand> created = RMEntityCommand::CreateOfType(command->GetType());
        if (created == nullptr)
            return;
        created->SetTargetChosen(true);
        SetPendingCommand(created.release());
    }
    // An amount of zero still creates the command and records the faction, but it does not renew
    // the day, so it cannot hold off the decay of a capture.
    if (amount > 0.0f)
        pendingCommand->SetLastProgressDay(GameDay(GetGame()));
    pendingCommand->GetVariable(Variable::VariableFactionId, VariableData{}).words[0] =
        static_cast<uint32_t>(issuer->GetControllingFaction());
    if (amount > 0.0f)
        ThinkCommand(amount, issuer);
}

// Books the work on the pending command. The issuer is not used; the callers have already recorded
// its faction.
void RMCmdObject::ThinkCommand(float amount, RMCmdObject*)
{
    if (pendingCommand == nullptr)
        return;
    switch (pendingCommand->GetCommand())
    {
    case Command::CommandCapture:
    {
        // The player hears at once that a holding of theirs is being taken.
        RMGame* game = GetGame();
        RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
        // A scene can exist here only if the game does, so the game needs no test of its own.
        // Brigades raise no such alert.
        if (amount > 0.0f && scene != nullptr && !IsKindOf(KindBrigade) &&
            IsControlledBy(static_cast<int32_t>(game->GetPlayerFaction())))
            scene->GetAlertManager().TrackObjectNow(GetGameListLink());
        [[fallthrough]];
    }
    case Command::CommandCamp:
    case Command::CommandCampBreak:
    case Command::CommandBribe:
    case Command::CommandRescue:
        pendingCommand->AddToVariable(Variable::VariableWorkDone, amount, VariableData::FromFloats(0.0f));
        break;
    // Other kinds, such as a siege or a construction, gather no work here. RunPendingCommand keeps
    // them by how recent their progress is.
    default:
        break;
    }
}

// Completes, decays or drops the pending command, depending on its kind. Camp, bribe and rescue
// commands are left as they are.
void RMCmdObject::RunPendingCommand()
{
    if (pendingCommand == nullptr)
        return;
    switch (pendingCommand->GetCommand())
    {
    case Command::CommandCapture:
        RunPendingCapture();
        break;
    case Command::CommandDestruct:
        // A building's demolition ends by its stage and does not lapse here, however long ago the
        // last progress was. On an object that is no building the command falls through to the
        // lapse test.
        if (const auto* building = dynamic_cast<const RMEntityBuilding*>(this))
        {
            // At stage 1.0 a mine is finished, while another building waits until its stage has
            // come down to 0.
            const float floor = IsKindOf(KindMine) ? MineDemolishedStage : 0.0f;
            if (building->GetStage() > floor)
                break;
            Link result;
            Capture(result, 0, DemolishMode);
            SetPendingCommand(nullptr);
            break;
        }
        [[fallthrough]];
    case Command::CommandSiege:
    case Command::CommandConstruct:
        if (!pendingCommand->IsProgressRecent())
            SetPendingCommand(nullptr);
        break;
    default:
        break;
    }
}

// The caller has checked that a command is pending. A call either completes the capture, waits,
// decays the work or drops the command.
void RMCmdObject::RunPendingCapture()
{
    const float work = pendingCommand->GetVariableFloat(Variable::VariableWorkDone);
    const float needed = GetCaptureWork();
    // The work must exceed the need: with 10 needed, 10.0 does not complete the capture and 10.5
    // does.
    if (needed < work)
    {
        // Read before the command is deleted below; the default stands in when no faction was
        // recorded.
        const VariableData captor =
            pendingCommand->GetVariableValue(Variable::VariableFactionId, VariableData::FromInt(NoFaction));
        Link result;
        Capture(result, captor.GetInt(0), 0);
        SetPendingCommand(nullptr);
        RaiseRefreshMask(RefreshAll);
        return;
    }
    // With the last progress on day 10.0, nothing decays up to and including day 10.5.
    if (GameDay(GetGame()) - pendingCommand->GetLastProgressDay() <= CaptureDecayDelayDays)
        return;
    // Work that has decayed to nothing removes the command one call later, because the decay below
    // stops at zero and returns with the command still pending.
    if (work <= 0.0f)
    {
        SetPendingCommand(nullptr);
        return;
    }
    // Here the need is at least as large as the work and the work is above zero, so the divisor is
    // positive. With 4 needed and 0.1 days passed, 0.1 / 2 = 0.05 of the work is lost; a larger
    // need decays more slowly.
    const float decayed = work - GetDaysSinceUpdate() / (needed * 0.5f);
    pendingCommand->SetVariable(Variable::VariableWorkDone,
                                VariableData::FromFloats(std::max(decayed, 0.0f)));
}

// The pending command is asked first. If its type shows a target tag, its answer is final, even
// when it is false, and the current command is not consulted.
bool RMCmdObject::ShowsCommandTag() const
{
    if (pendingCommand != nullptr && pendingCommand->GetType()->ShowsTargetTag())
    {
        switch (pendingCommand->GetCommand())
        {
        case Command::CommandCamp:
        case Command::CommandCampBreak:
        case Command::CommandCapture:
        case Command::CommandRescue:
            // These are judged by gathered work, so a capture that has decayed to zero loses its
            // tag before the command itself is removed.
            return pendingCommand->GetVariableFloat(Variable::VariableWorkDone) > 0.0f;
        case Command::CommandBribe:
        case Command::CommandExecute:
        case Command::CommandSiege:
        case Command::CommandConstruct:
        case Command::CommandDestruct:
            return pendingCommand->IsProgressRecent();
        case Command::CommandCollectCorpses:
            return true;
        default:
            return false;
        }
    }
    if (currentCommand != nullptr && currentCommand->GetType()->ShowsActiveTag())
    {
        switch (currentCommand->GetCommand())
        {
        case Command::CommandPickupCargo:
        case Command::CommandDropCargo:
            return currentCommand->IsProgressRecent();
        case Command::CommandReturnHome:
            return currentCommand->GetVariableFloat(Variable::VariableWorkDone) > 0.0f ||
                   currentCommand->GetVariableFloat(Variable::VariableCargoAmount) > 0.0f;
        default:
            return false;
        }
    }
    return false;
}

// Replaces the current command with a new one of the named type. An unknown name changes nothing:
// the old command stays.
void RMCmdObject::StartCommand(const std::string& typeName, const Link& target, const VX5Vector& targetOffset,
                               const VX5Vector& targetDir, bool targetChosen)
{
    std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateIfKnown(GetApplication(), typeName, RMEntityCommandType::ClassId);
    if (command == nullptr)
        return;
    command->SetTarget(target);
    command->SetTargetOffset(targetOffset);
    command->SetTargetDir(targetDir);
    command->SetTargetChosen(targetChosen);
    // Handed over only when completely filled in; from here the object owns it, and the previous
    // command is deleted.
    SetCurrentCommand(command.release());
}

// Runs a temporary command that is destroyed on return and does not become the current or the
// pending one. An unknown name answers false.
bool RMCmdObject::ExecuteCommandByName(const std::string& typeName)
{
    const std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateIfKnown(GetApplication(), typeName, VX5EntityBaseType::ClassId);
    return command != nullptr && ExecuteCommand(command.get());
}
