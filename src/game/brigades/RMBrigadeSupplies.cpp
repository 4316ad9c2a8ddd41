// RMBrigade: what a unit of the brigade eats, how many units the brigade may hold, and its supply step of drawing, sharing and eating.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMRegionBrigadeWalk.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>

namespace
{
// The bits of the flags argument of GetSupplyConsumption, each opening one group of reductions.
// The brigade's own logistics skill has no bit, since it counts whatever the caller passes.
constexpr uint32_t ReduceByShrineAndCamp = 0x1;
constexpr uint32_t ReduceByGeneral = 0x2;
constexpr uint32_t ReduceWhileHeld = 0x4;
// Asked for through HasTypeFlag; the texts test the same number for their logistics line, so the
// two must stay equal.
constexpr uint32_t BuffLogistics = 7;
// Index into both skillLevels and generalSkillLevels.
constexpr uint32_t SkillLogistics = 1;
// The buff that shows supplies arriving in the field, its strength the fill.
constexpr uint32_t BuffResupplied = 9;
// Sets more bits than are tested; the spare ones have no effect, and a reduction added later on
// one of them would apply to these callers at once.
constexpr uint32_t AllReductions = 0xFF;

bool CarriesLogisticsBuff(const RMCmdObject& object)
{
    return object.HasTypeFlag(BuffLogistics);
}

// A table of the suppliers of one supply step, in region order. Once full it takes no more: the
// suppliers beyond it wait for a later step rather than end the brigade's update.
class SupplierTable
{
public:
    // Drops a supplier silently when the table is full or already lists it, so callers add without
    // checking first.
    void Add(RMCmdObject* supplier)
    {
        // The count is tested before the write below, which keeps the index inside the array.
        if (m_count == RMBrigade::MaxSuppliers || Holds(supplier))
            return;
        m_entries[m_count++] = supplier;
    }
    // Only the first Count() entries are suppliers; those after them are null.
    RMCmdObject* const* Entries() const { return m_entries.data(); }
    uint32_t Count() const { return m_count; }

private:
    // An object listed by two of the regions is a supplier once.
    bool Holds(const RMCmdObject* supplier) const
    {
        // The search stops at the filled part, and its end doubles as the answer for not found.
        return std::find(m_entries.begin(), m_entries.begin() + m_count, supplier) != m_entries.begin() + m_count;
    }

    std::array<RMCmdObject*, RMBrigade::MaxSuppliers> m_entries{};
    uint32_t m_count = 0;
};

// Gives null for a dead link, for another kind of object and for an object that is not a T, so
// callers need just one null test.
template <typename T>
T* LiveObject(const RMPathRegion::WorldObjectLink& link, uint32_t kind)
{
    RMWorldObject* object = link.Get();
    return object != nullptr && object->IsKindOf(kind) ? dynamic_cast<T*>(object) : nullptr;
}
} // namespace

// What one unit eats per day. The bonuses are summed into one divisor instead of being applied one
// after another: with bonuses of 0.5 and 0.5 the divisor is 2 and the unit eats half. The answer
// is 0 for a type that does not eat, without a game, and before eating starts for the brigade's
// side.
float RMBrigade::GetSupplyConsumption(uint32_t flags) const
{
    // The indices are looked up on the first call and kept, while the values are read through them
    // on each calculation.
    static const int32_t Consumption = RMRuleConstantIndex("constunitsupplyconsumption");
    static const int32_t ShrineReduction = RMRuleConstantIndex("constshrinesupplyreduction");
    static const int32_t CampReduction = RMRuleConstantIndex("constcampingsupplyreduction");
    static const int32_t HeldReduction = RMRuleConstantIndex("constcitysupplyreduction");
    if (!m_type->consumesupplies)
        return 0.0f;
    const RMGame* game = GetGame();
    if (game == nullptr)
        return 0.0f;
    const bool player = GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
    // The player's brigades start to eat in another phase than those of the other factions. The
    // comparison below relies on the phases being declared in the order they are played.
    const RMGame::GamePhase starts = player ? RMGame::GamePhase::Prelude : RMGame::GamePhase::FirstLeader;
    if (game->GetGamePhase() < starts)
        return 0.0f;
    float d = 1.0f;
    if ((flags & ReduceByShrineAndCamp) != 0)
    {
        // A brigade may sit in a container that sits in another, so the climb goes on until
        // nothing holds the object. For a free brigade this ends at the brigade itself.
        const RMCmdObject* outermost = this;
        while (outermost->containerLink.IsValid() && outermost->containerLink.Get() != nullptr)
            outermost = outermost->containerLink.Get();
        // The buff counts once, even if both the brigade and its outermost container carry it. The
        // assignment replaces the divisor, so no other bonus may be added before this step.
        if (CarriesLogisticsBuff(*this) || CarriesLogisticsBuff(*outermost))
            d = 1.0f + RMRuleConstantAt(ShrineReduction);
        // A camp still being set up saves nothing; the bonus comes whole once progress reaches 1.
        if (campProgress >= 1.0f)
            d += RMRuleConstantAt(CampReduction);
    }
    if ((flags & ReduceWhileHeld) != 0 && containerLink.IsValid() && containerLink.Get() != nullptr)
        d += RMRuleConstantAt(HeldReduction);
    // Outside the flag tests on purpose of the result: the own skill is part of each answer, the
    // general's only on request.
    d += GetSkillLevelBonus(skillLevels[SkillLogistics]);
    if ((flags & ReduceByGeneral) != 0)
        d += GetSkillLevelBonus(generalSkillLevels[SkillLogistics]);
    return RMRuleConstantAt(Consumption) / d;
}

