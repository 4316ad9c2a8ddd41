// RMAIGoal: gathering forces at a holding, the reinforcement request over home, task forces, cities and forts, and raising brigades and ships in a city.
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using BrigadeLink = RMAIGoal::BrigadeLink;

// Either kind of damage makes a fighter, so a type that does nothing but throw counts as well.
// Slaves are not sorted out here; the callers test for them.
bool IsFighterType(const RMBrigadeType& type)
{
    return type.GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f ||
           type.GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f;
}

bool IsSlave(const RMBrigade& brigade)
{
    return brigade.GetCaptiveState() == RMBrigade::CaptiveSlave;
}

float Food(const RMCmdObject& holding)
{
    return holding.cargo[RMCmdObject::CargoSupplies].amount;
}

// Accepts null, so the result of a search or of CreateBrigade can be passed straight on as an
// empty link.
BrigadeLink LinkOf(RMBrigade* brigade)
{
    return brigade != nullptr ? BrigadeLink(brigade->gameListLink) : BrigadeLink();
}

// The live brigades the holding holds, in order.
std::vector<RMBrigade*> HeldBrigades(const RMCmdObject& holding)
{
    std::vector<RMBrigade*> held;
    // The cast gives null for a dead link as well as for something that is no brigade, so both are
    // passed over.
    for (const RMCmdObject::Link& entry : holding.contents)
        if (auto* brigade = dynamic_cast<RMBrigade*>(entry.Get()))
            held.push_back(brigade);
    return held;
}

bool InLiveTaskForce(const RMBrigade& brigade)
{
    return brigade.taskForce.Get() != nullptr;
}

// The daily cost of the type in a city, doubled where the faction does not hold the city.
// Raises for a cost no 32-bit integer holds.
int32_t DailyCost(const RMBrigadeType& type, const RMCity& city, const RMEntityFaction& faction)
{
    // The cost is rounded before it is doubled: 2.5 a day becomes 3, and 6 in a city the faction
    // does not hold.
    const double cost = std::round(static_cast<double>(type.GetConstant(RMBrigadeType::ConstCostPerDay)));
    if (!std::isfinite(cost) || cost < std::numeric_limits<int32_t>::min() || cost > std::numeric_limits<int32_t>::max())
        VX5_THROW(VX5Exception, VX5FormatString("Value %g can not be represented in the target integer type.",
                                                static_cast<double>(type.GetConstant(RMBrigadeType::ConstCostPerDay))));
    const auto rounded = static_cast<int32_t>(cost);
    return city.GetControllingFaction() == static_cast<int32_t>(faction.GetIndex()) ? rounded : 2 * rounded;
}

// The types the city raises, by the index CreateBrigade takes: its own faction's, then its holder's.
std::vector<RMBrigadeType*> ProductionList(const RMCity& city)
{
    // The position in this list is what CreateBrigade is given, so the list must not be filtered
    // or reordered; the callers skip unfit types while they count through it.
    std::vector<RMBrigadeType*> types;
    if (const RMEntityFaction* own = city.GetFaction())
        types = own->GetBrigadeTypes();
    if (const RMEntityFaction* holder = city.GetControllingFactionEntity())
        types.insert(types.end(), holder->GetBrigadeTypes().begin(), holder->GetBrigadeTypes().end());
    return types;
}

// The recruit room of the faction for the city: home room where it owns the city.
int32_t RecruitRoom(const RMEntityFaction& faction, const RMCity& city)
{
    // This goes by the city's own faction, while DailyCost goes by its holder: a captured foreign
    // city charges the single cost but draws on foreign recruits. The difference is signed, so an
    // overdrawn pool gives a negative room.
    if (city.faction == static_cast<int32_t>(faction.GetIndex()))
        return static_cast<int32_t>(faction.GetHomeRecruitCapacity()) - static_cast<int32_t>(faction.GetHomeRecruitsUsed());
    return static_cast<int32_t>(faction.GetForeignRecruitCapacity()) -
           static_cast<int32_t>(faction.GetForeignRecruitsUsed());
}
} // namespace

