// RMBrigade::ChooseContextCommand: the context commands a selection of brigades may give to the ground or a
// brigade under the pointer.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeContextReasons.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5StaticPoly.h"

namespace
{
using namespace RMContextReason;
constexpr uint32_t LockedInCombatBuff = 22;

// A refused command still gets its name, so the slot can show what was refused together with the
// reason.
void Fill(ContextCommandRecord& slot, const char* name, uint32_t reason)
{
    slot.commandType = name;
    slot.error = reason;
}

// The front live object of the hover list; null when nothing live is hovered.
const RMCmdObject* FrontHovered(const RMGame& game)
{
    for (const auto& entry : game.GetHover())
        if (const RMCmdObject* object = entry.Get())
            return object;
    return nullptr;
}

// A null region has no bits. A point outside every region is thus neither land nor water, and
// ChooseGroundCommand reports it as blocked terrain.
bool HasRegionBit(const RMPathRegion* region, uint32_t bit)
{
    return region != nullptr && (region->GetFlags() & bit) != 0;
}
} // namespace

uint32_t RMBrigade::ContextChoice::OutOfBounds(const VX5Vector& position) const
{
    // Without a loaded boundary, or in debug mode, every position counts as inside.
    const VX5StaticPoly* boundary = game.GetLoadedBoundary();
    if (boundary == nullptr || (game.GetApp() != nullptr && game.GetApp()->IsDebugMode()))
        return 0;
    return When(!boundary->ContainsPoint(position), RMContextReason::OutOfBounds);
}

bool RMBrigade::ContextChoice::Own(const RMCmdObject& target) const
{
    return target.GetControllingFaction() == static_cast<int32_t>(game.GetPlayerFaction());
}

void RMBrigade::ChooseContextCommand(const RMGame& game, const SelectionRecord& record,
                                     ContextCommandRecord* slots, uint32_t& defaultSlot,
                                     const VX5Vector& pointer)
{
    ContextChoice choice{game, record, {}, 0};
    // The hovered object must be known before the selection is walked, because the combat check
    // below depends on it.
    const RMCmdObject* hovered = FrontHovered(game);
    for (const auto& entry : game.GetSelection())
    {
        auto* brigade = dynamic_cast<RMBrigade*>(entry.Get());
        if (brigade == nullptr)
            continue;
        // Every selected brigade is collected, including those after the one that set inCombat,
        // since the boarding check passes the whole list to the target.
        choice.selected.push_back(brigade);
        // A brigade fighting the hovered brigade may still turn on it.
        if (choice.inCombat == 0 && brigade->HasTypeFlag(LockedInCombatBuff) &&
            (hovered == nullptr || brigade->engagedBy.count(hovered->GetID()) == 0))
            choice.inCombat = InCombat;
    }
    // This default stands unless ChooseBrigadeCommands or ChooseHoldingCommands replaces it.
    defaultSlot = MainSlot;
    // Trade routes and cargo piles do not block a move order: the pointer's position is used as if
    // nothing were hovered.
    if (hovered == nullptr || hovered->IsKindOf(KindTradeRoute) || hovered->IsKindOf(KindCargoPile))
    {
        ChooseGroundCommand(game.FindPathRegionAt(pointer), choice.OutOfBounds(pointer), choice,
                            slots[MainSlot]);
        return;
    }
    if (hovered->IsKindOf(KindBrigade))
    {
        if (const auto* brigade = dynamic_cast<const RMBrigade*>(hovered))
            ChooseBrigadeCommands(choice, *brigade, slots, defaultSlot);
        return;
    }
    ChooseHoldingCommands(choice, *hovered, slots, defaultSlot);
}

// Exactly one slot is filled, and the order of the tests decides which reason wins: closed, city
// or missing terrain first, then the boundary, then what the selection can do.
void RMBrigade::ChooseGroundCommand(const RMPathRegion* region, uint32_t outOfBounds,
                                    const ContextChoice& choice, ContextCommandRecord& slot)
{
    const bool land = HasRegionBit(region, RMPathRegion::FlagLand);
    const bool water = HasRegionBit(region, RMPathRegion::FlagWater);
    if ((!land && !water) || HasRegionBit(region, RMPathRegion::FlagClosed) ||
        HasRegionBit(region, RMPathRegion::FlagCity))
        return Fill(slot, "move", TerrainBlocked);
    if (outOfBounds != 0)
        return Fill(slot, "move", outOfBounds);
    // A selection of land units only.
    if (choice[WaterMoveWord] == NotSupported)
        return Fill(slot, "move",
                    VX5FirstNonZero(When(!land, TerrainBlocked), choice[MoveWord], choice.inCombat, End));
    // A region that is both land and water is a landing place, which gets its own command for
    // selections that can move on water.
    if (land && water)
        return Fill(slot, "movebeach", VX5FirstNonZero(choice[WaterMoveWord], choice.inCombat, End));
    // What remains is pure land or pure water. A selection that may move on water gets "move" on
    // water and TerrainBlocked on pure land.
    Fill(slot, "move",
         VX5FirstNonZero(choice[WaterMoveWord], When(!water, TerrainBlocked), choice.inCombat, End));
}

