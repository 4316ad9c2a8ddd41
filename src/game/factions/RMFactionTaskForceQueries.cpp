// RMFactionTaskForce: what goals ask of a task force's brigades: distance, threat and strength, fighters, supplies, containers, morale and contacts.
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/units/RMPathRegion.h"
#include "vx5/VX5Exception.h"

#include <algorithm>

namespace
{
// Rest distance of a ship at its anchor.
constexpr float ShipAtAnchorDistanceSquared = 0.1f;

// The fighter tests read constants of the type, so they tell what a kind of brigade can do. The
// state of the single brigade is tested separately by StandsToFight.
bool DoesMelee(const RMBrigade& brigade)
{
    return brigade.GetType()->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f;
}
bool DoesMissile(const RMBrigade& brigade)
{
    return brigade.GetType()->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f;
}
bool IsSlave(const RMBrigade& brigade)
{
    return brigade.GetCaptiveState() == RMBrigade::CaptiveSlave;
}
// Neither routing, surrendered nor a slave.
bool StandsToFight(const RMBrigade& brigade)
{
    return !brigade.IsRoutingOrSurrendered() && !IsSlave(brigade);
}
// A fighter's type does positive melee or missile damage.
bool IsUnslavedFighter(const RMBrigade& brigade)
{
    return brigade.CanFight();
}
// Scales a per-unit value to the whole brigade: 40 units at 2.5 each give 100.
float UnitsTimes(const RMBrigade& brigade, float value)
{
    return static_cast<float>(brigade.GetUnitCount()) * value;
}
float Supplies(const RMBrigade& brigade)
{
    return brigade.cargo[RMCmdObject::CargoSupplies].amount;
}
} // namespace

// The shared walk behind most queries here. A visitor that returns true ends it at once, so
// searches stop at the first hit, while sums and counts return false to see every live brigade.
// Questions about all brigades are asked in reverse: the visitor looks for one that fails and the
// caller negates the answer.
template <class Visit> bool RMFactionTaskForce::AnyBrigade(int32_t which, Visit visit) const
{
    for (int32_t side = SideLand; side < SideCount; ++side)
    {
        // A value other than 0, 1 or 3 matches no side and raises nothing. The walk then visits no
        // brigade and answers false, so a count or sum comes out as 0.
        if (which != SideBoth && which != side)
            continue;
        for (const BrigadeLink& link : brigades[Index(side)])
            if (RMBrigade* brigade = link.Get(); brigade != nullptr && visit(*brigade))
                return true;
    }
    return false;
}

// Counts through the walk instead of taking list sizes, because the lists may still hold links to
// dead brigades.
uint32_t RMFactionTaskForce::CountBrigades(int32_t which) const
{
    uint32_t count = 0;
    AnyBrigade(which,
               [&count](const RMBrigade&)
               {
                   ++count;
                   return false;
               });
    return count;
}

float RMFactionTaskForce::GetMinDistanceSquared(const VX5Vector& point, int32_t which) const
{
    // The start value doubles as the answer for no brigade. Its root is about 94868, so a brigade
    // farther away than that gives the same result as none.
    float best = NoDistanceSquared;
    AnyBrigade(which,
               [&](const RMBrigade& brigade)
               {
                   best = std::min(best, VX5Vector::DistanceSquared(point, brigade.GetWorldPosition()));
                   return false;
               });
    return best;
}

bool RMFactionTaskForce::HasBrigade(uint32_t objectId) const
{
    return AnyBrigade(SideBoth, [objectId](const RMBrigade& brigade) { return brigade.GetID() == objectId; });
}

float RMFactionTaskForce::GetThreat(const float* table, int32_t which) const
{
    float threat = 0.0f;
    AnyBrigade(which,
               [&](const RMBrigade& brigade)
               {
                   threat += RMAIGoal::CalcBrigadeThreat(brigade, false, table);
                   return false;
               });
    return threat;
}

RMAIStrength RMFactionTaskForce::GetInfluence(const float* table, int32_t which) const
{
    RMAIStrength strength;
    AnyBrigade(which,
               [&](const RMBrigade& brigade)
               {
                   AddBrigadeStrength(strength, brigade, table);
                   return false;
               });
    return strength;
}

bool RMFactionTaskForce::HasFightingCatapult() const
{
    return AnyBrigade(SideLand,
                      [](const RMBrigade& brigade)
                      {
                          return IsUnslavedFighter(brigade) && brigade.GetSubclass() == RMBrigadeType::SubclassCatapult;
                      });
}

// A slave brigade counts whatever its subclass, so a captured fighting brigade makes this true as
// well.
bool RMFactionTaskForce::HasWorkersOrSlaves() const
{
    return AnyBrigade(SideLand,
                      [](const RMBrigade& brigade)
                      { return brigade.GetSubclass() == RMBrigadeType::SubclassWorker || IsSlave(brigade); });
}

