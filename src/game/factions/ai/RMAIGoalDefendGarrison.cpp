// RMAIGoalDefend: the garrison of the defended city kept in balance with its income and food, and the ships the water force asks for.
#include "game/factions/ai/RMAIGoalDefend.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalOffense.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <vector>

namespace
{
// Unrest this close below the rebellion delay calls for a stronger garrison.
constexpr float UnrestMargin = 6.0f;
// A city raises brigades only above this much food.
constexpr float RaisingFood = 100.0f;
// The surplus goes while the garrison's food lasts fewer days than this.
constexpr float SurplusFoodDays = 5.0f;
// Floor for the divisor in the food-days sum, so an empty or tiny garrison gives a large finite
// figure: 50 food at no consumption reads as 500 days.
constexpr float LeastFoodRate = 0.1f;
// Candidates for the garrison: fought this recently, and the weights of their morale and food.
constexpr float CandidateCombatDays = 0.05f;
constexpr float CandidateMorale = 0.75f;
// With morale and food at zero or above, morale adds at most 0.75 * 10 = 7.5 points and food at
// most 25 * 0.25 = 6.25.
constexpr float CandidateMoraleWeight = 10.0f;
constexpr float CandidateFood = 25.0f;
constexpr float CandidateFoodWeight = 0.25f;
constexpr float SurplusRoomWeight = 5.0f;
// Ships come from task forces and holdings this close (squared) to the target.
constexpr float ShipReachSquared = 2500.0f;

// A name that is not in the rule table reads as zero, so a missing constant switches its effect
// off instead of indexing out of range.
float Rule(std::string_view name)
{
    const int32_t index = RMRuleConstantIndex(name);
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}

float Food(const RMCmdObject& object)
{
    return object.cargo[RMCmdObject::CargoSupplies].amount;
}

// A combat-capable land brigade that is neither a general nor a catapult.
bool IsGarrisonBrigade(const RMBrigade& brigade)
{
    const uint32_t subclass = brigade.GetSubclass();
    return RMAITypeHasAttackValue(*brigade.GetType()) && !brigade.GetType()->waterunit &&
           subclass != RMBrigadeType::SubclassGeneral && subclass != RMBrigadeType::SubclassCatapult;
}

// The food a brigade of that capacity costs the garrison a day.
float FoodRate(float capacity)
{
    // The added one means a reduction of zero leaves the full rate. With a consumption of 0.1 and
    // a reduction of 1, a capacity of 40 costs 40 * 0.1 / 2 = 2 food a day.
    return capacity * Rule("constunitsupplyconsumption") / (Rule("constcitysupplyreduction") + 1.0f);
}

// Climbs the container links to the last holder. An object that is in nothing gives null, not
// itself, so callers must not take the result for granted.
const RMCmdObject* Outermost(const RMCmdObject& object)
{
    const RMCmdObject* outer = object.containerLink.Get();
    while (outer != nullptr && outer->containerLink.Get() != nullptr)
        outer = outer->containerLink.Get();
    return outer;
}

// The ships a holding has to spare: live, no dummies, in no task force.
std::list<RMAIGoal::BrigadeLink> SpareShips(const RMCmdObject& holding, int32_t most)
{
    std::list<RMAIGoal::BrigadeLink> ships;
    for (const RMCmdObject::Link& held : holding.contents)
    {
        RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(held);
        // The limit is tested before each ship is added, so a limit of zero gives an empty list.
        if (static_cast<int32_t>(ships.size()) >= most)
            break;
        if (brigade != nullptr && brigade->GetType()->waterunit && !brigade->IsDummy() &&
            brigade->taskForce.Get() == nullptr)
            ships.emplace_back(brigade->gameListLink);
    }
    return ships;
}

// Hands the land force's brigades, best first, out of the force to take, while they score at
// least the floor and more is wanted; then scores again while more is wanted overall. A pass that
// takes nothing ends it, so brigades that all score below the floor cannot keep it going.
template <class MoreWanted, class Wanted, class Take>
void TakeBestOfLandForce(const RMAIGoal::TaskForceLink& force, RMFactionTaskForce::ScoreFunction score, void* goal,
                         MoreWanted moreWanted, Wanted wanted, Take take)
{
    RMFactionTaskForce* land = force.Get();
    // The two conditions may differ. The outer one decides whether another scoring pass starts,
    // the inner one whether the pass under way takes its next brigade.
    while (moreWanted() && land != nullptr)
    {
        RMFactionTaskForce::ScoredBrigades scores;
        land->ScoreBrigades(RMAIGoalDefend::ForceLand, scores, score, goal, nullptr);
        bool taken = false;
        // The scores are walked from the high end, so the first entry below the floor ends the
        // pass: all that follow score no better.
        for (auto entry = scores.rbegin();
             entry != scores.rend() && entry->first >= RMAIGoalDefend::ScoreFloor && wanted(); ++entry)
        {
            RMBrigade* brigade = entry->second.Get();
            if (brigade == nullptr)
                continue;
            // The brigade leaves the force before it is handed on, so the next pass cannot score
            // it again and the receiver may put it in a force of its own.
            land->RemoveBrigade(brigade->GetID());
            take(*brigade);
            taken = true;
        }
        if (!taken)
            break;
        // Looked up again through the link after the removals, so a force that is gone by now ends
        // the loop instead of being scored again.
        land = force.Get();
    }
}
} // namespace