// Counts a list of brigades into a record. The list is kept whole, ships and dead links included,
// but the figures leave these out. Generals add strength and are not counted: a ship, a general,
// two fighters and a worker give a count of 3. Capacity sums up the fighters that are not slaves.
RMAIGoal::Reinforcement RMAIGoal::Reinforcement::FromBrigades(const std::list<BrigadeLink>& brigades)
{
    Reinforcement record;
    record.brigades = brigades;
    for (const BrigadeLink& link : brigades)
    {
        const RMBrigade* brigade = link.Get();
        if (brigade == nullptr || brigade->IsWaterborne())
            continue;
        if (!RMAIIsGeneral(*brigade))
            ++record.count;
        if (IsFighterType(*brigade->GetType()) && !IsSlave(*brigade))
            record.capacity += static_cast<int32_t>(brigade->GetCapacity());
        AddTypeStrength(record.strength, *brigade->GetType(), GetGameThreatTable());
    }
    return record;
}

// Chooses brigades of one holding towards a wanted strength and, if allowed, raises more in a
// city. It returns a record and assigns nobody: handing the brigades to a goal is left to the
// caller, as RequestReinforcements does. What is raised exists from then on, whether the caller
// uses the record or not.
RMAIGoal::Reinforcement RMAIGoal::GatherForcesAt(RMCmdObject& holding, const RMAIStrength* wanted, int32_t most,
                                                 int32_t kind, int32_t options)
{
    const RMAIStrength want = wanted != nullptr ? *wanted : RMAIStrength();
    const float* table = GetGameThreatTable();
    const bool amphibious = (options & OptionAmphibious) != 0;
    const bool mayRaise = (options & OptionMayRaise) != 0;
    // For a holding that is no city the link stays empty. The recruiting methods then return
    // nothing and no reserve is kept, so a fort can be asked with the same options.
    auto* city = dynamic_cast<RMCity*>(&holding);
    const ObjectLink cityLink = city != nullptr ? ObjectLink(city->GetGameListLink()) : ObjectLink();
    // 1. Sorting.
    std::list<RMBrigade*> generals;
    std::list<RMBrigade*> workers;
    std::list<RMBrigade*> fighters;
    for (RMBrigade* brigade : HeldBrigades(holding))
    {
        // Ships are left out of the sorting because they come in through FindOrBuildTransport, one
        // for each brigade that needs carrying.
        if (InLiveTaskForce(*brigade) || brigade->IsDummy() || brigade->HasFlag(RMWorldObject::FlagScripted) ||
            brigade->IsWaterborne())
            continue;
        // The order of the tests decides: a slave of a fighting type ends among the workers and
        // never among the fighters. Slaves go to the front of that list, so they are used before
        // the worker brigades. A brigade that fits no test is left alone.
        if (RMAIIsGeneral(*brigade))
            generals.push_back(brigade);
        else if (brigade->GetSubclass() == RMBrigadeType::SubclassWorker)
            workers.push_back(brigade);
        else if (IsSlave(*brigade))
            workers.push_front(brigade);
        else if (IsFighterType(*brigade->GetType()))
            fighters.push_back(brigade);
    }
    // 2. The reserve a city keeps home: its last fighters until their capacities reach its income.
    if ((options & OptionNoReserve) == 0 && city != nullptr)
    {
        // With an income of 100 and four fighters of capacity 40, the last three stay home, since
        // 40 and 80 fall short and 120 does not; one is left to take. With an income of 0 nothing
        // is held back.
        const uint32_t income = city->GetIncome();
        uint32_t held = 0;
        while (!fighters.empty() && held < income)
        {
            held += fighters.back()->GetCapacity();
            fighters.pop_back();
        }
    }
    // 3. Tallies.
    std::list<BrigadeLink> gathered;
    RMAIStrength strength;
    int32_t taken = 0;
    uint32_t units = 0;
    std::list<BrigadeLink> shipsTaken;
    // A ship for the next brigade under the amphibious option; false when none is found or built.
    const auto shipFor = [&]() -> bool
    {
        // Without the amphibious option no ship is needed, and the answer is yes at no cost.
        if (!amphibious)
            return true;
        const BrigadeLink ship = FindOrBuildTransport(holding, mayRaise, shipsTaken);
        if (ship.Get() == nullptr)
            return false;
        gathered.push_back(ship);
        // A chosen ship still lies in the holding, so without this list the next search would find
        // the same one again.
        shipsTaken.push_back(ship);
        return true;
    };
    const auto take = [&](RMBrigade* brigade, std::list<RMBrigade*>& from)
    {
        // The pointer is passed by value, so callers can hand in the list's own front() although
        // that entry is removed here.
        gathered.push_back(LinkOf(brigade));
        from.remove(brigade);
    };
    // 4. Fighters by need.
    while (!fighters.empty() && ((options & OptionAllFighters) != 0 || (strength.total < want.total && taken < most)))
    {
        if (!shipFor())
            break;
        // The shortfall is worked out anew for each pick, so a fighter that covers one part of the
        // need changes which one suits best next.
        const RMAIStrength need = StrengthShortfall(want, strength);
        RMBrigade* best = nullptr;
        float bestScore = 0.0f;
        for (RMBrigade* fighter : fighters)
        {
            // The lowest score wins, and of equal scores the earlier fighter. The first fighter is
            // taken without comparison, so there is a best one as long as the list is not empty.
            const float score = BrigadeNeedScore(need, *fighter, table);
            if (best == nullptr || score < bestScore)
            {
                best = fighter;
                bestScore = score;
            }
        }
        take(best, fighters);
        AddBrigadeStrength(strength, *best, table);
        ++taken;
        // A brigade already there counts with its present units, one raised below with its
        // capacity. The sum also goes towards the units that step 6 asks for.
        units += best->GetUnitCount();
    }
    // 5. Raising fighters.
    if (mayRaise)
        for (int32_t raised = 0; strength.total < want.total && taken < most &&
                                 ((options & OptionRaiseTwo) == 0 || raised < 2);
             ++raised)
        {
            // The strength still missing is passed each time, so the next type raised follows what
            // the earlier ones have added.
            const BrigadeLink made = RecruitBrigadeAtCity(cityLink, StrengthShortfall(want, strength), kind);
            if (made.Get() == nullptr || !shipFor())
                break;
            gathered.push_back(made);
            ++taken;
            units += made->GetCapacity();
            AddTypeStrength(strength, *made->GetType(), table);
        }
    // 6. By kind.
    if (kind == RequestWorkers || kind == RequestConstruction)
    {
        // The ship is asked for last in the condition, so none is taken or built once the units
        // suffice or no worker is left.
        while (units < WorkerUnits && !workers.empty() && shipFor())
        {
            // The units are read before take removes the front brigade; the other way round, the
            // next brigade would be counted, or none at all.
            units += workers.front()->GetUnitCount();
            take(workers.front(), workers);
        }
        // Construction may use fighters as labor when workers and slaves fall short; a plain
        // request for workers goes straight on to raising some.
        if (kind == RequestConstruction)
            while (units < WorkerUnits && !fighters.empty() && shipFor())
            {
                units += fighters.front()->GetUnitCount();
                take(fighters.front(), fighters);
            }
        while (mayRaise && units < WorkerUnits && shipFor())
        {
            const BrigadeLink made = RecruitWorkerAtCity(cityLink);
            if (made.Get() == nullptr)
                break;
            units += made->GetCapacity();
            gathered.push_back(made);
        }
    }
    else if (gathered.empty())
    {
        // Whatever the need and the maximum, a request for fighters takes one.
        if (!fighters.empty())
        {
            if (shipFor())
                take(fighters.front(), fighters);
        }
        // Raising comes in just when nobody present could be taken, so this step adds one fighting
        // brigade at most.
        if (gathered.empty() && mayRaise && shipFor())
            if (const BrigadeLink made = RecruitBrigadeAtCity(cityLink, StrengthShortfall(want, strength), kind);
                made.Get() != nullptr)
                gathered.push_back(made);
    }
    // 7. Generals, one per fighter taken.
    if ((options & OptionGenerals) != 0)
    {
        // Slaves bring no general, even those of a fighting type. With three fighters and five
        // generals, three generals go; they ask for no ship of their own.
        size_t wantedGenerals = 0;
        for (const BrigadeLink& link : gathered)
            if (const RMBrigade* brigade = link.Get();
                brigade != nullptr && IsFighterType(*brigade->GetType()) && !IsSlave(*brigade))
                ++wantedGenerals;
        for (RMBrigade* general : generals)
        {
            if (wantedGenerals == 0)
                break;
            gathered.push_back(LinkOf(general));
            --wantedGenerals;
        }
    }
    // 8. The record, counted anew from the list.
    return Reinforcement::FromBrigades(gathered);
}

