// RMEntityFaction: the daily budget, the recruit pools, the checks for raising brigades and the food cap.
#include "game/factions/RMEntityFaction.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMEntityOutpost.h"
#include "game/settlements/RMEntityShrine.h"
#include "game/settlements/RMEntityVilla.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace
{
// The threat class of phalangites, and the campaign phase from which they may be raised.
constexpr int32_t PhalangiteThreatClass = RMBrigadeType::ThreatPhalangite;
// CheckCityForBrigades compares phases by their numeric value, so phalangites are refused in each
// phase numbered below this one; renumbering the enum would move that limit.
constexpr auto PhalangitePhase = RMGame::GamePhase::FirstLeader;
// A walled city uses this many of its recruits for its walls.
constexpr uint32_t WallRecruits = 2;
// The food a unit of recruit capacity eats per day, in multiples of the rule rate.
constexpr float FoodPerRecruitPoint = 10.0f;
// The share of a year's need that the cap keeps at the harvest.
constexpr float CapAtHarvest = 0.25f;
// The year length when the game has none.
constexpr float DefaultDaysInYear = 360.0f;

// The command error codes of the build checks.
constexpr uint32_t BuildAllowed = 0;
constexpr uint32_t ErrorInsufficientGold = 9;
constexpr uint32_t ErrorInsufficientHomeRecruits = 10;
constexpr uint32_t ErrorInsufficientForeignRecruits = 11;
constexpr uint32_t ErrorOnlyCoastal = 12;
constexpr uint32_t ErrorNoPhalangites = 13;
constexpr uint32_t ErrorNoCatapults = 14;
constexpr uint32_t ErrorNoTriremes = 15;

// floor(x + 0.5) as a whole number: the rules' rounding of a daily rate.
int32_t RoundRate(double value)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    const double rounded = std::floor(value + 0.5);
    // The range test is negated so that a NaN, for which both comparisons are false, raises as
    // well; converting such a value to int32_t would be undefined.
    if (!(rounded >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        VX5_THROW(VX5Exception, VX5FormatString("Rounding error: %g does not fit 32 bits.", value));
    return static_cast<int32_t>(rounded);
}

// The rule constant of that key (0.0 for a key the table does not have).
float Rule(std::string_view name)
{
    const int32_t index = RMRuleConstantIndex(name);
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}

// Rounds the rate itself, so totals follow the rounded figure: at a rule value of 1.5, three
// walled cities cost 3 * 2 = 6, not 4.5.
int32_t RoundedRule(std::string_view name)
{
    return RoundRate(Rule(name));
}

// The food stock of a holding.
float& FoodOf(RMCmdObject& holding)
{
    // Returned by reference because CapFoodStocks both reads the stock and reduces it through this
    // call.
    return holding.cargo[RMCmdObject::CargoSupplies].amount;
}

// The route's income when it is live and starts at the holding; 0 otherwise.
int32_t IncomeStartingAt(const RMTradeRoute* route, const RMCmdObject& holding)
{
    if (route == nullptr)
        return 0;
    const RMCmdObject* start = route->GetStartHolding();
    // Holdings are matched by object id. Only the start of a route earns its income, so the
    // holding at the other end can list the same route and gets 0 for it.
    return start != nullptr && start->GetID() == holding.GetID() ? route->GetIncome() : 0;
}

// The budget's running sums, assigned to the faction only when the whole count succeeded.
struct Budget
{
    // The sums are 64 bits wide so that a large count cannot wrap on the way; ToGold checks the
    // range once at the end.
    int64_t income = 0;
    int64_t expenses = 0;
};

int32_t ToGold(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        VX5_THROW(VX5Exception, "Faction budget exceeds 32 bits.");
    return static_cast<int32_t>(value);
}
} // namespace

RMGame* RMEntityFaction::GetGame() const
{
    RMApp* application = GetApp();
    return application != nullptr ? application->GetGame() : nullptr;
}

// The order of the steps matters: holdings and brigades are summed first, because alliances are
// paid only from what is left over. Breaking alliances changes the records of both factions, so it
// waits until the sums are done.
void RMEntityFaction::UpdateIncome()
{
    RMGame* game = GetGame();
    // Set before anything can raise, so that after a failed count ThinkBooks waits a full interval
    // instead of trying again on the next frame.
    m_lastIncomeDay = GetCurrentDay();
    Budget budget;
    budget.income = m_baseIncome;
    const int32_t self = static_cast<int32_t>(m_factionIndex);

    const int32_t wallCost = RoundedRule("constwall1cost");
    const double cityRate = Rule("constincomepercitypopperday");
    for (const CityLink& link : m_cities)
    {
        if (!link.IsValid())
            continue;
        const RMCity& city = *link.Get();
        if (city.GetControllingFaction() != self)
            VX5_THROW(VX5Exception, VX5FormatString("Faction's city is not under faction's control. (%d, %s)",
                                                    static_cast<int32_t>(city.GetID()), GetTypeName().c_str()));
        // Walls below 1 halve the rate before it is rounded. At a rate of 3, a city of 10 with low
        // walls earns RoundRate(1.5) * 10 = 20, and with walls at 1 or more it earns 30.
        const double share = city.GetWalls() >= 1.0f ? 1.0 : 0.5;
        budget.income += static_cast<int64_t>(RoundRate(share * cityRate)) * city.GetPopulation();
        for (const uint32_t nodeId : city.GetConnections())
        {
            const RMTradeNode* node = game != nullptr ? game->FindTradeNode(nodeId) : nullptr;
            const RMTradeRoute* route = node != nullptr ? node->GetRoute() : nullptr;
            if (route == nullptr)
                continue;
            // A node without a route is normal and was skipped above, but a route without a start
            // holding ends the whole count.
            if (route->GetStartHolding() == nullptr)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Invalid start object found on trade route (%d) on city %d",
                                          static_cast<int32_t>(route->GetID()), static_cast<int32_t>(city.GetID())));
            budget.income += IncomeStartingAt(route, city);
        }
        // The routes of the city's own trade-node buildings (its market square and quay).
        for (const auto& cluster : city.clusterBuildings)
            if (const RMEntityBuilding* node = cluster.Get())
                budget.income += IncomeStartingAt(node->tradeRouteLink.Get(), city);
        // Wall cost is due from any wall value above 0, while the full income rate needs 1; a city
        // with walls at 0.5 pays the whole wall cost on half the rate.
        if (city.GetWalls() > 0.0f)
            budget.expenses += wallCost;
    }

    // The fort's, villa's, mine's, shrine's and outpost's daily amounts are each the kind's own
    // rule, which its status line shows too.
    for (const BuildingLink& link : m_buildings)
    {
        if (!link.IsValid())
            continue;
        const RMEntityBuilding& building = *link.Get();
        if (building.GetControllingFaction() != self)
            VX5_THROW(VX5Exception, VX5FormatString("Faction's building is not under faction's control. (%d, %s)",
                                                    static_cast<int32_t>(building.GetID()), GetTypeName().c_str()));
        // The chain takes the first kind that matches, and a building that matches none adds
        // neither income nor cost. Farms, villas and mines earn through their own route; forts go
        // through their trade nodes instead.
        const RMTradeRoute* ownRoute = building.tradeRouteLink.Get();
        if (building.IsKindOf(RMWorldObject::KindFarm))
            budget.income += IncomeStartingAt(ownRoute, building);
        else if (const auto* villa = dynamic_cast<const RMEntityVilla*>(&building))
            budget.income += IncomeStartingAt(ownRoute, building) + villa->GetDailyIncome();
        else if (const auto* mine = dynamic_cast<const RMEntityMine*>(&building))
            budget.income += IncomeStartingAt(ownRoute, building) + mine->GetDailyIncome();
        else if (const auto* fort = dynamic_cast<const RMEntityFort*>(&building))
        {
            for (const uint32_t nodeId : fort->tradeNodeIds)
            {
                // A node id of 0 stands for no node and is not looked up; a missing node or route
                // then counts as 0 in IncomeStartingAt.
                const RMTradeNode* node = game != nullptr && nodeId != 0 ? game->FindTradeNode(nodeId) : nullptr;
                budget.income += IncomeStartingAt(node != nullptr ? node->GetRoute() : nullptr, building);
            }
            budget.expenses += fort->GetDailyCost();
        }
        else if (const auto* shrine = dynamic_cast<const RMEntityShrine*>(&building))
            budget.expenses += shrine->GetDailyCost();
        else if (const auto* outpost = dynamic_cast<const RMEntityOutpost*>(&building))
            budget.expenses += outpost->GetDailyCost();
    }

    // Unlike a city or building, a brigade that the faction does not control raises nothing here;
    // CalcBrigadeUpkeep answers 0 for it.
    for (const BrigadeEntry& entry : m_brigades)
        if (const RMBrigade* brigade = entry.brigade.Get())
            budget.expenses += CalcBrigadeUpkeep(*brigade);

    // A record that a saved game brought along for a faction that no longer exists is dropped
    // here, so that the alliance step below only ever breaks alliances with real partners.
    DropAlliancesWithoutPartner();
    // Collected first and broken after the loop, because BreakAlliance erases from m_alliances and
    // would invalidate the iterator of the walk.
    std::vector<uint32_t> unpaid;
    for (const auto& [partner, alliance] : m_alliances)
    {
        if (alliance.cost <= 0)
            continue;
        // The surplus must be greater than the cost, not equal to it, and lower partner indexes
        // are served first. With a surplus of 100 and costs of 60, 40 and 30 in that order, the
        // first is paid and leaves 40, the second is broken since 40 is not below 40, and the
        // third is still paid.
        if (alliance.cost < budget.income - budget.expenses)
            budget.expenses += alliance.cost;
        else
            unpaid.push_back(partner);
    }
    for (const uint32_t partner : unpaid)
        BreakAlliance(partner);

    const int32_t income = ToGold(budget.income);
    const int32_t expenses = ToGold(budget.expenses);
    // The fraction is four times the shortfall relative to income, so it reaches 1 when expenses
    // are 25 percent over. Income 100 and expenses 110 give 0.4; 125 or more gives 1. Income of 0
    // or less is handled apart, which also avoids dividing by zero.
    float unpaidFraction = 0.0f;
    if (income < expenses)
        unpaidFraction = income <= 0 ? 1.0f
                                     : std::min(1.0f, 4.0f * static_cast<float>(expenses - income) /
                                                          static_cast<float>(income));
    if (game != nullptr && game->GetGameScene() != nullptr && game->GetPlayerFaction() == m_factionIndex &&
        expenses > income)
        game->GetTips().ShowTip(RMTipManager::FindTip("outofgold"));
    m_dailyIncome = income;
    m_dailyExpenses = expenses;
    m_unpaidFraction = unpaidFraction;
}