// Captive bands have a fixed capacity. For others it is the base plus the reinforcements: a base
// of 10 with 2 reinforcements of 5 gives 20. Unless the type carries troops, the capacities of the
// brigades inside are added, recursively, so holding another brigade of 20 makes 40.
uint32_t RMBrigade::GetCapacity() const
{
    if (captiveState == CaptiveSlave || captiveState == CaptiveRebel)
        return CaptiveCapacity;
    int32_t capacity = m_type->basenumunits + static_cast<int32_t>(numReinforcements) * m_type->reinforcesize;
    if (!m_type->carrytroops)
        for (const RMCmdObject::Link& link : contents)
            if (const auto* held = link.IsValid() ? dynamic_cast<const RMBrigade*>(link.Get()) : nullptr)
                capacity += static_cast<int32_t>(held->GetCapacity());
    // The sum is signed, and a negative one must become 0 here, as the cast would turn it into a
    // huge count.
    return capacity > 0 ? static_cast<uint32_t>(capacity) : 0;
}

// This brigade's store size over the other's, so 40 against 20 gives 2. The other must be a
// brigade with a store above 0, or the call throws; ShareSupplies below lists only such brigades
// for sharing.
float RMBrigade::GetSupplyRatio(const RMCmdObject* other) const
{
    const auto* brigade = other != nullptr && other->IsKindOf(KindBrigade) ? dynamic_cast<const RMBrigade*>(other)
                                                                           : nullptr;
    if (brigade == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Can't calculate supply ratio for object. Brigades can only share with other "
                                  "brigades. (ID: %d, Type: %d)",
                                  other != nullptr ? static_cast<int32_t>(other->GetID()) : 0,
                                  other != nullptr ? static_cast<int32_t>(other->GetKind()) : 0));
    const float capacity = brigade->GetMaxRange();
    if (capacity <= 0.0f)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error calc supply ratio. Brigade capacity cannot be zero. (ID: %d, Num Units: %d, "
                                  "Type: %s)",
                                  static_cast<int32_t>(brigade->GetID()), static_cast<int32_t>(brigade->GetUnitCount()),
                                  brigade->GetTypeName().c_str()));
    return GetMaxRange() / capacity;
}

