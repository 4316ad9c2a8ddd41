// RMBrigade::UpdateSelectionState and MergeSelectionState: the orders a brigade may take, one command error
// code each, and their merge over a selection.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeContextReasons.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMPathRegion.h"

namespace
{
using namespace RMContextReason;

// The path region an object stands in, for the objects that have one.
const RMPathRegion* RegionOf(RMCmdObject& object)
{
    // Each type is tried by cast because the region is read through the concrete classes. An
    // object of none of these three types ends at null, which UpdateSelectionState treats for a
    // land brigade the same as standing off land.
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(&object))
        return brigade->GetRegion();
    if (const auto* city = dynamic_cast<const RMCity*>(&object))
        return city->GetRegion();
    if (const auto* building = dynamic_cast<const RMEntityBuilding*>(&object))
        return building->GetRegion();
    return nullptr;
}

// How two brigades' answers to one word combine.
enum class MergeRule
{
    // Equal codes survive the merge; two different ones become NotAllGroup, even when one of them
    // is 0.
    EqualOrMixed,
    // A 0 from either brigade wins, so one able brigade keeps the order open for the pair.
    OneSuffices,
    // Neither answer is looked at: two brigades never share this order, even if each could take it
    // alone.
    AlwaysMixed,
};

// A word not listed here falls to EqualOrMixed, so a new order that one brigade can carry out for
// the rest has to be added to the OneSuffices cases.
constexpr MergeRule RuleOf(uint32_t word)
{
    switch (word)
    {
    case RMBrigade::CaptureWord:
    case RMBrigade::HasGeneralWord:
    case RMBrigade::SlaveWord:
    case RMBrigade::SupplyWord:
    case RMBrigade::PickupWord:
    case RMBrigade::DropWord:
    case RMBrigade::SettleWord:
        return MergeRule::OneSuffices;
    case RMBrigade::SlaveMergeWord:
    case RMBrigade::AttachLeaderWord:
        return MergeRule::AlwaysMixed;
    default:
        return MergeRule::EqualOrMixed;
    }
}
} // namespace

