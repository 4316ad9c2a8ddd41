// RMBrigadeLeavingStandIns: the least of the generals' release, the change of home, the death pile, the rout brigade, the way home and the disbanding that orders and defeat call.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

std::list<RMCmdObject::Link> RMBrigade::DetachGenerals()
{
    std::list<RMCmdObject::Link> released;
    for (auto entry = contents.begin(); entry != contents.end();)
    {
        RMCmdObject* held = entry->Get();
        if (held == nullptr || !held->IsKindOf(KindBrigade))
        {
            ++entry;
            continue;
        }
        held->containerLink = RMCmdObject::Link();
        released.push_back(*entry);
        entry = contents.erase(entry);
    }
    CountContents();
    return released;
}

void RMBrigade::MoveHomeTo(RMCity& city)
{
    if (auto* old = dynamic_cast<RMCity*>(home.Get()))
        old->RemoveBrigade(GetID());
    city.AddHomeBrigade(gameListLink);
}

void RMBrigade::DropDeathPile()
{
    // The cargo pile of the supplies left behind comes with the death piles; until then the
    // supplies stay with the brigade.
}

RMBrigade::Link RMBrigade::CreateRoutBrigade()
{
    // Routing units run off as a brigade of their own once rout brigades exist; until then they
    // leave the field with the brigade's units.
    return Link();
}

void RMBrigade::ReturnHome()
{
    RMCmdObject* place = home.Get();
    if (place == nullptr)
        VX5_THROW(VX5Exception, "A brigade without a home city cannot be told to return home.");
    if (!place->IsKindOf(KindCity) && !place->IsKindOf(KindVilla))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Brigade's home does not support 'returnhome' function. (Brigade: %d, %s, Home: %d, %d",
                                  static_cast<int32_t>(GetID()), GetTypeName().c_str(),
                                  static_cast<int32_t>(place->GetID()), static_cast<int32_t>(place->GetKind())));
    if (captiveState == CaptiveSlave || captiveState == CaptiveRebel)
        VX5_THROW(VX5Exception,
                  "Error sending a brigade home. Rebels and Slaves should not return home when defeated.");
    if (IsInGroup(0))
        LeaveGroup(0);
    ClearExit();
    place->AddGeneral(this);
    goalPos = place->GetWorldPosition();
    pos = goalPos;
    UpdateRegion();
    UpdateRevealedCells(pos.x, pos.y, IsPlayersBrigade());
    SetCaptiveState(CaptiveNormal);
    SetCurrentCommand(nullptr);
    UpdateStatusBuffs();
}

void RMBrigade::Disband()
{
    if (auto* city = dynamic_cast<RMCity*>(home.Get()))
        city->RemoveBrigade(GetID());
    if (IsInGroup(0))
        LeaveGroup(0);
    const std::list<RMCmdObject::Link> released = DetachGenerals();
    RMCmdObject* holder = containerLink.Get();
    if (holder != nullptr)
    {
        for (const RMCmdObject::Link& general : released)
            holder->AddGeneral(general.Get());
        if (holder->IsKindOf(KindCity) || holder->IsKindOf(KindFort))
            holder->cargo[CargoSupplies].amount += TakeCargo(CargoSupplies, -1.0f);
        holder->RemoveGeneral(GetID());
    }
    if (RMEntityFaction* own = GetFaction())
        own->RemoveBrigade(GetID());
    UpdateRevealedCells(pos.x, pos.y, IsPlayersBrigade());
    LeaveTaskForce();
    deleted = true;
}