void RMBrigade::ChooseBrigadeCommands(const ContextChoice& choice, const RMBrigade& target,
                                      ContextCommandRecord* slots, uint32_t& defaultSlot)
{
    // A target that is itself selected gets no commands. The slots stay untouched and the default
    // remains the one the caller set.
    if (target.selected != 0)
        return;
    const uint32_t subclass = target.GetSubclass();
    const BrigadeCaptiveState state = target.captiveState;
    const bool own = choice.Own(target);
    // The boundary is tested at the target's position and not at the pointer.
    const uint32_t bounds = choice.OutOfBounds(target.pos);
    const uint32_t inCombat = choice.inCombat;
    const bool sheep = subclass == RMBrigadeType::SubclassSheep;
    const bool migrant = subclass == RMBrigadeType::SubclassMigrant;
    const bool captive = state == CaptiveSurrendered || state == CaptiveSlave;
    // Both codes are reasons for refusal: hostile is nonzero on the player's own target, friendly
    // on everyone else's. A command leads with the one that fits its kind.
    const uint32_t hostile = When(own, Friendly);
    const uint32_t friendly = When(!own, NotFriendly);

    // "execute" has no test of ownership, so the player's own slaves and sheep can be chosen as
    // well as foreign ones.
    if (captive || sheep)
        Fill(slots[MainSlot], "execute", VX5FirstNonZero(bounds, choice[ExecuteWord], inCombat, End));
    else
    {
        // A target that cannot fight or is routing is judged by AttackWeakWord, so the selection
        // may be allowed to attack it even where AttackWord would refuse.
        const bool armed = target.CanFight() && state != CaptiveRouting;
        Fill(slots[MainSlot], "attack",
             VX5FirstNonZero(hostile, bounds, When(migrant, NotSupported),
                             choice[armed ? AttackWord : AttackWeakWord], inCombat, End));
    }
    // inCombat is left out on purpose of the list: a brigade locked in combat can still be offered
    // the ranged attack.
    Fill(slots[RangedSlot], "attackrange", VX5FirstNonZero(hostile, bounds, choice[RangedWord], End));

    // WorkSlot takes the first role that fits. A target whose type carries troops offers boarding
    // even if it is also a slave or a general.
    const RMBrigadeType& type = *target.m_type;
    if (type.carrytroops)
        Fill(slots[WorkSlot], "boardship",
             VX5FirstNonZero(friendly, bounds,
                             When(!HasRegionBit(target.region, RMPathRegion::FlagLand), TerrainBlocked),
                             choice[BoardWord], target.GetTargetCommandCode(choice.selected), inCombat, End));
    else if (state == CaptiveSlave)
        Fill(slots[WorkSlot], "slavemerge",
             VX5FirstNonZero(friendly, bounds, When(target.GetUnitCount() >= FullSlaveBrigade, SlavesFull),
                             choice[SlaveMergeWord], inCombat, End));
    else if (subclass == RMBrigadeType::SubclassGeneral)
        Fill(slots[WorkSlot], "attachleader",
             VX5FirstNonZero(friendly, bounds, choice[AttachToGeneralWord], inCombat, End));
    else
    {
        // Generals were handled above with their own word, so this test concerns ordinary
        // brigades: one that cannot fight, is on water or is a catapult takes no leader.
        const bool cannotLead =
            !target.CanFight() || target.IsWaterborne() || subclass == RMBrigadeType::SubclassCatapult;
        Fill(slots[WorkSlot], "attachleader",
             VX5FirstNonZero(friendly, bounds, When(cannotLead, NotSupported), choice[AttachLeaderWord],
                             inCombat, End));
    }

    // Surrendered and enslaved brigades can be taken whatever their type; others need a capturable
    // type.
    const bool takable = captive || type.capturable;
    Fill(slots[SupplySlot], "capture",
         VX5FirstNonZero(hostile, bounds, When(!takable, NotSupported), choice[CaptureWord], inCombat, End));
    // This slot is never refused, which makes it a usable default when the work command is not
    // supported.
    Fill(slots[CancelSlot], "cancel", None);

    // Only NotSupported moves the default away from WorkSlot. An own catapult in bounds, with a
    // type that carries no troops, defaults to cancel, but an own target out of bounds keeps
    // WorkSlot and its reason. A foreign slave brigade that is neither sheep nor migrant is not
    // sent to SupplySlot; it takes RangedSlot if the selection can shoot, or else keeps the
    // caller's default.
    if (own)
        defaultSlot = slots[WorkSlot].error == NotSupported ? CancelSlot : WorkSlot;
    else if (sheep || migrant || state == CaptiveSurrendered)
        defaultSlot = SupplySlot;
    else if (choice[RangedWord] != NotSupported && choice[RangedWord] != NotAllGroup)
        defaultSlot = RangedSlot;
}
