// RMBrigade: the progress of the commands that take a brigade off the field: going into a friendly holder, settling a city and sending the units home one by one.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalRout.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <list>
#include <vector>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

// The holder's answer while its entrance is in use: the brigade waits its turn.
constexpr uint32_t ErrorExitBusy = 47;
// Units going in fade out by their distance to the entrance (mode 4) and count as in once this
// faint; units sent home fade out over time (mode 2).
constexpr int32_t FadeAtEntrance = 4;
constexpr int32_t FadeOut = 2;
constexpr float InsideOpacity = 0.2f;
// Units still outside after this many game days are taken in anyway.
constexpr float LongestEntering = 2.0f;
// One unit leaves for home per this many game days of the command's work.
constexpr float DaysPerUnitHome = 0.1f;

float GameDay(const RMGame* game)
{
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

float AddWorkDone(RMEntityCommand& command, float days)
{
    command.AddToVariable(Variable::VariableWorkDone, days, VariableData::FromFloats(0.0f));
    return command.GetVariableFloat(Variable::VariableWorkDone);
}
} // namespace

bool RMBrigade::IsExitingFrom(uint32_t objectId) const
{
    const RMCmdObject* holder = containerExit != nullptr ? containerExit->container.Get() : nullptr;
    return holder != nullptr && holder->GetID() == objectId;
}

RMBrigade* RMBrigade::FindParentBrigade() const
{
    const RMFactionTaskForce* force = taskForce.IsValid() ? taskForce.Get() : nullptr;
    const RMAIGoal* goal = force != nullptr && force->GetGoal().IsValid() ? force->GetGoal().Get() : nullptr;
    if (goal == nullptr || goal->GetGoalType() != RMAIGoal::GoalRout)
        return nullptr;
    const auto* rout = dynamic_cast<const RMAIGoalRout*>(goal);
    const RMGame* game = GetGame();
    if (rout == nullptr || game == nullptr)
        return nullptr;
    RMBrigade* parent = game->FindBrigadeById(rout->GetParentBrigadeId());
    return parent != nullptr && parent->HasFlag(FlagDefeated) ? parent : nullptr;
}

void RMBrigade::RefreshUnitPlacement()
{
    if (!IsCached())
        return;
    for (UnitEntry& entry : units)
        if (RMEntityUnit* unit = entry.Live())
        {
            unit->UpdatePatch();
            unit->SetRegion();
        }
}

void RMBrigade::ProgressSettle(float days)
{
    RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr)
        return EndCommand();
    auto* city = dynamic_cast<RMCity*>(target);
    if (city == nullptr || !target->IsKindOf(KindCity))
        VX5_THROW(VX5Exception, "Cannot not settle into a non-city object.");
    if (!city->HasPopulationRoom())
        return EndCommand();
    ProgressEnter(days);
}

void RMBrigade::ProgressEnter(float days)
{
    RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr || target->GetControllingFaction() != GetControllingFaction())
        return EndCommand();
    if (!IsCommandInRange(*target, currentCommand))
        return;
    RMGame* game = GetGame();
    if (dummy)
    {
        // Every member goes in on its own; the leader has no units to bring.
        const RMCmdObject::Link holder = currentCommand->GetTarget();
        std::list<Link> members;
        DissolveGroup(0, members, true);
        if (IsSelected() && game != nullptr)
        {
            game->Select(RMGame::CmdLinkList{holder}, false, false);
            RaiseRefreshMask(RefreshAll);
        }
        return;
    }
    const uint32_t admission = target->GetTargetCommandCode(std::vector<RMBrigade*>{this});
    if (admission == ErrorExitBusy)
        return;
    if (admission != 0)
        return EndCommand();
    const bool allIn = FadeUnitsIn(*target);
    if (AddWorkDone(*currentCommand, days) < LongestEntering && !allIn)
        return;
    FinishEntering(*target);
}