int32_t RMEntityFaction::CalcBrigadeUpkeep(const RMBrigade& brigade) const
{
    if (brigade.GetControllingFaction() != static_cast<int32_t>(m_factionIndex) || brigade.IsRoutingOrSurrendered())
        return 0;
    const int32_t upkeep = RoundRate(brigade.GetType()->GetConstant(RMBrigadeType::ConstCostPerDay));
    const bool heldCaptive = brigade.captorFaction != RMCmdObject::NoFaction;
    // Doubling comes after rounding: a rate of 2.5 becomes 3 and then 6, not 5.
    return heldCaptive && brigade.CanFight() ? 2 * upkeep : upkeep;
}

void RMEntityFaction::RecountRecruits()
{
    uint64_t homeCapacity = 0;
    uint64_t homeUsed = 0;
    uint64_t foreignCapacity = 0;
    uint64_t foreignUsed = 0;
    const int32_t self = static_cast<int32_t>(m_factionIndex);
    for (const CityLink& link : m_cities)
    {
        if (!link.IsValid())
            continue;
        // The list holds cities this faction controls, while the faction field names the owner, so
        // a city held for another owner fills the foreign pool. An own walled city of 8 and a
        // captured unwalled one of 5 give home capacity 8 with 2 used, and foreign capacity 5 with
        // none used.
        const bool home = link->faction == self;
        // An emptied city (population 0 or less) adds nothing to the capacity.
        const uint64_t population = static_cast<uint64_t>(std::max(link->GetPopulation(), 0));
        const uint64_t walls = link->GetWalls() > 0.0f ? WallRecruits : 0;
        (home ? homeCapacity : foreignCapacity) += population;
        (home ? homeUsed : foreignUsed) += walls;
    }
    for (const BrigadeEntry& entry : m_brigades)
    {
        const RMBrigade* brigade = entry.brigade.Get();
        if (brigade == nullptr)
            continue;
        // A negative cost is raised to 0 first, since converting it to an unsigned type would give
        // a huge number.
        const uint64_t cost = static_cast<uint64_t>(std::max(brigade->GetType()->unitpointcost, 0));
        (brigade->faction == self ? homeUsed : foreignUsed) += cost;
    }
    // Sums beyond 32 bits stay at the largest value instead of wrapping to a small one.
    const auto clamp = [](uint64_t value)
    { return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max())); };
    m_homeRecruitCapacity = clamp(homeCapacity);
    m_homeRecruitsUsed = clamp(homeUsed);
    m_foreignRecruitCapacity = clamp(foreignCapacity);
    m_foreignRecruitsUsed = clamp(foreignUsed);
}