bool RMFactionTaskForce::HasMeleeFighter() const
{
    return AnyBrigade(SideLand,
                      [](const RMBrigade& brigade) { return DoesMelee(brigade) && StandsToFight(brigade); });
}

bool RMFactionTaskForce::AreAllMeleeFighters() const
{
    // This one walks the list directly because a dead link must make the answer false, whereas
    // AnyBrigade would skip it. The empty check is needed since all_of is true for an empty range.
    const BrigadeList& land = brigades[SideLand];
    return !land.empty() && std::all_of(land.begin(), land.end(),
                                        [](const BrigadeLink& link)
                                        {
                                            const RMBrigade* brigade = link.Get();
                                            return brigade != nullptr && DoesMelee(*brigade) &&
                                                   StandsToFight(*brigade);
                                        });
}

bool RMFactionTaskForce::HasMissileFighter() const
{
    return AnyBrigade(SideLand,
                      [](const RMBrigade& brigade) { return DoesMissile(brigade) && StandsToFight(brigade); });
}

bool RMFactionTaskForce::HasLineFighter() const
{
    return AnyBrigade(SideLand,
                      [](const RMBrigade& brigade)
                      {
                          const uint32_t subclass = brigade.GetSubclass();
                          return IsUnslavedFighter(brigade) && subclass != RMBrigadeType::SubclassTrireme &&
                                 subclass != RMBrigadeType::SubclassCatapult;
                      });
}

bool RMFactionTaskForce::HasPlainBrigade() const
{
    return AnyBrigade(SideLand, [](const RMBrigade& brigade) { return brigade.IsPlainSubclass(); });
}

bool RMFactionTaskForce::AnyRecentCombatA(int32_t which, float seconds) const
{
    return AnyBrigade(which, [seconds](const RMBrigade& brigade) { return brigade.IsWithinRange(seconds); });
}

bool RMFactionTaskForce::AnyRecentCombatB(int32_t which, float seconds) const
{
    return AnyBrigade(which, [seconds](const RMBrigade& brigade) { return brigade.IsBelowLevel(seconds); });
}

float RMFactionTaskForce::GetTotalSupplies() const
{
    float total = 0.0f;
    AnyBrigade(SideBoth,
               [&total](const RMBrigade& brigade)
               {
                   total += Supplies(brigade);
                   return false;
               });
    return total;
}

float RMFactionTaskForce::GetCargoCapacity(int32_t which) const
{
    float capacity = 0.0f;
    AnyBrigade(which,
               [&capacity](const RMBrigade& brigade)
               {
                   capacity +=
                       UnitsTimes(brigade, brigade.GetType()->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit));
                   return false;
               });
    return capacity;
}

float RMFactionTaskForce::GetSupplyConsumption(uint32_t options) const
{
    float consumption = 0.0f;
    AnyBrigade(SideLand,
               [&](const RMBrigade& brigade)
               {
                   // Types that do not eat are left out whatever their size. With 100 units eating
                   // 0.02 each and 50 units of a type that does not eat, the sum is 2.
                   if (brigade.GetType()->consumesupplies)
                       consumption += UnitsTimes(brigade, brigade.GetSupplyConsumption(options));
                   return false;
               });
    return consumption;
}

bool RMFactionTaskForce::IsAnyConsumerOutOfSupplies() const
{
    // The limit is one whole unit of food, not zero, so a brigade with 0.6 left already counts as
    // out.
    return AnyBrigade(SideLand, [](const RMBrigade& brigade)
                      { return brigade.GetType()->consumesupplies && Supplies(brigade) < 1.0f; });
}

float RMFactionTaskForce::GetSupplyDays(uint32_t options) const
{
    float supplies = 0.0f;
    AnyBrigade(SideLand,
               [&supplies](const RMBrigade& brigade)
               {
                   supplies += Supplies(brigade);
                   // Food on the carrier counts only when the carried brigade eats and the carrier
                   // is a water unit. The carrier may be null, so that test has to come before its
                   // type is read.
                   if (const RMBrigade* ship = brigade.GetCarrierBrigade();
                       ship != nullptr && brigade.GetType()->consumesupplies && ship->GetType()->waterunit)
                       supplies += Supplies(*ship);
                   return false;
               });
    const float consumption = GetSupplyConsumption(options);
    // The test keeps the division from running on zero. Supplies of 30 with a consumption of 2
    // give 15 days, and with no consumption the fixed value is returned even if the supplies are
    // 0.
    return consumption > 0.0f ? supplies / consumption : UnlimitedSupplyDays;
}

