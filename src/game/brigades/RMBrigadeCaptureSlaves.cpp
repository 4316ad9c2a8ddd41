// RMBrigade: a brigade taken by a faction: a capturable one changes sides, any other becomes a slave brigade of its captor.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/quests/RMQuestManager.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"

#include <algorithm>

namespace
{
// Slave brigades draw their ids from the brigades' space.
constexpr uint32_t IdAndMask = 0xffff;
constexpr uint32_t IdOrMask = 0x10000;

const VX5EntitySpec SlaveBrigadeSpec{.className = "brigade", .typeName = "slaves"};
const VX5EntitySpec SlaveUnitSpec{.className = "unit", .typeName = "slaveunit"};

bool IsPlayerFaction(const RMGame* game, int32_t faction)
{
    return game != nullptr && faction == static_cast<int32_t>(game->GetPlayerFaction());
}

// The sign is tested before the cast, since -1 would otherwise become index 4294967295.
RMEntityFaction* FactionAtIndex(RMGame* game, int32_t index)
{
    return game != nullptr && index >= 0 ? game->GetFaction(static_cast<uint32_t>(index)) : nullptr;
}
} // namespace

// A capturable brigade stays the same object and leaves result empty. Otherwise result links to
// the new slave brigade, or stays empty if there were no units to enslave.
void RMBrigade::Capture(RMCmdObject::Link& result, int32_t newFaction, uint32_t)
{
    result = RMCmdObject::Link();
    RMGame* game = GetGame();
    DetachFromAnyGroup();

    if (m_type->IsCapturable())
    {
        // The old side must drop the brigade before faction is overwritten, because GetFaction is
        // asked for the old side here and for the new one just below.
        if (RMEntityFaction* own = GetFaction())
            own->RemoveBrigade(GetID());
        faction = newFaction;
        if (RMEntityFaction* captor = GetFaction())
            captor->AddBrigade(gameListLink);
        LeaveTaskForce();
        if (GetSubclass() == RMBrigadeType::SubclassSlave)
            SetCaptiveState(CaptiveSlave);
        else if (IsRoutingOrSurrendered())
            SetCaptiveState(CaptiveNormal);
        // The units take the new side's colours, and each keeps its place in the new side's
        // range of skins.
        if (IsCached())
            for (UnitEntry& entry : units)
                if (RMEntityUnit* unit = entry.Live())
                {
                    unit->UpdateTint();
                    unit->TakeFactionSkin(GetFaction());
                }
        SetInvulnerable(false);
        TransferContents(newFaction);
        ClearCommands();
        if (IsPlayerFaction(game, newFaction))
            UpdateRevealedCells(pos.x, pos.y, true);
        if (IsSelected())
            RaiseRefreshMask(RefreshAll);
        UpdateMode();
        return;
    }

    LeaveTaskForce();
    TransferContents(newFaction);
    // The quests are told while the brigade still holds its units, since MakeSlaveBrigade releases
    // them.
    if (game != nullptr && IsPlayerFaction(game, newFaction))
        game->GetQuestManager().ConsiderCaptureSlavesSubTasks(this);
    if (!units.empty())
        result = MakeSlaveBrigade(newFaction);
    if (game != nullptr && (IsPlayerFaction(game, faction) || IsPlayerFaction(game, newFaction)))
        UpdateRevealedCells(pos.x, pos.y, true);

    // What becomes of the emptied brigade; its own side has not changed.
    const RMCmdObject* homeObject = home.Get();
    // The first matching case decides. The brigade goes home only if its home exists, that home is
    // held by its own side or the brigade is an escort, its type has no permadeath, and it is not
    // a general of a side other than the player's.
    if (homeObject == nullptr)
        deleted = true;
    else if (homeObject->GetControllingFaction() != GetControllingFaction() &&
             GetSubclass() != RMBrigadeType::SubclassEscort)
        deleted = true;
    else if (m_type->permadeath)
        deleted = true;
    else if (GetSubclass() == RMBrigadeType::SubclassGeneral && !IsPlayerFaction(game, GetControllingFaction()))
        deleted = true;
    else
        ReturnHome();
}

// One slave is made for each unit, so 25 units give 25 slaves, and this brigade is emptied on the
// way. The captor is set on the new brigade only.
RMCmdObject::Link RMBrigade::MakeSlaveBrigade(int32_t captor)
{
    // Both types are looked up first, so that a missing one is this operation's own error.
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    VX5EntityBaseType* brigadeType =
        entities != nullptr ? entities->FindType(SlaveBrigadeSpec, RMBrigadeType::ClassId) : nullptr;
    VX5EntityBaseType* unitType =
        entities != nullptr ? entities->FindType(SlaveUnitSpec, RMEntityUnitType::ClassId) : nullptr;
    auto* slaves = brigadeType != nullptr && unitType != nullptr
                       ? dynamic_cast<RMBrigade*>(entities->CreateFromType(brigadeType))
                       : nullptr;
    // Thrown before any unit is released, so on failure this brigade still has its units.
    if (slaves == nullptr)
        VX5_THROW(VX5Exception, "Error creating slave brigade. Entity not found.");
    slaves->AssignID(IdAndMask, IdOrMask);
    // The entries start with the slave type alone; their entities are made below, and only if this
    // brigade is cached.
    for (size_t i = 0; i < units.size(); ++i)
        slaves->AddUnit(UnitEntry(unitType), false);

    RMGame* game = GetGame();
    if (IsCached())
    {
        // Each captured man becomes the slave at his place, no healthier than he was.
        auto slave = slaves->units.begin();
        // Both lists are walked in step, which relies on the loop above having added one slave for
        // each unit.
        for (UnitEntry& captured : units)
        {
            slaves->CreateUnitEntity(*slave);
            RMEntityUnit* slaveUnit = slave->Live();
            if (RMEntityUnit* unit = captured.Live(); unit != nullptr && slaveUnit != nullptr)
                unit->CopyStateTo(*slaveUnit);
            if (slaveUnit != nullptr)
                slaveUnit->ChangeMode(UnitModeSlave, UnitActionSurrenderIdle);
            ++slave;
        }
        // The entities were created one by one here, so the cached flag and the time are set by
        // hand.
        slaves->SetFlag(FlagCached, true);
        slaves->cacheTime = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    }
    // Must follow the copying above, which reads the live captured units.
    ReleaseUnits();
    ReleaseCollisionSystem();

    slaves->pos = pos;
    slaves->centre = centre;
    slaves->dir = dir;
    slaves->UpdateRegion();
    slaves->RefreshRegions();
    slaves->ChangeFormation(slaves->GetDefaultFormation());
    slaves->SetCaptiveState(CaptiveSlave);
    slaves->morale = 0.0f;
    slaves->moraleTimer = 0.0f;
    slaves->faction = captor;
    slaves->RefreshStatusIcons();
    slaves->CalcSpeeds();
    slaves->UpdateMode();
    // The captor's side lists the brigade only now that its ID, place, faction and mode are set.
    // An index without a faction leaves it unlisted.
    if (RMEntityFaction* side = FactionAtIndex(game, captor))
        side->AddBrigade(slaves->gameListLink);
    return slaves->GetGameListLink();
}