// Works out each reason once, then fills every word with the first reason that applies. The
// argument order is therefore the priority of the messages: a routing new recruit on land gets
// Routed for a move, not NewRecruit.
void RMBrigade::UpdateSelectionState()
{
    const RMBrigadeType& type = *m_type;
    // A held brigade stands where its outermost container stands.
    RMCmdObject* deciding = containerLink.Get() != nullptr ? GetOutermostContainer() : this;
    // The local hides the member of the same name, hence the this->. Types that don't use morale
    // are never held back by it.
    const uint32_t morale = When(type.usemorale && this->morale <= 0.0f, NoMorale);
    // A brigade carrying both flags reports NewRecruit.
    const uint32_t state = HasFlag(FlagNewRecruit) ? NewRecruit : When(HasFlag(FlagDefeated), Defeated);
    const uint32_t routed =
        When(captiveState == CaptiveRouting || captiveState == CaptiveSurrendered, Routed);
    const bool water = type.waterunit;
    const RMPathRegion* region = water ? nullptr : RegionOf(*deciding);
    // A land brigade without a region counts as off land, so one held by a ship at sea is judged
    // by the ship's region. Water units skip the test, which is why their region can stay null
    // above.
    const uint32_t shore =
        When(!water && (region == nullptr || (region->GetFlags() & RMPathRegion::FlagLand) == 0), NotOnShore);
    // A slave brigade counts as unarmed whatever damage its type deals.
    const uint32_t armed =
        When(type.GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) <= 0.0f || captiveState == CaptiveSlave,
             NotSupported);
    const bool canFight = CanFight();
    const uint32_t subclass = GetSubclass();
    const bool general = subclass == RMBrigadeType::SubclassGeneral;
    const bool catapult = subclass == RMBrigadeType::SubclassCatapult;
    const bool trireme = subclass == RMBrigadeType::SubclassTrireme;
    const bool slave = captiveState == CaptiveSlave;
    const float totalCargo = cargo[CargoSupplies].amount + cargo[CargoOre].amount;

    SelectionRecord& s = selectionState;
    s[MoveWord] = VX5FirstNonZero(When(water, NotSupported), shore, routed, state, End);
    s[WaterMoveWord] =
        VX5FirstNonZero(When(!water, NotSupported), When(CheckExitStatus(0), ExitBusy), routed, state, End);
    s[AttackWord] = VX5FirstNonZero(armed, shore, routed, state, morale, End);
    // Same tests as the attack above except morale, so a brigade at 0 morale can still get this
    // one.
    s[AttackWeakWord] = VX5FirstNonZero(armed, shore, routed, state, End);
    s[RangedWord] = VX5FirstNonZero(
        When(type.GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) <= 0.0f, NotSupported), shore,
        routed, state, End);
    s[SiegeWord] = VX5FirstNonZero(When(!canFight || general || trireme || catapult || water, NotSupported),
                                   shore, routed, state, End);
    s[WallRangedWord] = VX5FirstNonZero(When(!catapult, NotSupported), shore, state, End);
    s[CaptureWord] = VX5FirstNonZero(When(!canFight || slave || trireme || catapult, NotSupported), shore,
                                     routed, state, End);
    s[WorkWord] = VX5FirstNonZero(When(!IsPlainSubclass(), NotSupported), shore, routed, state, End);
    s[EnterMineWord] = VX5FirstNonZero(
        When(!slave && subclass != RMBrigadeType::SubclassWorker, NotSupported), routed, state, End);
    s[HasGeneralWord] = VX5FirstNonZero(When(!HasGeneral(), OnlyGenerals), shore, routed, state, End);
    s[SlaveWord] = When(!slave, NotSupported);
    s[SlaveMergeWord] =
        VX5FirstNonZero(When(!slave, NotSupported), When(GetUnitCount() >= FullSlaveBrigade, SlavesFull),
                        shore, routed, state, End);
    s[AttachToGeneralWord] = VX5FirstNonZero(
        When(!canFight || water || trireme || catapult || general, NotSupported), shore, routed, state, End);
    s[AttachLeaderWord] = VX5FirstNonZero(When(!general, NotSupported), shore, routed, state, End);
    s[BoardWord] = VX5FirstNonZero(When(water, NotSupported), shore, routed, state, End);
    s[ExecuteWord] =
        VX5FirstNonZero(When(!canFight || trireme || catapult, NotSupported), shore, routed, state, End);
    s[SupplyWord] = VX5FirstNonZero(When(!type.consumesupplies, NotSupported), shore, routed, state, End);
    s[PickupWord] = VX5FirstNonZero(When(!type.carrycargo, CantCarryCargo), shore, routed, state, End);
    // The empty hold is tested last, so it is reported only when nothing else forbids the drop.
    // Supplies of 0 with 5 ore make a total of 5 and pass.
    s[DropWord] = VX5FirstNonZero(When(!type.carrycargo, CantDropSupply), shore, routed, state,
                                  When(totalCargo <= 0.0f, NoCargo), End);
    s[SettleWord] =
        VX5FirstNonZero(When(subclass != RMBrigadeType::SubclassMigrant, NotSupported), shore, routed, End);
}

// Both codes of a word are copied before that word is written, so out may be the same record as a
// or b, and a selection can be folded into one record.
void RMBrigade::MergeSelectionState(SelectionRecord& out, const SelectionRecord& a, const SelectionRecord& b)
{
    for (uint32_t word = 0; word < SelectionStateWords; ++word)
    {
        const uint32_t x = a[word];
        const uint32_t y = b[word];
        switch (RuleOf(word))
        {
        case MergeRule::EqualOrMixed:
            out[word] = x == y ? x : NotAllGroup;
            break;
        case MergeRule::OneSuffices:
            // 0 with Routed gives 0, Routed with Routed gives Routed, and Routed with NotOnShore
            // gives NotAllGroup.
            out[word] = x == 0 || y == 0 ? 0 : (x == y ? x : NotAllGroup);
            break;
        case MergeRule::AlwaysMixed:
            out[word] = NotAllGroup;
            break;
        }
    }
}