bool RMFactionTaskForce::IsAllInOneContainer(const RMCmdObject* container, int32_t which) const
{
    // With a given container every brigade is measured against it. With null, the first live
    // brigade's outermost container becomes the measure for the rest: outermost containers A, A
    // and B fail at the third brigade.
    const RMCmdObject* common = container;
    bool any = false;
    const bool scattered = AnyBrigade(which,
                                      [&](RMBrigade& brigade)
                                      {
                                          // Set before any test so that the end can tell apart no
                                          // live brigade and no stray one. Both leave scattered
                                          // false, but only the latter may answer true.
                                          any = true;
                                          // A brigade standing in the open settles the answer, and
                                          // its outermost container is never asked for.
                                          if (!brigade.IsInContainer())
                                              return true;
                                          // Nested containers are judged by the outermost one, so
                                          // brigades held in different inner containers of the
                                          // same outer one still count as together.
                                          const RMCmdObject* outermost = brigade.GetOutermostContainer();
                                          if (common == nullptr)
                                              common = outermost;
                                          return outermost != common;
                                      });
    return any && !scattered;
}

bool RMFactionTaskForce::AreAllAboardOwnShips() const
{
    // Looks for a land brigade that is not carried, or whose carrier is not a member. Without live
    // land brigades none is found and the answer is true.
    return !AnyBrigade(SideLand,
                       [this](const RMBrigade& brigade)
                       {
                           const RMBrigade* ship = brigade.GetCarrierBrigade();
                           // Membership is looked up by object id over both sides, so this runs a
                           // second walk for each carried brigade.
                           return ship == nullptr || !HasBrigade(ship->GetID());
                       });
}

bool RMFactionTaskForce::CheckMorale(float limit, bool all) const
{
    // A morale equal to the limit passes in both modes. With a limit of 0.5 and morales of 0.4 and
    // 0.7, the first mode answers false because of the 0.4, and the second answers true because of
    // the 0.7. Dummies neither fail the first nor satisfy the second.
    if (all)
        return !AnyBrigade(SideLand, [limit](const RMBrigade& brigade)
                           { return !brigade.IsDummy() && brigade.morale < limit; });
    return AnyBrigade(SideLand,
                      [limit](const RMBrigade& brigade) { return !brigade.IsDummy() && brigade.morale >= limit; });
}

int32_t RMFactionTaskForce::GetFlagState() const
{
    constexpr uint32_t Unready = RMWorldObject::FlagNewRecruit | RMWorldObject::FlagDefeated;
    // This test comes first so that one new recruit or defeated brigade outweighs any number of
    // ready ones. Only when it finds none does the count separate a ready task force (1) from one
    // without live brigades (2).
    if (AnyBrigade(SideBoth, [](const RMBrigade& brigade) { return (brigade.GetFlags() & Unready) != 0; }))
        return 0;
    return CountBrigades(SideBoth) > 0 ? 1 : 2;
}

bool RMFactionTaskForce::HasEnemyContactA(uint32_t brigadeId, int32_t which) const
{
    return AnyBrigade(which, [brigadeId](const RMBrigade& brigade) { return brigade.hitBy.contains(brigadeId); });
}

bool RMFactionTaskForce::HasEnemyContactB(uint32_t brigadeId, int32_t which) const
{
    return AnyBrigade(which, [brigadeId](const RMBrigade& brigade) { return brigade.engagedBy.contains(brigadeId); });
}

// The visitor answers true for a ship that is not yet in place, and the result is negated. Without
// live ships the answer is therefore true.
bool RMFactionTaskForce::AreShipsAt(const RMPathRegion* region) const
{
    return !AnyBrigade(SideWater,
                       [region](const RMBrigade& ship)
                       {
                           // Checked before the ship's place is judged. The walk ends at the first
                           // ship out of place, so brigades after that one are not checked.
                           if (!ship.GetType()->waterunit)
                               VX5_THROW(VX5Exception, L"Ship is not a ship.");
                           // A null region matches ships that have no region themselves. Such
                           // ships get past this line, which is why the region is tested for null
                           // again before it is used below.
                           if (ship.GetRegion() != region)
                               return true;
                           const VX5Vector anchor = ship.GetAnchorPoint(0);
                           // An anchor outside the region does not hold the answer back: being in
                           // the region is then enough. Inside it, the ship's goal must lie close
                           // to the anchor. The limit is squared, so a goal 0.3 away (0.09) passes
                           // and one 0.4 away (0.16) does not.
                           return region != nullptr && region->ContainsPoint(anchor) &&
                                  VX5Vector::DistanceSquared(ship.goalPos, anchor) > ShipAtAnchorDistanceSquared;
                       });
}