bool RMBrigade::FadeUnitsIn(RMCmdObject& target)
{
    if (!IsCached())
        return true;
    SetFlag(FlagEntering, true);
    if (auto* ship = dynamic_cast<RMBrigade*>(&target); ship != nullptr && target.IsKindOf(KindBrigade))
    {
        RMBrigade* claimed = ship->exitLink.IsValid() ? ship->exitLink.Get() : nullptr;
        if (claimed == nullptr || claimed->GetID() != GetID())
        {
            // One brigade at a time uses a ship's gangway.
            if (claimed != nullptr && (claimed->IsExitingFrom(ship->GetID()) || claimed->IsCommandTargeting(ship->GetID())))
                VX5_THROW(VX5Exception, L"Error boarding ship. Another brigade is already entering/exiting.");
            ship->exitLink = gameListLink;
        }
    }
    bool allIn = true;
    for (UnitEntry& entry : units)
    {
        RMEntityUnit* unit = entry.Live();
        if (unit == nullptr || unit->HasFlag(RMEntityUnit::FlagOutOfWorld))
            continue;
        unit->SetFade(FadeAtEntrance, -1.0f);
        if (unit->opacity <= InsideOpacity)
            unit->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
        else
            allIn = false;
    }
    return allIn;
}

void RMBrigade::FinishEntering(RMCmdObject& target)
{
    SetFlag(FlagEntering, false);
    ClearExit();
    RMGame* game = GetGame();
    if (currentCommand->GetCommand() == RMEntityCommandType::CommandSettle && target.IsKindOf(KindCity) &&
        GetSubclass() == RMBrigadeType::SubclassMigrant)
    {
        if (auto* city = dynamic_cast<RMCity*>(&target))
            city->SettleMigrants(*this);
        return EndCommand();
    }

    bool removed = false;
    if (IsRoutingOrSurrendered())
    {
        // The men of a broken brigade refill the one they broke away from; without it they are lost.
        if (RMBrigade* parent = units.empty() ? nullptr : FindParentBrigade())
        {
            const uint32_t capacity = parent->GetCapacity();
            const uint32_t room = capacity > parent->GetUnitCount() ? capacity - parent->GetUnitCount() : 0;
            const uint32_t recruits = std::min(room, GetUnitCount());
            if (recruits > 0)
                parent->RecruitUnits(recruits);
        }
        removed = true;
    }
    else if (IsSheep() && (target.IsKindOf(KindCity) || target.IsKindOf(KindFort)))
    {
        target.cargo[CargoSupplies].amount += TakeCargo(CargoSupplies, -1.0f);
        removed = true;
    }
    else
    {
        target.AddGeneral(this);
        UpdateRegion();
        RefreshUnitPlacement();
    }
    if (removed)
    {
        deleted = true;
        if (IsSelected() && game != nullptr)
            game->RemoveFromSelection(this);
    }
    RaiseRefreshMask(RefreshAll);
    EndCommand();
}

void RMBrigade::ProgressReturnHome(float days)
{
    currentCommand->SetLastProgressDay(GameDay(GetGame()));
    if (AddWorkDone(*currentCommand, days) > DaysPerUnitHome)
    {
        bool leaves = !units.empty();
        RMEntityUnit* unit = leaves && IsCached() ? units.front().Live() : nullptr;
        if (unit != nullptr)
        {
            // Out of sight first, and taken on a later update.
            unit->SetFade(FadeOut, -1.0f);
            leaves = !(unit->opacity > 0.0f);
        }
        if (leaves)
        {
            // Its destruction takes the units linked to it (a mount, a crew) along.
            units.erase(units.begin());
            DestroyUnitEntity(unit);
            if (RMBrigade* parent = FindParentBrigade(); parent != nullptr && parent->GetUnitCount() < parent->GetCapacity())
                parent->RecruitUnits(1);
            if (IsSelected())
                RaiseRefreshMask(RefreshAll);
            currentCommand->AddToVariable(Variable::VariableCargoAmount, 1.0f, VariableData::FromFloats(0.0f));
        }
        currentCommand->AddToVariable(Variable::VariableWorkDone, -DaysPerUnitHome);
    }
    if (units.empty())
    {
        if (IsInGroup(0))
        {
            const RMBrigade* root = GetGroupLeader(0);
            float shift = 0.0f;
            DetachFromGroup(shift, root != nullptr && root->frontLine != nullptr, false);
        }
        deleted = true;
    }
}