float RMAIGoalDefend::ScoreGarrisonCandidate(void* goal, void*, RMBrigade* brigade)
{
    // The goal arrives untyped through the score callback. It must be the defend goal itself,
    // which BalanceGarrison passes as its own pointer.
    const auto* defend = static_cast<const RMAIGoalDefend*>(goal);
    if (brigade == nullptr || !IsGarrisonBrigade(*brigade) || brigade->IsWithinRange(CandidateCombatDays))
        return ScoreUnfit;
    const RMCmdObject* base = defend->target.Get();
    const float distance =
        base != nullptr ? std::sqrt(VX5Vector::DistanceSquared(brigade->GetWorldPosition(), base->GetWorldPosition()))
                        : 0.0f;
    // Worn and hungry brigades close to the city come first. Morale 0.5, food 5 and distance 3
    // give 2.5 + 5 - 3 = 4.5, while a fresh, well-fed brigade scores just its distance below zero.
    return CandidateMoraleWeight * std::max(CandidateMorale - brigade->morale, 0.0f) +
           CandidateFoodWeight * std::max(CandidateFood - Food(*brigade), 0.0f) - distance;
}

float RMAIGoalDefend::ScoreSurplusBrigade(void* goal, void*, RMBrigade* brigade)
{
    const auto* defend = static_cast<const RMAIGoalDefend*>(goal);
    // Only a brigade that eats, may be disbanded and stands inside the target qualifies. The
    // outermost container is compared, so one nested deeper in the target counts too.
    if (brigade == nullptr || !brigade->GetType()->disbandable || !brigade->GetType()->consumesupplies ||
        !brigade->IsInContainer() || Outermost(*brigade) != defend->target.Get())
        return ScoreUnfit;
    // Without this flag the brigade scores a flat zero, however much room it has.
    if ((brigade->GetFlags() & 0x1u) == 0)
        return 0.0f;
    // The emptiest brigades go first: a capacity of 40 with 25 units scores 15 * 5 = 75, a full
    // one scores zero.
    return (static_cast<float>(brigade->GetCapacity()) - static_cast<float>(brigade->GetUnitCount())) *
           SurplusRoomWeight;
}

