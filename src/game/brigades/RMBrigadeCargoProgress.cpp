// RMBrigade: the progress of the commands that move goods or work on them in the field: loading, unloading, piles worked on and farms set on fire or saved.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <memory>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

// Piles put down during play draw their ids from this space.
constexpr uint32_t IdAndMask = 0xffff;
constexpr uint32_t IdOrMask = 0x10000;
// A new pile lands this far ahead of the brigade, or this far to a side of that spot.
constexpr float DropReach = 0.5f;
constexpr const char* PileClass = "cargopile";
constexpr const char* SuppliesPileType = "supplybagpile";
constexpr const char* OrePileType = "orebagpile";

// Goods moved per game day.
float TransferRate()
{
    // The index is looked up once, on the first call, and kept; the value is read from the table
    // again on each call, so a changed constant takes effect at once.
    static const int32_t Constant = RMRuleConstantIndex("constcargotransferrate");
    return g_ruleConstants[static_cast<size_t>(Constant)];
}

float GameDay(const RMGame* game)
{
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

float CargoTotal(const RMCmdObject& object)
{
    return object.cargo[RMCmdObject::CargoSupplies].amount + object.cargo[RMCmdObject::CargoOre].amount;
}

// A pile's or a command's cargo type arrives as a plain integer, so it is checked here before it
// serves as an index into cargo[].
bool IsCargoSlot(int32_t cargoType)
{
    return cargoType == RMCmdObject::CargoSupplies || cargoType == RMCmdObject::CargoOre;
}

// False without a game, which lets ProgressFarmWork use its game pointer with no further null test
// once this has answered true.
bool IsPlayers(const RMGame* game, const RMCmdObject& object)
{
    return game != nullptr && object.GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}

// Keeps the command's running total of goods moved. Pickup passes what the source really gave up,
// which may be less than what was asked for.
void AddMoved(RMEntityCommand& command, float amount)
{
    command.AddToVariable(Variable::VariableCargoAmount, amount, VariableData::FromFloats(0.0f));
}
} // namespace

// Loads from a cargo pile, a farm or any other holder of goods, tested in that order. The load is
// capped by the rate times days and by the room left. With a rate of 10, room 5 and a pile of 3,
// want is 3: a step of 0.1 days loads 1 and the command goes on, while a step of 0.5 days loads
// all 3 and ends it.
void RMBrigade::ProgressPickupCargo(float days)
{
    RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr)
        return EndCommand();
    // Out of range the command stays in force and nothing is stamped or moved.
    if (!IsCommandInRange(*target, currentCommand))
        return;
    RMGame* game = GetGame();
    currentCommand->SetLastProgressDay(GameDay(game));
    // A brigade whose type carries no cargo may still load while it is a CaptiveSlave.
    if (!m_type->carrycargo && captiveState != CaptiveSlave)
        return EndCommand();
    // This can be zero or below when the brigade is full, so each branch tests for more than 0
    // before it loads.
    const float room = GetMaxRange() - CargoTotal(*this);

    // The cast alone is not enough: the object must also report itself as a cargo pile, or it is
    // treated as a farm or a plain holder.
    if (auto* pile = dynamic_cast<RMEntityCargoPile*>(target); pile != nullptr && target->IsKindOf(KindCargoPile))
    {
        const float want = std::min(pile->GetAmount(), room);
        if (!(want > 0.0f))
            return EndCommand();
        const int32_t slot = pile->GetCargoType();
        if (!IsCargoSlot(slot))
            VX5_THROW(VX5Exception, VX5FormatString("Cargo pile (%d) holds a cargo type (%d) that no brigade carries.",
                                                    static_cast<int32_t>(pile->GetID()), slot));
        const float take = pile->TakeCargo(std::min(TransferRate() * days, want));
        cargo[slot].amount += take;
        AddMoved(*currentCommand, take);
        if (take > 0.0f && (pile->IsSelected() || IsSelected()))
            RaiseRefreshMask(RefreshStatus);
        // Reaching want means that either the pile is empty or the brigade is full, so there is
        // nothing left to do.
        if (want <= take)
            EndCommand();
        return;
    }

    if (target->IsKindOf(KindFarm))
    {
        if (!(room > 0.0f))
            return EndCommand();
        // The farm is asked for a rate per day, hence the division, which needs days above 0. With
        // room 2 and 0.5 days the brigade asks for at most 4 a day, just enough to fill it in this
        // step.
        if (days > 0.0f)
            target->RequestSupply(GetGameListLink(), std::min(TransferRate(), room / days), 0);
        // The grant is a daily rate too. A grant of 0 does not end the command: the brigade waits
        // at the farm and asks again on the next update.
        const float amount = std::min(target->GetGrantedSupply(GetID()) * days, room);
        if (!(amount > 0.0f))
            return;
        // Only what the farm gives up is loaded: no food comes from nowhere.
        const float taken = target->TakeCargo(CargoSupplies, amount);
        cargo[CargoSupplies].amount += taken;
        AddMoved(*currentCommand, taken);
        if (target->IsSelected() || IsSelected())
            RaiseRefreshMask(RefreshStatus);
        if (room <= taken)
            EndCommand();
        return;
    }

    // A holder gives supplies and ore in the proportion in which it holds them.
    const float source = CargoTotal(*target);
    const float want = std::min(room, source);
    // Past this test source is above 0, so the division for share below cannot divide by zero.
    if (!(want > 0.0f))
        return EndCommand();
    const float take = std::min(TransferRate() * days, want);
    // With 30 supplies and 10 ore in the holder and a take of 4, share is 0.1, so 3 supplies and 1
    // ore change hands.
    const float share = take / source;
    for (const CargoType slot : {CargoSupplies, CargoOre})
    {
        const float taken = target->TakeCargo(slot, target->cargo[slot].amount * share);
        cargo[slot].amount += taken;
        AddMoved(*currentCommand, taken);
    }
    if (take > 0.0f && (target->IsSelected() || IsSelected()))
        RaiseRefreshMask(RefreshStatus);
    if (want <= take)
        EndCommand();
}