// Collects brigades for this goal in stages and stops as soon as the strength or the count is
// reached. The home gives what it has, then raises more if its food allows; after that, task
// forces, other cities and, on land, forts are weighed against each other. Brigades are added to
// the goal as each stage succeeds. The result tells whether anything was counted, not whether the
// wish was met.
bool RMAIGoal::RequestReinforcements(int32_t force, const RMAIStrength* wanted, int32_t most, RMCmdObject* home,
                                     int32_t kind, int32_t options)
{
    const RMAIStrength want = wanted != nullptr ? *wanted : RMAIStrength();
    RMAIStrength sent;
    int32_t count = 0;
    const auto send = [&](const Reinforcement& record)
    {
        AddReinforcement(record.brigades);
        sent.total += record.strength.total;
        sent.melee += record.strength.melee;
        sent.missile += record.strength.missile;
        sent.cavalry += record.strength.cavalry;
        count += record.count;
    };
    // 1. The home first.
    if (home != nullptr)
    {
        float dailyUse = 0.0f;
        for (const RMBrigade* brigade : HeldBrigades(*home))
            if (brigade->GetType()->consumesupplies)
                dailyUse += static_cast<float>(brigade->GetCapacity());
        // Turns the capacity of the home's supplied brigades into food used per day. The added 1
        // makes a reduction of 0 leave the use as it is, while a reduction of 1 halves it.
        dailyUse *= RMTradeRouteSupport::RuleConstant("constunitsupplyconsumption") /
                    (RMTradeRouteSupport::RuleConstant("constcitysupplyreduction") + 1.0f);
        const RMAIStrength need = StrengthShortfall(want, sent);
        // Raising is masked out of the first call, so brigades already there are used before any
        // are paid for.
        const Reinforcement own = GatherForcesAt(*home, &need, most, kind, options & ~OptionMayRaise);
        if (!own.brigades.empty())
        {
            AddReinforcement(own.brigades);
            sent = own.strength;
            count = own.count;
        }
        if (want.total <= sent.total || count >= most)
            return count > 0;
        // The home must keep more than the gathering minimum after ten days of use: at a daily use
        // of 20 it needs over 200 on top of it.
        if (Food(*home) - 10.0f * dailyUse > GatheringFood)
        {
            const RMAIStrength more = StrengthShortfall(want, sent);
            const Reinforcement raised = GatherForcesAt(*home, &more, most - count, 0, options);
            if (!raised.brigades.empty())
            {
                // Once the home has raised something the request ends, even if strength is still
                // missing, and no outside forces are called.
                send(raised);
                return count > 0;
            }
        }
    }
    // 2.
    if ((options & OptionHomeOnly) != 0 || want.total <= sent.total || count >= most)
        return count > 0;
    // 3. Candidates, best weight first; equal weights keep the order they came in.
    std::list<std::pair<float, Reinforcement>> candidates;
    const auto offer = [&](Reinforcement record)
    {
        // The weight is read before the record is moved into the list, since the move leaves the
        // record empty.
        const float weight = GetWeight(&record);
        auto position = std::find_if(candidates.begin(), candidates.end(),
                                     [weight](const auto& entry) { return entry.first < weight; });
        candidates.insert(position, {weight, std::move(record)});
    };
    const int32_t other = force == RMFactionTaskForce::SideLand ? RMFactionTaskForce::SideWater : RMFactionTaskForce::SideLand;
    for (RMFactionTaskForce* taskForce : faction->GetTaskForces())
    {
        RMAIGoal* owner = taskForce->GetGoal().Get();
        // A task force without a goal is free to take. One that defends, fights or may not be
        // interrupted by this goal keeps its brigades.
        if (owner != nullptr && (owner->IsOrDescendsFromType(GoalDefend) || owner->GetGoalType() == GoalCombat ||
                                 !owner->IsInterruptible(this)))
            continue;
        // The task force must stand wholly on the side asked for. One with brigades on land and on
        // water is passed over, so it is not torn apart.
        if (taskForce->GetBrigades(force).empty() || !taskForce->GetBrigades(other).empty())
            continue;
        if (home != nullptr && VX5Vector::DistanceSquared(taskForce->GetPosition(force), home->GetWorldPosition()) >
                                   GatheringDistanceSquared)
            continue;
        if (!taskForce->HasMissileFighter() && !taskForce->HasMeleeFighter())
            continue;
        // The record gets its own list of links, so handing the brigades over later does not
        // disturb the list being read.
        offer(Reinforcement::FromBrigades(
            std::list<BrigadeLink>(taskForce->GetBrigades(force).begin(), taskForce->GetBrigades(force).end())));
    }
    // Each city and fort is asked for this same shortfall, so together they may offer far more
    // than is needed; the last loop takes as many as it takes to close the gap.
    const RMAIStrength need = StrengthShortfall(want, sent);
    const POILink point = GetReinforcementPOI();
    for (const RMEntityFaction::CityLink& link : faction->GetCities())
    {
        RMCity* city = link.Get();
        // The home has already been asked above and must not be offered a second time.
        if (city == nullptr || (home != nullptr && city->GetID() == home->GetID()))
            continue;
        if (point.Get() != nullptr &&
            VX5Vector::DistanceSquared(city->GetWorldPosition(), point->GetPos()) > GatheringDistanceSquared)
            continue;
        if (Food(*city) < GatheringFood)
            continue;
        // Other cities raise nothing, keep their reserve and do not send every fighter, whatever
        // the request allows at home.
        Reinforcement record = GatherForcesAt(*city, &need, most - count, kind,
                                              options & ~(OptionMayRaise | OptionNoReserve | OptionAllFighters));
        if (!record.brigades.empty())
            offer(std::move(record));
    }
    if (force == RMFactionTaskForce::SideLand)
        for (const RMEntityFaction::BuildingLink& link : faction->GetBuildings())
        {
            RMEntityBuilding* fort = link.Get();
            if (fort == nullptr || fort->GetKind() != RMWorldObject::KindFort ||
                (home != nullptr && fort->GetID() == home->GetID()))
                continue;
            if (point.Get() != nullptr &&
                VX5Vector::DistanceSquared(fort->GetWorldPosition(), point->GetPos()) > GatheringDistanceSquared)
                continue;
            if (Food(*fort) < GatheringFood)
                continue;
            // The options go through unchanged, since raising and the reserve apply to cities; the
            // option for all fighters does reach a fort.
            Reinforcement record = GatherForcesAt(*fort, &need, most - count, kind, options);
            if (!record.brigades.empty())
                offer(std::move(record));
        }
    // 4. Each candidate whole, while short and the count is at most the maximum.
    for (const auto& [weight, record] : candidates)
    {
        // With a maximum of 4 and 4 already sent, one more candidate still goes if strength is
        // short. As records are sent whole, the final count can lie well above the maximum.
        if (!(sent.total < want.total && count <= most))
            break;
        if (!record.brigades.empty())
            send(record);
    }
    return count > 0;
}

