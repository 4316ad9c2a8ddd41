// RMBrigadeCurrentCommand: what changes around a brigade's current command: the camp struck and the units called back when a command gives way, and the end of a command whose way was not found.
#include "game/brigades/RMBrigade.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGame.h"

namespace
{
using Command = RMEntityCommandType::RMCommand;

// The fade state of a unit that comes back out of a holding.
constexpr int32_t FadeComingOut = 3;
// The command error the game scene is told of when a way was not found.
constexpr uint32_t PathNotFoundError = 4;
} // namespace

bool RMBrigade::CanCamp() const
{
    return m_type->formation[CampFormationKind] != nullptr;
}

bool RMBrigade::IsInCampFormation() const
{
    // A brigade without a target formation has no camp formation to give up.
    const RMEntityFormation* target = GetFormation(RMFormationManager::LocalTarget);
    if (target == nullptr && IsInGroup(0))
        target = GetFormation(RMFormationManager::GroupTarget);
    const VX5EntityBaseType* camp = m_type->formation[CampFormationKind];
    return camp != nullptr && target != nullptr && target->GetType() == camp;
}

void RMBrigade::StrikeCamp()
{
    PutOutCampfire();
    if (IsInCampFormation())
        ChangeFormation(static_cast<uint32_t>(m_type->defaultformation));
}

void RMBrigade::RecallEnteredUnits()
{
    const RMCmdObject* target = currentCommand->GetTarget().Get();
    const bool own = target != nullptr && target->GetControllingFaction() == GetControllingFaction();
    if (IsCached())
    {
        for (auto entry = units.begin(); entry != units.end();)
        {
            RMEntityUnit* unit = entry->Live();
            if (unit == nullptr)
            {
                ++entry;
                continue;
            }
            const bool general = unit->GetType() != nullptr && unit->GetType()->general;
            if (!own && unit->HasFlag(RMEntityUnit::FlagOutOfWorld) && !general)
            {
                // It stays with a target that is no longer this brigade's to hold it: it goes, with
                // its linked units, so that nothing in the unit list names this brigade.
                entry = units.erase(entry);
                DestroyUnitEntity(unit);
                continue;
            }
            unit->SetFlag(RMEntityUnit::FlagOutOfWorld, false);
            unit->SetFade(FadeComingOut, -1.0f);
            ++entry;
        }
    }
    SetFlag(FlagEntering, false);
}

void RMBrigade::SetCurrentCommand(RMEntityCommand* command)
{
    if (command == nullptr && followGroupCurrent)
        running = false;
    // The same command handed again ends nothing.
    if (command == currentCommand)
    {
        RMCmdObject::SetCurrentCommand(command);
        return;
    }
    const Command kind = currentCommand != nullptr ? currentCommand->GetCommand() : Command::CommandUnknown;
    if (kind == Command::CommandCamp && (command == nullptr || command->GetCommand() != Command::CommandCamp))
    {
        for (RMBrigade* member = this; member != nullptr; member = member->GetNextGroupMember(0, 0))
            if (!member->dummy && member->CanCamp())
                member->StrikeCamp();
    }
    else if (kind == Command::CommandEnter || kind == Command::CommandSettle)
        RecallEnteredUnits();
    RMCmdObject::SetCurrentCommand(command);
}

void RMBrigade::CheckGoal(RMPathRequest*)
{
    SetCurrentCommand(nullptr);
    RMGame* game = GetGame();
    if (game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        if (RMEntityGameScene* scene = game->GetGameScene())
        {
            scene->GetCaptionManager().ShowPathNotFoundCaption();
            scene->ReportCommandError(PathNotFoundError);
        }
    if (!dummy)
        DetachFromAnyGroup();
}