// Each check goes one of two ways: it strengthens the garrison against unrest, or it disbands land
// brigades while food runs short. The two never happen in the same check.
void RMAIGoalDefend::BalanceGarrison()
{
    const float day = GetCurrentDay();
    RMCmdObject* object = target.Get();
    if (day - lastGarrisonCheck < GarrisonDays || object == nullptr || !object->IsKindOf(RMWorldObject::KindCity))
        return;
    // Stamped only once the target has proved to be a city, so the early returns above do not use
    // up the interval.
    lastGarrisonCheck = day;
    auto& city = static_cast<RMCity&>(*object);
    const float allowance = static_cast<float>(city.GetCityValueA());
    const float income = static_cast<float>(city.GetIncome());
    float units = 0.0f;
    float capacity = 0.0f;
    // Units are the present strength and capacity the full one. Consumption and recruiting go by
    // capacity, so a depleted brigade already counts at its full size there.
    for (const RMCmdObject::Link& held : city.contents)
        if (const RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(held); brigade != nullptr && IsGarrisonBrigade(*brigade))
        {
            units += static_cast<float>(brigade->GetUnitCount());
            capacity += static_cast<float>(brigade->GetCapacity());
        }
    const float food = Food(city);
    float rate = FoodRate(capacity);
    float foodDays = food / std::max(rate, LeastFoodRate);

    // With a rebellion delay of 20 this starts above an unrest of 14. A garrison whose units
    // already match the income, in a city with no food debt, is left to the surplus rule below.
    if (city.unrest > city.rebellionDelay - UnrestMargin && !(units >= income && food >= 0.0f))
    {
        if (food > RaisingFood && !city.IsWithinRange(1.0f) && capacity <= income)
            while (capacity < income)
            {
                // Each request asks for the whole remaining gap, all of it as melee. Income 100
                // against capacity 60 asks for 40; a raised brigade of 25 leaves 15 for the next
                // round. The first failed recruitment ends the loop.
                RMAIStrength need;
                need.total = income - capacity;
                need.melee = income - capacity;
                const BrigadeLink raised = RecruitBrigadeAtCity(ObjectLink(target), need, 0);
                if (raised.Get() == nullptr)
                    break;
                capacity += static_cast<float>(raised->GetCapacity());
            }
        // Then the land force's fittest brigades go in, each as a reinforcement of its own.
        const auto belowIncome = [&capacity, income] { return capacity < income; };
        // The lambdas hold the capacity by reference, so each brigade sent narrows the gap at
        // once, although it still has to reach the city.
        TakeBestOfLandForce(taskForce[ForceLand], &ScoreGarrisonCandidate, this, belowIncome, belowIncome,
                            [this, &capacity](RMBrigade& brigade)
                            {
                                SendToGarrison(brigade);
                                capacity += static_cast<float>(brigade.GetCapacity());
                            });
        return;
    }
    const auto starving = [&foodDays] { return foodDays < SurplusFoodDays; };
    // A new pass needs both short food and more units than the allowance, but within a pass only
    // the food is tested between brigades.
    TakeBestOfLandForce(
        taskForce[ForceLand], &ScoreSurplusBrigade, this, [&] { return starving() && units > allowance; }, starving,
        [&](RMBrigade& brigade)
        {
            // The brigade's figures are read before it is disbanded. With 12 food and a rate of 3
            // the stock lasts 4 days; losing a brigade that costs 1 a day makes it 6, and the loop
            // stops.
            units -= static_cast<float>(brigade.GetUnitCount());
            rate -= FoodRate(static_cast<float>(brigade.GetCapacity()));
            foodDays = food / std::max(rate, LeastFoodRate);
            brigade.Disband();
        });
}

// Puts the brigade alone in a new task force and gives that force an enter command on the target.
// The brigade must already be out of its former force, which TakeBestOfLandForce sees to.
void RMAIGoalDefend::SendToGarrison(RMBrigade& brigade)
{
    RMEntityFaction* own = GetFaction();
    const TaskForceLink force = own->MakeTaskForce(L"", std::list<RMBrigade*>{&brigade}, brigade.GetWorldPosition());
    auto* offense = new RMAIGoalOffense(own, GetSelf(), force, RMEntityCommandType::CommandEnter, target);
    offense->SetReinforcement(true);
    offense->SetDontInterrupt(true);
}