// Raises the one fighting type that suits the need best and that income and recruits can bear. The
// last parameter, the kind of request, has no name because it does not affect the choice.
RMAIGoal::BrigadeLink RMAIGoal::RecruitBrigadeAtCity(const ObjectLink& cityLink, const RMAIStrength& need, int32_t)
{
    auto* city = dynamic_cast<RMCity*>(cityLink.Get());
    if (city == nullptr)
        return {};
    const int32_t budget = faction->GetDailyIncome() - faction->GetDailyExpenses();
    const int32_t room = RecruitRoom(*faction, *city);
    // Just an exact 0 ends the search here. A negative budget or room goes on, and the loop then
    // refuses each type that costs 0 or more.
    if (budget == 0 || room == 0)
        return {};
    const std::vector<RMBrigadeType*> types = ProductionList(*city);
    int32_t best = -1;
    float bestScore = 0.0f;
    for (size_t index = 0; index < types.size(); ++index)
    {
        const RMBrigadeType* type = types[index];
        // Melee damage is required, so pure missile types are not raised here, although
        // IsFighterType would count them as fighters.
        if (type == nullptr || type->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) <= 0.0f ||
            type->GetSubclass() == RMBrigadeType::SubclassCatapult || type->waterunit ||
            type->GetThreatClass() == RMBrigadeType::ThreatPhalangite ||
            DailyCost(*type, *city, *faction) > budget || type->unitpointcost > room)
            continue;
        // Lower is better. Each recruit point adds 2, so a type costing three points more must fit
        // the need better by over 6 to be chosen.
        const float score =
            TypeNeedScore(need, *type, GetGameThreatTable()) + 2.0f * static_cast<float>(type->unitpointcost);
        if (best < 0 || score < bestScore)
        {
            best = static_cast<int32_t>(index);
            bestScore = score;
        }
    }
    return best < 0 ? BrigadeLink() : LinkOf(city->CreateBrigade(static_cast<uint32_t>(best)));
}

