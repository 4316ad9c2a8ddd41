// RMBrigade: the status-buff pass, which sets and clears the buffs that show the brigade's condition.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMSkillCosts.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{
// A capture of a sheep herd, slave or migrant counts as going on while its work is this fresh
// (the command's own recent-progress test); a trireme's contact counts for this many days.
constexpr float TriremeContactDays = 0.05f;
constexpr float HungryBelow = 0.1f;
constexpr float LowMoraleBelow = 0.5f;

bool IsHeld(const RMCmdObject& object)
{
    return object.containerLink.Get() != nullptr;
}
} // namespace

void RMBrigade::SetStatusBuff(uint32_t buff, bool set, float strength)
{
    // The buff types are content: a game that defines no icon for a state shows none for it.
    if (RMEntityBuffType::FindKind(buff) == nullptr)
        return;
    // Callers pass the present state on each run, so a condition that has ended removes its own
    // buff.
    if (set)
        AddBuff(buff, strength);
    else
        RemoveBuff(buff);
}

bool RMBrigade::IsUnpaid() const
{
    const RMEntityFaction* controller = GetControllingFactionEntity();
    // Types that cost nothing per day never count as unpaid, nor does a brigade that is routing,
    // surrendered or enslaved.
    return controller != nullptr && controller->GetUnpaidFraction() > 0.0f && captiveState == CaptiveNormal &&
           m_type->GetConstant(RMBrigadeType::ConstCostPerDay) > 0.0f;
}

bool RMBrigade::IsAwayFromHome() const
{
    const RMCmdObject* homeObject = home.Get();
    if (homeObject == nullptr || homeObject->GetControllingFaction() == GetControllingFaction())
        return false;
    const uint32_t subclass = GetSubclass();
    if (subclass == RMBrigadeType::SubclassEscort)
        return false;
    // A general counts as away from home only if he is the player's; the other subclasses that get
    // this far always do.
    return subclass != RMBrigadeType::SubclassGeneral || IsPlayersBrigade();
}

bool RMBrigade::CarriesTroops() const
{
    return std::any_of(contents.begin(), contents.end(),
                       [](const RMCmdObject::Link& entry)
                       {
                           const RMBrigade* held = RMCmdObject::GetLinkedBrigade(entry);
                           // Generals on board do not count as troops, so a ship carrying nothing
                           // but a general shows no units on board.
                           return held != nullptr && held->GetSubclass() != RMBrigadeType::SubclassGeneral;
                       });
}

bool RMBrigade::IsWaitingInContainer() const
{
    if (!IsHeld(*this))
        return false;
    const RMBrigade* leader = GetGroupLeader(0);
    // A held brigade waits if its group leader has an order or is already outside. When the
    // brigade leads itself, the second test is false and only its own command counts.
    return leader->currentCommand != nullptr || !IsHeld(*leader);
}

// The capture test comes before the melee flag, so a herd, migrant or slave being captured counts
// as locked even without that flag.
bool RMBrigade::IsLockedInCombat() const
{
    const uint32_t subclass = GetSubclass();
    const bool capturable = subclass == RMBrigadeType::SubclassSheep || subclass == RMBrigadeType::SubclassMigrant ||
                            captiveState == CaptiveSlave;
    if (capturable && pendingCommand != nullptr &&
        pendingCommand->GetCommand() == RMEntityCommandType::CommandCapture && pendingCommand->IsProgressRecent())
        return true;
    if (!HasFlag(FlagInMelee))
        return false;
    // For a trireme the melee flag is not enough: it needs a contact with another trireme less
    // than 0.05 day old. Entries whose brigade no longer resolves are ignored.
    if (subclass == RMBrigadeType::SubclassTrireme)
    {
        const RMGame* game = GetGame();
        const float now = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
        return std::any_of(engagedBy.begin(), engagedBy.end(),
                           [now](const auto& entry)
                           {
                               const RMBrigade* enemy = entry.second.brigade.Get();
                               return enemy != nullptr && now - entry.second.time < TriremeContactDays &&
                                      enemy->GetSubclass() == RMBrigadeType::SubclassTrireme;
                           });
    }
    // Cavalry is never held by a melee, and neither is a brigade that is routing or has
    // surrendered.
    return m_type->GetMoveStyle() != RMBrigadeType::MoveCavalry && !IsRoutingOrSurrendered();
}