// Fills the need in steps: ships found or built at the target, then nearby task forces made up of
// ships alone, then spare ships in nearby cities and buildings. Each later source is used only
// while ships are still wanted.
void RMAIGoalDefend::RequestShips()
{
    const float day = GetCurrentDay();
    const float* constants = GetConstants();
    // Without constants the limit is zero, which leaves nothing to request further down.
    const int32_t most = constants != nullptr ? static_cast<int32_t>(std::lround(constants[ConstMaxShips])) : 0;
    const int32_t wanted = static_cast<int32_t>(enemies[ForceWater].size()) + 1;
    const RMFactionTaskForce* water = taskForce[ForceWater].Get();
    const int32_t ships = water != nullptr ? static_cast<int32_t>(water->CountBrigades(RMFactionTaskForce::SideWater)) : 0;
    int32_t pending = 0;
    for (const TaskForceLink& coming : GetReinforcements())
        if (const RMFactionTaskForce* live = coming.Get())
            pending += static_cast<int32_t>(live->CountBrigades(RMFactionTaskForce::SideWater));
    // The aim is one ship more than the enemy has. Against 3 enemies with 1 ship present, 1 on its
    // way and a limit of 5, this is min(4 - 1 - 1, 5 - 1) = 2.
    int32_t wanting = std::min(wanted - ships - pending, most - ships);
    // Day and enemy count are recorded before the early return, so they are updated even when no
    // ship is wanted.
    lastWaterRequestDay = day;
    waterValueAtRequest = static_cast<float>(enemies[ForceWater].size());
    if (wanting <= 0)
        return;

    if (RMCmdObject* base = target.Get())
    {
        std::list<BrigadeLink> taken;
        while (wanting >= 1)
        {
            // The ships found so far go into each search, and the first search that finds nothing
            // ends this step.
            const BrigadeLink ship = FindOrBuildTransport(*base, true, taken);
            if (ship.Get() == nullptr)
                break;
            taken.push_back(ship);
            --wanting;
        }
        if (!taken.empty())
            AddReinforcement(taken);
    }

    const RMAIPointOfInterest* point = targetPOI.Get();
    if (point == nullptr || wanting <= 0)
        return;
    std::vector<std::list<BrigadeLink>> candidates;
    for (const RMFactionTaskForce* other : GetFaction()->GetTaskForces())
    {
        // Mixed forces are passed over, since taking their ships would split them from their land
        // brigades. The reach is 50 in plain distance.
        if (other->CountBrigades(RMFactionTaskForce::SideWater) == 0 ||
            other->CountBrigades(RMFactionTaskForce::SideLand) != 0 ||
            VX5Vector::DistanceSquared(other->GetPosition(RMFactionTaskForce::SideWater), point->GetPos()) > ShipReachSquared)
            continue;
        const RMAIGoal* owner = other->GetGoal().Get();
        // Forces serving a defence or a combat goal keep their ships; a force without a goal may
        // be used.
        if (owner != nullptr && (owner->IsOrDescendsFromType(GoalDefend) || owner->GetGoalType() == GoalCombat))
            continue;
        std::list<BrigadeLink> brigades;
        for (const auto& link : other->GetBrigades(RMFactionTaskForce::SideWater))
            if (link.Get() != nullptr)
                brigades.push_back(link);
        candidates.push_back(std::move(brigades));
    }
    const auto offerHolding = [&](const RMCmdObject& holding)
    {
        if (VX5Vector::DistanceSquared(holding.GetWorldPosition(), point->GetPos()) > ShipReachSquared)
            return;
        // The limit applies to each holding separately, so several holdings together may offer
        // more than is wanted. The last loop stops once the need is met.
        std::list<BrigadeLink> ships = SpareShips(holding, wanting);
        if (!ships.empty())
            candidates.push_back(std::move(ships));
    };
    for (const auto& city : GetFaction()->GetCities())
        if (city.Get() != nullptr)
            offerHolding(*city.Get());
    for (const auto& building : GetFaction()->GetBuildings())
        if (building.Get() != nullptr)
            offerHolding(*building.Get());
    // Every candidate weighs the same for this goal, so they keep the order they were found in.
    for (const auto& brigades : candidates)
    {
        if (wanting < 1)
            break;
        // A group is taken whole, so the count can fall below zero: with 2 wanted, a group of 3
        // leaves -1 and ends the loop.
        AddReinforcement(brigades);
        wanting -= static_cast<int32_t>(brigades.size());
    }
}
