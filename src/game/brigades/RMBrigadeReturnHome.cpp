// RMBrigade: three ways of leaving the field: going home at once, disbanding into the holder, and pitching camp.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <list>
#include <memory>
#include <vector>

namespace
{
// The timers of a brigade just home: nothing struck it for a long while.
constexpr float HomeTimer = 10.0f;

bool IsPlayerFaction(const RMGame* game, int32_t faction)
{
    // Without a game no faction counts as the player's, so callers can pass a null one.
    return game != nullptr && faction == static_cast<int32_t>(game->GetPlayerFaction());
}
} // namespace

// Moves the brigade into its home in one step, with no march. Every check throws before anything
// is changed, so a refused call leaves group, position and faction as they were. Rout ends here
// too, once the men have been released.
void RMBrigade::ReturnHome()
{
    RMCmdObject* homeObject = home.Get();
    if (homeObject == nullptr)
        VX5_THROW(VX5Exception, "A brigade without a home city cannot be told to return home.");
    if (!homeObject->IsKindOf(KindCity) && !homeObject->IsKindOf(KindVilla))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Brigade's home does not support 'returnhome' function. (Brigade: %d, %s, Home: %d, %d",
                                  static_cast<int32_t>(GetID()), GetTypeName().c_str(),
                                  static_cast<int32_t>(homeObject->GetID()), static_cast<int32_t>(homeObject->GetKind())));
    // Rout sends slaves down its other branch and turns rebels away at its start, so its own call
    // doesn't trip this.
    if (captiveState == CaptiveSlave || captiveState == CaptiveRebel)
        VX5_THROW(VX5Exception,
                  "Error sending a brigade home. Rebels and Slaves should not return home when defeated.");

    DetachFromAnyGroup();
    ClearExit();
    homeObject->AddGeneral(this);
    // Goal and position both become the home's point, which leaves no distance to march. The
    // region is refreshed only after pos has changed.
    goalPos = homeObject->GetWorldPosition();
    pos = goalPos;
    UpdateRegion();
    RMGame* game = GetGame();
    UpdateRevealedCells(pos.x, pos.y, IsPlayerFaction(game, GetControllingFaction()));

    const int32_t homeSide = homeObject->GetControllingFaction();
    // The home may have changed hands. The brigade leaves the old side's list before the fields
    // below change and joins the new one after, because the controlling faction is looked up
    // afresh each time.
    if (GetControllingFaction() != homeSide)
    {
        if (RMEntityFaction* side = GetControllingFactionEntity())
            side->RemoveBrigade(GetID());
        // A brigade with no captor takes the home's side as its own. One with a captor keeps its
        // faction: with faction 3, captor 5 and a home held by 3 the captor is cleared, while a
        // home held by 7 makes the captor 7.
        if (captorFaction == NoFaction)
            faction = homeSide;
        else if (faction == homeSide)
            captorFaction = NoFaction;
        else
            captorFaction = homeSide;
        if (RMEntityFaction* side = GetControllingFactionEntity())
            side->AddBrigade(gameListLink);
    }

    SetCaptiveState(CaptiveNormal);
    SetInvulnerable(false);
    SetStance(false);
    underFireFraction = 0.0f;
    meleeTimer = HomeTimer;
    missileTimer = HomeTimer;
    UpdateEnemy();
    SetCurrentCommand(nullptr);
    UpdateStatusBuffs();
    if (IsSelected() && game != nullptr)
        game->ClearSelection();
    RaiseRefreshMask(RefreshAll);
}

// Dissolves the brigade and passes what it holds to its container. With no container, its generals
// are just set free and its supplies go nowhere.
void RMBrigade::Disband()
{
    // The city's count is its list's length, so it falls only with an entry that went.
    if (auto* city = dynamic_cast<RMCity*>(home.Get()))
        city->RemoveBrigade(GetID());
    DetachFromAnyGroup();

    // The brigades it holds (its generals) are set free first, then taken in by its container.
    std::vector<RMCmdObject*> released;
    // Gathered in a separate list first, so that contents isn't walked while RemoveGeneral takes
    // entries out of it.
    for (const RMCmdObject::Link& held : contents)
        if (RMBrigade* general = RMCmdObject::GetLinkedBrigade(held))
            released.push_back(general);
    for (RMCmdObject* general : released)
        RemoveGeneral(general->GetID());

    RMCmdObject* container = containerLink.Get();
    if (container != nullptr)
    {
        for (RMCmdObject* general : released)
            container->AddGeneral(general);
        // Other kinds of container get the generals but no supplies. A city with 40 that takes in
        // a brigade with 15 ends at 55.
        if (container->IsKindOf(KindCity) || container->IsKindOf(KindFort))
            container->cargo[CargoSupplies].amount += cargo[CargoSupplies].amount;
        // Its generals changed as well as, for a city or fort, its supplies.
        RMRefreshObservers(*container);
    }

    RMGame* game = GetGame();
    if (IsSelected())
    {
        if (game != nullptr)
        {
            RMCmdObject* chosen = container != nullptr ? container->GetOutermostContainer() : this;
            game->Select(RMGame::CmdLinkList{chosen->GetGameListLink()}, false, false);
        }
        RaiseRefreshMask(RefreshAll);
    }
    if (container != nullptr)
        container->RemoveGeneral(GetID());
    if (RMEntityFaction* own = GetFaction())
    {
        // Taken off the list first, so income and holdings are worked out without it.
        own->RemoveBrigade(GetID());
        own->UpdateIncome();
        own->CountHoldings();
    }
    UpdateRevealedCells(pos.x, pos.y, IsPlayerFaction(game, GetControllingFaction()));
    LeaveTaskForce();
    // Only a mark: the object still exists here, which is why the steps above can go on using it.
    deleted = true;
}

void RMBrigade::Camp()
{
    if (currentCommand != nullptr && currentCommand->GetCommand() == RMEntityCommandType::CommandCamp)
        VX5_THROW(VX5Exception, "Shouldn't call camp function when the brigade is already camping.");
    // The command is owned by this function and destroyed when it returns; ExecuteCommand gets a
    // plain pointer.
    const std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateIfKnown(GetApplication(), "camp", RMEntityCommandType::ClassId);
    if (command == nullptr)
        VX5_THROW(VX5Exception, "Camp command not defined");
    ExecuteCommand(command.get());
    // The formation changes before the units are placed, so that they are set out for the camp.
    ChangeFormation(CampFormationKind);
    PlaceUnits();
    // Units of a brigade that isn't cached keep their mode; the command and formation still apply
    // to it.
    if (IsCached())
        for (UnitEntry& entry : units)
            if (RMEntityUnit* unit = entry.Live())
                unit->ChangeMode(UnitModeFoot, UnitActionCamp);
}