bool RMBrigade::CanRaiseSkill() const
{
    if (skillPoints == 0)
        return false;
    for (uint32_t skill = 0; skill < SkillCount; ++skill)
    {
        const uint32_t levelNow = skillLevels[skill];
        // The level is tested first, so no cost is asked for a skill already at the top. One
        // affordable skill is enough.
        if (levelNow < TopSkillLevel && RMSkillRaiseCost(skill, levelNow) <= static_cast<int32_t>(skillPoints))
            return true;
    }
    return false;
}

void RMBrigade::UpdateStatusBuffs()
{
    const RMGame* game = GetGame();
    // The stamp records the day of this pass; without a game it is 0.
    statusStamp = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;

    const bool held = IsHeld(*this);
    const uint32_t subclass = GetSubclass();
    const uint32_t regionFlags = region != nullptr ? region->GetFlags() : 0;
    const float supplies = cargo[CargoSupplies].amount;

    // The buff outlasts the sprint itself: it stays until stamina is back to 1, with stamina as
    // its strength.
    SetStatusBuff(BuffSprinting, running || stamina < 1.0f, stamina);
    SetStatusBuff(BuffCamping, campProgress > 0.0f, campProgress);
    SetStatusBuff(BuffUnpaid, IsUnpaid());
    SetStatusBuff(BuffSurrender, captiveState == CaptiveSurrendered);
    SetStatusBuff(BuffRouting, captiveState == CaptiveRouting);
    SetStatusBuff(BuffForest, (regionFlags & RMPathRegion::FlagForest) != 0);
    SetStatusBuff(BuffHomeless, IsAwayFromHome());
    // Where a type test encloses the call, as here and for troops, supplies and caravans below,
    // the buff of other types is neither set nor removed. Cargo and morale put the type test into
    // the condition instead, which does remove it.
    if (m_type->waterunit)
        SetStatusBuff(BuffShipBeached, (regionFlags & RMPathRegion::FlagLand) != 0 && !held);
    SetStatusBuff(BuffHasGeneral, subclass != RMBrigadeType::SubclassGeneral && HasGeneral());
    if (m_type->carrytroops)
        SetStatusBuff(BuffUnitsOnBoard, CarriesTroops());
    SetStatusBuff(BuffHasCargo, m_type->carrycargo && supplies > 0.0f);
    // Hunger shows only outside a container and while the brigade is not routing or surrendered,
    // once supplies fall below 0.1.
    if (m_type->consumesupplies)
        SetStatusBuff(BuffNoSupply, !IsRoutingOrSurrendered() && !held && supplies < HungryBelow);
    // Low morale is shown only in the normal state, so it does not appear beside the routing or
    // surrender buff set above.
    SetStatusBuff(BuffLowMorale, morale < LowMoraleBelow && captiveState == CaptiveNormal && m_type->usemorale && !held,
                  morale);
    SetStatusBuff(BuffCantLeave, held && (HasFlag(FlagNewRecruit) || HasFlag(FlagDefeated)));
    SetStatusBuff(BuffRoughWater, GetWaterFactor() > 0.0f);
    SetStatusBuff(BuffWaitingToExit, IsWaitingInContainer());
    SetStatusBuff(BuffLockedInCombat, IsLockedInCombat());
    SetStatusBuff(BuffLevelUp, CanRaiseSkill());
    if (subclass == RMBrigadeType::SubclassCaravan)
    {
        // A caravan's home may be something other than a trade route, so the kind is checked
        // before the cast; a missing or different home clears the buff.
        const RMCmdObject* homeObject = home.Get();
        const auto* route = homeObject != nullptr && homeObject->IsKindOf(KindTradeRoute)
                                ? dynamic_cast<const RMTradeRoute*>(homeObject)
                                : nullptr;
        SetStatusBuff(BuffTradeRouteBlocked, route != nullptr && route->IsInterrupted());
    }
}