// The first failing check decides the code, in the order coast, triremes, catapults, phalangites,
// recruits, gold. Recruits and gold are judged by the figures of the last RecountRecruits and
// UpdateIncome, so a brigade added since then does not count until they run again.
uint32_t RMEntityFaction::CheckCityForBrigades(const RMBrigadeType& type, const RMCity& city) const
{
    const int32_t self = static_cast<int32_t>(m_factionIndex);
    if (city.GetControllingFaction() != self)
        VX5_THROW(VX5Exception, VX5FormatString("Faction (%s) must control city (%s) to build brigades there.",
                                                GetTypeName().c_str(), VX5ToNarrow(city.GetName()).c_str()));
    const RMGame* game = GetGame();
    // A type with buildcaptorfaction set counts as home in a captured city too: it draws on the
    // home pool and is checked at single upkeep.
    const bool home = city.faction == self || type.buildcaptorfaction;
    if (type.waterunit)
    {
        if (!city.IsCoastal())
            return ErrorOnlyCoastal;
        // Without a game the trireme, catapult and phalangite checks all refuse.
        if (game == nullptr || !game->CanBuildTriremes())
            return ErrorNoTriremes;
    }
    if (type.GetSubclass() == RMBrigadeType::SubclassCatapult && (game == nullptr || !game->CanBuildCatapults()))
        return ErrorNoCatapults;
    if (type.GetThreatClass() == PhalangiteThreatClass &&
        (game == nullptr || static_cast<uint32_t>(game->GetGamePhase()) < static_cast<uint32_t>(PhalangitePhase)))
        return ErrorNoPhalangites;
    if (type.unitpointcost > 0)
    {
        const uint64_t points = static_cast<uint64_t>(type.unitpointcost);
        // Written as a 64-bit sum because used recruits may exceed the capacity, where an unsigned
        // subtraction would wrap. Filling the pool exactly is allowed: capacity 8, used 6 and cost
        // 2 passes.
        if (home && m_homeRecruitCapacity < m_homeRecruitsUsed + points)
            return ErrorInsufficientHomeRecruits;
        if (!home && m_foreignRecruitCapacity < m_foreignRecruitsUsed + points)
            return ErrorInsufficientForeignRecruits;
    }
    int64_t upkeep = RoundRate(type.GetConstant(RMBrigadeType::ConstCostPerDay));
    if (!home)
        upkeep *= 2;
    // A surplus equal to the upkeep is enough here, unlike in the alliance step. A faction already
    // in deficit is refused even for a type without upkeep.
    return static_cast<int64_t>(m_dailyIncome) - m_dailyExpenses >= upkeep ? BuildAllowed : ErrorInsufficientGold;
}