// Takes the first worker type that can be paid for, without scoring. A budget of 0 does not end
// the search as it does for fighters, so a type without cost can still be raised.
RMAIGoal::BrigadeLink RMAIGoal::RecruitWorkerAtCity(const ObjectLink& cityLink)
{
    auto* city = dynamic_cast<RMCity*>(cityLink.Get());
    if (city == nullptr)
        return {};
    const int32_t budget = faction->GetDailyIncome() - faction->GetDailyExpenses();
    const int32_t room = RecruitRoom(*faction, *city);
    const std::vector<RMBrigadeType*> types = ProductionList(*city);
    for (size_t index = 0; index < types.size(); ++index)
    {
        const RMBrigadeType* type = types[index];
        if (type != nullptr && type->GetSubclass() == RMBrigadeType::SubclassWorker &&
            DailyCost(*type, *city, *faction) <= budget && type->unitpointcost <= room)
            return LinkOf(city->CreateBrigade(static_cast<uint32_t>(index)));
    }
    return {};
}

// Looks for a free troop ship in the holding before building one, so money is spent just when none
// lies there. The excluded list names the ships already promised to other brigades of the same
// gathering.
RMAIGoal::BrigadeLink RMAIGoal::FindOrBuildTransport(RMCmdObject& holding, bool mayBuild,
                                                     const std::list<BrigadeLink>& excluded)
{
    const auto isExcluded = [&excluded](const RMBrigade& brigade)
    {
        // Ships are compared by id, and a dead link in the list excludes nothing.
        return std::any_of(excluded.begin(), excluded.end(), [&brigade](const BrigadeLink& link)
                           { return link.Get() != nullptr && link->GetID() == brigade.GetID(); });
    };
    for (RMBrigade* brigade : HeldBrigades(holding))
        if (!isExcluded(*brigade) && brigade->IsWaterborne() && !brigade->IsDummy() && !InLiveTaskForce(*brigade) &&
            !brigade->HasFlag(RMWorldObject::FlagScripted) && brigade->GetType()->carrytroops)
            return LinkOf(brigade);
    auto* city = dynamic_cast<RMCity*>(&holding);
    if (!mayBuild || city == nullptr)
        return {};
    const int32_t budget = faction->GetDailyIncome() - faction->GetDailyExpenses();
    const std::vector<RMBrigadeType*> types = ProductionList(*city);
    for (size_t index = 0; index < types.size(); ++index)
    {
        const RMBrigadeType* type = types[index];
        // A ship is held to the daily cost alone; unlike fighters and workers, it is not measured
        // against the recruit room.
        if (type != nullptr && type->waterunit && type->carrytroops && DailyCost(*type, *city, *faction) <= budget)
            return LinkOf(city->CreateBrigade(static_cast<uint32_t>(index)));
    }
    return {};
}