// Without a target, or with the brigade itself as target, this step only makes a pile. Otherwise
// the budget of rate times days goes to supplies first and then to ore, and CargoNone lets both
// through. A target that is no pile takes supplies only.
void RMBrigade::ProgressDropCargo(float days)
{
    int32_t cargoType =
        currentCommand->GetVariableValue(Variable::VariableCargoType, VariableData::FromInt(0)).GetInt();
    RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr || target->GetID() == GetID())
    {
        // The next update unloads into the new pile.
        DropNewPile(cargoType);
        return;
    }

    if (!IsCommandInRange(*target, currentCommand))
        return;
    currentCommand->SetLastProgressDay(GameDay(GetGame()));
    float budget = TransferRate() * days;
    auto* pile = dynamic_cast<RMEntityCargoPile*>(target);
    if (pile != nullptr && !target->IsKindOf(KindCargoPile))
        pile = nullptr;
    for (const CargoType slot : {CargoSupplies, CargoOre})
    {
        if (cargoType != CargoNone && cargoType != slot)
            continue;
        // The budget shrinks only further down, once goods have moved, so a slot that is skipped
        // costs nothing.
        const float amount = std::min(budget, cargo[slot].amount);
        if (pile != nullptr)
        {
            // A pile takes only goods of its own kind: anything else would vanish into it.
            if (pile->GetCargoType() != slot)
                continue;
            pile->AddCargo(amount);
        }
        else if (slot == CargoSupplies)
            target->cargo[CargoSupplies].amount += amount;
        else
            continue;
        AddMoved(*currentCommand, amount);
        budget = std::max(budget - amount, 0.0f);
        TakeCargo(slot, amount);
    }
    // Budget left over means that the goods this target accepts have run out. For a pile the
    // target is cleared, so the next update calls DropNewPile, which starts a pile for the other
    // goods still held or ends the command if there are none.
    if (budget > 0.0f)
    {
        // The brigade had less to give than it could move.
        if (pile == nullptr)
            return EndCommand();
        currentCommand->SetTarget(RMEntityCommand::TargetLink());
    }
    if (IsSelected())
        RaiseRefreshMask(RefreshStatus);
}