void RMEntityFaction::CapFoodStocks()
{
    const RMGame* game = GetGame();
    const float day = GetCurrentDay();
    m_lastFoodCapDay = day;
    std::vector<RMCmdObject*> holdings;
    for (const CityLink& link : m_cities)
        if (RMCity* city = link.Get())
            holdings.push_back(city);
    for (const BuildingLink& link : m_buildings)
        if (RMEntityBuilding* building = link.Get())
            holdings.push_back(building);
    float total = 0.0f;
    for (RMCmdObject* holding : holdings)
        total += FoodOf(*holding);
    // This is the sum before any cut below, and it is kept for the factions that return early as
    // well.
    m_foodTotal = total;
    if (m_factionIndex == 0 || (game != nullptr && game->GetPlayerFaction() == m_factionIndex))
        return;

    const float daysInYear = game != nullptr ? game->GetGameTime().GetDaysInYear() : DefaultDaysInYear;
    const float points = static_cast<float>(m_homeRecruitCapacity) + static_cast<float>(m_foreignRecruitCapacity);
    // A year's food for the whole recruit capacity, used or not, as of the last recount. For
    // example, 20 points at a rule rate of 0.1 over 360 days need 20 * 10 * 0.1 * 360 = 7200.
    const float yearNeed = points * FoodPerRecruitPoint * Rule("constunitsupplyconsumption") * daysInYear;
    // The share of the year's need allowed right after a harvest: 1.5 when the reduction rule is
    // 0, and 1.0 when it is 1.
    const float peak = 1.0f / (1.0f + Rule("constcitysupplyreduction")) + 0.5f;
    const float dayOfYear = std::fmod(day, daysInYear);
    // Once this year's harvest has passed, the count runs to next year's. With a harvest on day
    // 270 of 360, day 100 gives 170 and day 300 gives 330.
    const float untilHarvest =
        g_harvestDate >= dayOfYear ? g_harvestDate - dayOfYear : g_harvestDate + daysInYear - dayOfYear;
    // The cap falls in a straight line towards the harvest. With a need of 7200 and a peak of 1.5,
    // it is 7200 * 0.875 = 6300 at 180 days before the harvest and 1800 on the day itself.
    const float cap = yearNeed * (CapAtHarvest + (peak - CapAtHarvest) * untilHarvest / daysInYear);
    // Also returns when a figure is NaN, leaving the stocks alone. With a cap of 0 or more, going
    // on means that total is above 0, which the division below needs.
    if (!(total > cap))
        return;
    const float excess = total - cap;
    for (RMCmdObject* holding : holdings)
    {
        float& stock = FoodOf(*holding);
        // Each holding loses the same share: with a total of 1000 and a cap of 800, a stock of 300
        // gives up 60. The minimum keeps float rounding from taking more than the stock holds.
        stock -= std::min(stock, std::max(0.0f, stock / total * excess));
    }
}