// Runs in a fixed order: gather suppliers, draw, share, then eat, so that supplies arriving in a
// step can feed the units in that same step. The early returns skip the eating as well.
void RMBrigade::ShareSupplies()
{
    static const int32_t TransferRate = RMRuleConstantIndex("constbrigadetransferrate");
    // A holding feeds its garrison itself.
    if (GetOutermostInCity() != nullptr || GetOutermostInBuilding() != nullptr)
        return;
    const float elapsed = GetDaysSinceUpdate();
    // Written as a negation so that an elapsed time that is not a number is turned away too.
    if (!(elapsed > 0.0f) || IsRoutingOrSurrendered())
        return;

    // Suppliers in the first table trade with this brigade as fellow eaters, within a budget;
    // those in the second are only drawn from.
    SupplierTable shared;
    SupplierTable transfer;
    const int32_t side = GetControllingFaction();
    const bool eats = m_type->consumesupplies;
    // The regions' records come in side by side, not one after the other as the walk reaches them.
    for (RMPathRegion* near : nearRegions)
        if (near != nullptr)
            __builtin_prefetch(&near->GetBrigades());
    for (RMPathRegion* near : nearRegions)
    {
        if (near == nullptr)
            continue;
        if (eats)
        {
            RMForEachRegionBrigade(*near, [&](RMBrigade& other)
            {
                // Each test reads another part of the other brigade's record, and each part is a wait
                // on memory: the ones that turn most brigades away come first (with no stores, or out
                // of reach, nothing else of it matters). The tests change nothing, so their order
                // leaves the answer as it is.
                if (&other == this || !(other.cargo[CargoSupplies].amount > 0.0f) || !other.IsInReachOf(*this) ||
                    other.IsInContainer() || other.IsRoutingOrSurrendered() || other.dummy ||
                    !other.IsControlledBy(side))
                    return;
                // Workers, herds, triremes and slave bands give up their stores even though some
                // may eat. A brigade of another subclass must eat and have room for supplies,
                // otherwise it enters neither table.
                const uint32_t subclass = other.GetSubclass();
                if (subclass == RMBrigadeType::SubclassWorker || subclass == RMBrigadeType::SubclassSheep ||
                    subclass == RMBrigadeType::SubclassTrireme || other.captiveState == CaptiveSlave)
                    transfer.Add(&other);
                else if (other.GetMaxRange() > 0.0f && other.m_type->consumesupplies)
                    shared.Add(&other);
            });
            auto offer = [&](RMCmdObject* holding)
            {
                if (holding != nullptr && holding->cargo[CargoSupplies].amount > 0.0f && holding->IsControlledBy(side) &&
                    holding->IsInReachOf(*this))
                    transfer.Add(holding);
            };
            for (const RMPathRegion::WorldObjectLink& link : near->GetHabitations())
                offer(LiveObject<RMCmdObject>(link, KindCmdObject));
            // The city whose ground the region is.
            for (RMCity* owner : near->GetCities())
                offer(owner);
        }
        // Outside the test for eating, so a brigade that eats nothing still collects from piles.
        // Unlike brigades and holdings, a pile is not asked who controls it.
        for (const RMPathRegion::WorldObjectLink& link : near->GetCargoPiles())
        {
            RMEntityCargoPile* pile = LiveObject<RMEntityCargoPile>(link, KindCargoPile);
            if (pile != nullptr && pile->GetAmount() > 0.0f && pile->IsInReachOf(*this))
                transfer.Add(pile);
        }
    }

    // Half a day at a rate of 10 gives a budget of 5. It limits the sharing call alone; the draw
    // is made without it.
    float budget = elapsed * RMRuleConstantAt(TransferRate);
    const float taken = transfer.Count() > 0 ? DrawSupplies(transfer.Entries(), transfer.Count()) : 0.0f;
    const float moved = shared.Count() > 0 ? RMCmdObject::ShareSupplies(&budget, shared.Entries(), shared.Count()) : 0.0f;
    const bool arrived = (taken > 0.0f || moved > 0.0f) && !IsInContainer();
    // Called on each step, so the buff also goes off when nothing arrived. The fill is taken
    // before the units eat, and the small floor prevents a division by zero.
    SetStatusBuff(BuffResupplied, arrived, cargo[CargoSupplies].amount / std::max(GetMaxRange(), 0.0001f));

    // With 20 units, half a day and 0.2 per unit and day, the brigade wants 2. Without a game the
    // rate is 0, so nothing is wanted before the null test below.
    const float want = static_cast<float>(GetUnitCount()) * elapsed * GetSupplyConsumption(AllReductions);
    const float got = TakeCargo(CargoSupplies, want);
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // Going short raises an alert for the player's brigades only, and a want of 0 is never a
    // shortage.
    if (want > 0.0f && got < want && side == static_cast<int32_t>(game->GetPlayerFaction()))
        if (RMEntityGameScene* scene = game->GetGameScene())
            scene->GetAlertManager().TrackSupplyObject(GetGameListLink());
    if (g_detailsObjectId == GetID())
        RaiseRefreshMask(RefreshStatus);
}