// Makes an empty pile on the ground and sets it as the command's target; the brigade's cargo is
// not touched here. If no type is named, supplies are chosen before ore and the choice goes back
// through cargoType. Returns false, with the command ended, when there is nothing to drop.
bool RMBrigade::DropNewPile(int32_t& cargoType)
{
    if (cargoType == CargoNone)
        for (const CargoType slot : {CargoSupplies, CargoOre})
            if (cargo[slot].amount > 0.0f)
            {
                cargoType = slot;
                break;
            }
    if (cargoType == CargoNone)
    {
        EndCommand();
        return false;
    }
    if (!IsCargoSlot(cargoType))
        VX5_THROW(VX5Exception, L"Cargo type beng dropped does not have a bag pile.");
    if (!(cargo[cargoType].amount > 0.0f))
    {
        EndCommand();
        return false;
    }

    const VX5EntitySpec spec{.className = PileClass,
                             .typeName = cargoType == CargoSupplies ? SuppliesPileType : OrePileType};
    // The pointer owns the pile until release() below, so an exception on the way frees it.
    std::unique_ptr<RMEntityCargoPile> pile =
        RMMakeBuildingEntity<RMEntityCargoPile>(GetApplication(), spec, RMEntityCargoPileType::ClassId);
    if (pile == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Pile entity not found: %s, %s", spec.className.c_str(), spec.typeName.c_str()));
    // A pile of another kind would be passed over in ProgressDropCargo, its target cleared, and a
    // new pile made over and over.
    if (pile->GetCargoType() != cargoType)
        VX5_THROW(VX5Exception,
                  VX5FormatString("New pile (%s - %s) cargo type (%d) does not match cargo type being dropped (%d).",
                                  spec.className.c_str(), spec.typeName.c_str(), pile->GetCargoType(), cargoType));
    RMGame* game = GetGame();
    if (game == nullptr)
        VX5_THROW(VX5Exception, "A brigade outside a running game has no ground to drop cargo on.");

    // Ahead, then half a unit to its left, then to its right; else where the brigade stands.
    const VX5Vector ahead = pos + dir * DropReach;
    // This is dir turned by a quarter. At (10, 10) facing (1, 0) the candidates are (10.5, 10),
    // (10.5, 10.5) and (10.5, 9.5).
    const VX5Vector left = VX5Vector(-dir.y, dir.x) * DropReach;
    const VX5Vector candidates[3] = {ahead, ahead + left, ahead - left};
    const VX5Vector spot = RMEntityCargoPile::FindSafePosition(*game, candidates, 3, &pos);
    pile->AssignID(IdAndMask, IdOrMask);
    pile->SetPlacement(spot.x, spot.y, game->SampleTerrainAt(spot.x, spot.y), 0.0f);
    pile->faction = GetControllingFaction();
    pile->dropped = true;
    // From here the game's pile list keeps it.
    RMEntityCargoPile* placed = pile.release();
    // The pile joins the game first; the links to it used below are asked for only after that.
    game->AddCargoPile(placed, true);
    currentCommand->SetTarget(placed->GetGameListLink());
    // Only supply piles are entered in the list of their path region, and the spot may lie in no
    // region at all.
    if (cargoType == CargoSupplies)
    {
        placed->region = game->FindPathRegionAt(spot);
        if (placed->region != nullptr)
            placed->region->GetCargoPiles().push_back(game->FindWorldObjectLink(placed));
    }
    return true;
}

// Issues the current command at the target once per working member, with unit count times days as
// the amount: 20 units over 0.1 days give 2. This brigade is the issuer each time, whichever
// member the amount comes from. Returns whether an amount above 0 was given.
bool RMBrigade::GiveMembersWork(RMCmdObject& target, float days)
{
    bool gave = false;
    // The command is tested again before each member, so the walk stops if the work just issued
    // has ended it.
    for (RMBrigade* member = this; member != nullptr && currentCommand != nullptr;
         member = member->GetNextGroupMember(0, 0))
    {
        // If this brigade itself does not have followGroupCurrent set, no member works.
        if (member->dummy || !followGroupCurrent || !member->followGroupCurrent)
            continue;
        const float amount = static_cast<float>(member->GetUnitCount()) * days;
        target.IssueCommandAt(currentCommand, this, amount);
        gave = gave || amount > 0.0f;
    }
    return gave;
}

void RMBrigade::ProgressPileWork(float days)
{
    RMCmdObject* target = currentCommand->GetTarget().Get();
    auto* pile = dynamic_cast<RMEntityCargoPile*>(target);
    if (pile == nullptr || !pile->IsKindOf(KindCargoPile))
        return EndCommand();
    const bool destroying = currentCommand->GetCommand() == RMEntityCommandType::CommandDestroyCargo;
    // Destroying needs a pile that can still be destroyed; any other command handled here needs
    // one that is burning, and ends once the fire is out.
    if (destroying ? !pile->CanBeDestroyed() : !pile->IsBurning())
        return EndCommand();
    GiveMembersWork(*pile, days);
}

void RMBrigade::ProgressFarmWork(float days)
{
    RMCmdObject* target = currentCommand->GetTarget().Get();
    auto* farm = dynamic_cast<RMEntityFarm*>(target);
    if (farm == nullptr || !farm->IsKindOf(KindFarm))
        return EndCommand();
    const bool burning = currentCommand->GetCommand() == RMEntityCommandType::CommandBurnCrops;
    // Burning crops needs a farm that can burn; the other work needs one already on fire.
    if (burning ? !farm->CanBurn() : !farm->IsBurning())
        return EndCommand();
    const bool gave = GiveMembersWork(*farm, days);
    RMGame* game = GetGame();
    // The alert is raised only when work was really done on a farm of the player's by a brigade
    // that is not the player's.
    if (gave && IsPlayers(game, *farm) && !IsPlayers(game, *this))
        if (RMEntityGameScene* scene = game->GetGameScene())
            scene->GetAlertManager().TrackObjectNow(farm->GetGameListLink());
}
