// Tests of the faction's books: the daily budget, brigade upkeep, the recruit pools, the checks for raising brigades, the food cap and the think's timings.
#include "game/factions/RMEntityFaction.h"

#include "RMFactionBooksFixture.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

namespace
{
// It adds nothing to the fixture; it gives these tests a suite name of their own, which TEST_F
// takes from the class.
class RMEntityFactionBudgetTest : public RMFactionBooksFixture
{
};
} // namespace

TEST_F(RMEntityFactionBudgetTest, ShouldCountOnlyTheBaseIncomeWithoutHoldings)
{
    RMEntityFaction& wardens = Wardens();
    wardens.AddBaseIncome(35);
    // The budget stamps the current day as its last run, and the think measures its interval from
    // that stamp.
    SetDay(12.5f);
    wardens.UpdateIncome();
    EXPECT_EQ(35, wardens.GetDailyIncome());
    EXPECT_EQ(0, wardens.GetDailyExpenses());
    EXPECT_EQ(0.0f, wardens.GetUnpaidFraction());
    EXPECT_EQ(12.5f, wardens.GetLastIncomeDay());
}

TEST_F(RMEntityFactionBudgetTest, ShouldGiveTheUnpaidShareOfTheExpenses)
{
    struct Case
    {
        int32_t income;
        float upkeep;
        // The expected share, from 0 to 1. The rows fit four times the shortfall over the income:
        // 10 / 100 x 4 = 0.4, and 25 / 100 x 4 = 1.
        float unpaid;
    };
    // No income: everything unpaid; 10 short of 100 is 0.4; 25 short is capped at 1.
    const std::vector<Case> cases = {{0, 10.0f, 1.0f}, {100, 110.0f, 0.4f}, {100, 125.0f, 1.0f}, {100, 100.0f, 0.0f}};
    uint32_t id = 0x100;
    for (const Case& test : cases)
    {
        RMEntityFaction& wardens = Wardens();
        // AddBaseIncome adds to the present value, and the faction is the same one in each case,
        // so the difference is passed to arrive at the income of the case.
        wardens.AddBaseIncome(test.income - wardens.GetBaseIncome());
        // The loop runs over a copy because RemoveBrigade changes the faction's own list.
        for (const RMEntityFaction::BrigadeEntry& entry : std::vector(wardens.GetBrigades().begin(), wardens.GetBrigades().end()))
            wardens.RemoveBrigade(entry.id);
        BrigadeOf(wardens, ++id, test.upkeep);
        wardens.UpdateIncome();
        EXPECT_EQ(test.income, wardens.GetDailyIncome()) << test.income << " " << test.upkeep;
        EXPECT_EQ(static_cast<int32_t>(test.upkeep), wardens.GetDailyExpenses()) << test.upkeep;
        EXPECT_FLOAT_EQ(test.unpaid, wardens.GetUnpaidFraction()) << test.income << " " << test.upkeep;
    }
}

TEST_F(RMEntityFactionBudgetTest, ShouldPayCitiesByPopulationAtTheRoundedRateAndChargeOneWallCost)
{
    // Both rules are fractions so that the rounding shows: 30 people at an unrounded 0.7 would pay
    // 21, not 30.
    SetRule("constincomepercitypopperday", 0.7f);
    SetRule("constwall1cost", 4.5f);
    struct Case
    {
        // The two effects of walls start at different levels: at 0.5 the wall cost is already due,
        // while the higher rate needs a full level 1.
        float walls;
        int32_t income;
        int32_t expenses;
    };
    // Without walls the rate is round(0.35) = 0 a head; from wall level 1, round(0.7) = 1 a head.
    // Any wall level above 0 costs round(4.5) = 5 once.
    const std::vector<Case> cases = {{0.0f, 0, 0}, {0.5f, 0, 5}, {1.0f, 30, 5}, {2.0f, 30, 5}};
    uint32_t id = 0x200;
    for (const Case& test : cases)
    {
        RMEntityFaction& wardens = Wardens();
        // The city of the case before must go first, or its people and walls would be counted
        // again. The list is copied because RemoveCity changes it.
        for (const auto& city : std::vector(wardens.GetCities().begin(), wardens.GetCities().end()))
            wardens.RemoveCity(city->GetID());
        CityOf(wardens, ++id, 30, test.walls);
        wardens.UpdateIncome();
        EXPECT_EQ(test.income, wardens.GetDailyIncome()) << test.walls;
        EXPECT_EQ(test.expenses, wardens.GetDailyExpenses()) << test.walls;
    }
}

TEST_F(RMEntityFactionBudgetTest, ShouldPayARouteBetweenTwoOwnHoldingsOnceAtItsStart)
{
    SetRule("consttraderouteincomeperday", 6.0f);
    RMEntityFaction& wardens = Wardens();
    // A population of 0 keeps the city from paying anything itself, so the income is the route's
    // alone.
    RMCity& city = CityOf(wardens, 0x301, 0);
    NodeOf(city, 0x401);
    RMEntityFarm& farm = BuildingOf<RMEntityFarm>(wardens, 0x302);
    // A city is joined to a route through its trade node's id, a farm directly by its own id.
    Route(0x401, farm.GetID());
    wardens.UpdateIncome();
    EXPECT_EQ(6, wardens.GetDailyIncome());
    // Turned round, the farm earns it.
    RMEntityFarm& other = BuildingOf<RMEntityFarm>(wardens, 0x303);
    RMCity& town = CityOf(wardens, 0x304, 0);
    NodeOf(town, 0x402);
    Route(other.GetID(), 0x402);
    wardens.UpdateIncome();
    // The first route still pays its 6 and the second adds 6. Paying at both ends would give 24.
    EXPECT_EQ(12, wardens.GetDailyIncome());
}

TEST_F(RMEntityFactionBudgetTest, ShouldFailForARouteOfTheCityWhoseStartIsGone)
{
    RMEntityFaction& wardens = Wardens();
    wardens.AddBaseIncome(20);
    // A good budget of income 20 and expenses 0 is stored first, so that there is something to
    // compare after the failure.
    wardens.UpdateIncome();
    RMCity& city = CityOf(wardens, 0x311, 0);
    NodeOf(city, 0x411);
    RMEntityFarm& farm = BuildingOf<RMEntityFarm>(wardens, 0x312);
    RMTradeRoute& route = Route(farm.GetID(), 0x411);
    // The route keeps the farm's id as its start, but the id no longer leads to an object. The
    // city meets the route at its end and cannot tell who should earn it.
    TakeOutOfGame(farm);
    SetDay(3.0f);
    // The upkeep of 50 would show in the daily expenses if the failed run stored even part of its
    // sums.
    BrigadeOf(wardens, 0x313, 50.0f);
    // Both ids are printed in decimal, so city 0x311 appears as 785.
    EXPECT_EQ(VX5ToWide(VX5FormatString("Invalid start object found on trade route (%d) on city %d",
                                        static_cast<int32_t>(route.GetID()), 0x311)),
              ThrownMessage([&] { wardens.UpdateIncome(); }));
    // The last good budget stays; the day of the attempt is kept.
    EXPECT_EQ(20, wardens.GetDailyIncome());
    EXPECT_EQ(0, wardens.GetDailyExpenses());
    // The day is stamped before the sums are made, so a budget that throws still counts as run on
    // day 3.
    EXPECT_EQ(3.0f, wardens.GetLastIncomeDay());
}

TEST_F(RMEntityFactionBudgetTest, ShouldRefuseHoldingsThatAnotherFactionControls)
{
    RMEntityFaction& wardens = Wardens();
    RMCity& city = CityOf(wardens, 0x321, 10);
    // The city stays in the wardens' list while another faction holds it; the budget treats this
    // mismatch as an error and does not skip the city. The message gives 0x321 as 801.
    city.captorFaction = 1;
    EXPECT_EQ(L"Faction's city is not under faction's control. (801, Wardens)",
              ThrownMessage([&] { wardens.UpdateIncome(); }));
    // The city has to be put right again, or its error would come first and the shrine's would not
    // be seen.
    city.captorFaction = RMCmdObject::NoFaction;
    RMEntityShrine& shrine = BuildingOf<RMEntityShrine>(wardens, 0x322);
    // For the building the mismatch comes from the owner and not from a captor.
    shrine.faction = 1;
    EXPECT_EQ(L"Faction's building is not under faction's control. (802, Wardens)",
              ThrownMessage([&] { wardens.UpdateIncome(); }));
}

TEST_F(RMEntityFactionBudgetTest, ShouldPayTheBuildingsByKindStageAndRoute)
{
    // The amounts differ from each other, so that a wrong sum points to the rule it came from.
    SetRule("consttraderouteincomeperday", 3.0f);
    SetRule("constvillaincomeperday", 7.0f);
    SetRule("constmineincomeperday", 2.0f);
    SetRule("constfortcostperday", 4.0f);
    SetRule("constshrineincomeperday", 9.0f);
    SetRule("constoutpostcostperday", 5.0f);
    SetRule("consttraderouteblockdays", 2.0f);
    SetDay(50.0f);
    struct Case
    {
        const char* name;
        int32_t income;
        int32_t expenses;
    };
    RMEntityFaction& wardens = Wardens();
    // The mine's workers belong to the raiders, so they are not among the wardens' own brigades in
    // the budget.
    RMEntityFaction& raiders = Faction(1);
    // Each holding is measured alone: the others are taken out of the list.
    const auto measure = [&](RMEntityBuilding& building)
    {
        // The list is copied since RemoveBuilding changes it, and a link is tested before it is
        // followed.
        for (const auto& link : std::vector(wardens.GetBuildings().begin(), wardens.GetBuildings().end()))
            if (link.IsValid() && link->GetID() != building.GetID())
                wardens.RemoveBuilding(link->GetID());
        // This brings back a building that an earlier measurement removed. The villa is still in
        // the list when it is first measured, and adding it again does not count it twice.
        wardens.AddObject(Link(building));
        wardens.UpdateIncome();
        return std::pair(wardens.GetDailyIncome(), wardens.GetDailyExpenses());
    };
    // A villa at stage 1 with its route starting there: route and villa income.
    RMEntityVilla& villa = BuildingOf<RMEntityVilla>(wardens, 0x331);
    RMEntityFarm& villaEnd = BuildingOf<RMEntityFarm>(wardens, 0x332);
    Route(villa.GetID(), villaEnd.GetID());
    EXPECT_EQ(std::pair(10, 0), measure(villa));
    // Below stage 1 the villa's own 7 is lost, but the route's 3 does not depend on the stage.
    villa.SetStage(0.5f);
    EXPECT_EQ(std::pair(3, 0), measure(villa));
    // A mine at stage 2 with 50 workers (and a general that does not count) pays for 40.
    RMEntityMine& mine = BuildingOf<RMEntityMine>(wardens, 0x333, 2.0f);
    RMEntityFarm& mineEnd = BuildingOf<RMEntityFarm>(wardens, 0x334);
    // The start is the farm and the end is the mine. The mine earns nothing from this route, yet
    // needs it open to be paid for its workers.
    RMTradeRoute& mineRoute = Route(mineEnd.GetID(), mine.GetID());
    RMSelfTypedBrigade& miners = BrigadeOf(raiders, 0x335, 0.0f);
    miners.SetUnitCount(50);
    RMSelfTypedBrigade& general = BrigadeOf(raiders, 0x336, 0.0f);
    general.OwnType().subclass = RMBrigadeType::SubclassGeneral;
    general.SetUnitCount(1);
    mine.contents.push_back(Link(miners));
    mine.contents.push_back(Link(general));
    // 40 paid workers at 2 each make 80; the other 10 of the 50 and the general add nothing.
    EXPECT_EQ(std::pair(80, 0), measure(mine));
    // Interrupted: no mining; the route starts at the farm, so the mine passes nothing on.
    mineRoute.lastinterupt = 49.0f;
    EXPECT_EQ(std::pair(0, 0), measure(mine));
    // The farm still gets nothing from an interrupted route, and its own route when open.
    EXPECT_EQ(std::pair(0, 0), measure(mineEnd));
    // An interruption 1050 days ago is long over, so the route is open again.
    mineRoute.lastinterupt = -1000.0f;
    EXPECT_EQ(std::pair(3, 0), measure(mineEnd));
    // A shrine costs its constant even at stage 0; an outpost and a fort only above stage 0.
    RMEntityShrine& shrine = BuildingOf<RMEntityShrine>(wardens, 0x337, 0.0f);
    EXPECT_EQ(std::pair(0, 9), measure(shrine));
    RMEntityOutpost& outpost = BuildingOf<RMEntityOutpost>(wardens, 0x338, 0.0f);
    EXPECT_EQ(std::pair(0, 0), measure(outpost));
    // Any stage above 0 brings the whole cost of 5; it is not scaled by the stage.
    outpost.SetStage(0.2f);
    EXPECT_EQ(std::pair(0, 5), measure(outpost));
    RMEntityFort& fort = BuildingOf<RMEntityFort>(wardens, 0x339, 1.0f);
    EXPECT_EQ(std::pair(0, 4), measure(fort));
}

TEST_F(RMEntityFactionBudgetTest, ShouldPayAFortTheRoutesOfItsSlotsThatStartThere)
{
    SetRule("consttraderouteincomeperday", 3.0f);
    RMEntityFaction& wardens = Wardens();
    // Stage 0 keeps the fort free of its daily cost, so only routes count in this budget.
    RMEntityFort& fort = BuildingOf<RMEntityFort>(wardens, 0x341, 0.0f);
    // The fort stores just the ids of its nodes, so this vector owns them and must live until the
    // budget has run.
    std::vector<std::unique_ptr<RMTradeNode>> nodes;
    for (const uint32_t id : {0x441u, 0x442u})
    {
        nodes.push_back(std::make_unique<RMTradeNode>(App(), false, VX5Vector(), &fort));
        // The node takes its fixed id before it registers, so that the fort's slots and the routes
        // below can name it by that number.
        nodes.back()->CheckIDConflict(id);
        nodes.back()->Register();
    }
    fort.tradeNodeIds = {0x441, 0x442};
    RMEntityFarm& first = BuildingOf<RMEntityFarm>(wardens, 0x342);
    RMEntityFarm& second = BuildingOf<RMEntityFarm>(wardens, 0x343);
    Route(0x441, first.GetID());
    // This route ends at the fort's second slot. If the fort were paid for it as well, the income
    // would be 9 instead of 6.
    Route(second.GetID(), 0x442);
    wardens.UpdateIncome();
    // The first route is the fort's, the second the farm's.
    EXPECT_EQ(6, wardens.GetDailyIncome());
    EXPECT_EQ(0, wardens.GetDailyExpenses());
}

TEST_F(RMEntityFactionBudgetTest, ShouldChargeAlliancesInPartnerOrderWhileTheSurplusCoversThem)
{
    AddFaction("Allies");
    AddFaction("Friends");
    struct Case
    {
        int32_t income;
        // The cost for partner p stands at p - 1, since partner 0 would be the wardens themselves.
        std::vector<int32_t> costs;
        // With income 100 and costs 60, 40 and 39, the first leaves 40, the second equals that and
        // is broken, and the third is below it and is kept.
        std::vector<uint32_t> kept;
        // The sum of the costs paid: 60 + 39 = 99 in that case. With income 50 the cost of -5
        // keeps its alliance but is not credited, so the expenses stay at 40.
        int32_t expenses;
    };
    // Partners 1, 2 and 3 in that order; a cost equal to the surplus is not paid, and a cheap
    // later alliance may find the surplus used up.
    const std::vector<Case> cases = {
        {100, {30, 40, 20}, {1, 2, 3}, 90},
        {100, {100, 0, 0}, {2, 3}, 0},
        {100, {60, 40, 39}, {1, 3}, 99},
        {50, {40, 20, -5}, {1, 3}, 40},
    };
    for (const Case& test : cases)
    {
        RMEntityFaction& wardens = Wardens();
        wardens.AddBaseIncome(test.income - wardens.GetBaseIncome());
        for (uint32_t partner = 1; partner <= 3; ++partner)
            wardens.SetAlliance(partner, test.costs[partner - 1], 0.0f, partner);
        wardens.UpdateIncome();
        std::vector<uint32_t> kept;
        // The alliances come out in ascending partner order, so the list can be compared with the
        // expected one directly.
        for (const auto& [partner, alliance] : wardens.GetAlliances())
            kept.push_back(partner);
        EXPECT_EQ(test.kept, kept) << test.income;
        EXPECT_EQ(test.expenses, wardens.GetDailyExpenses()) << test.income;
        // A broken alliance is gone on both sides.
        for (uint32_t partner = 1; partner <= 3; ++partner)
            EXPECT_EQ(wardens.GetAlliances().contains(partner), Faction(partner).GetAlliances().contains(0)) << partner;
        // The kept alliances must go before the next case sets its own. Breaking one that the
        // budget already ended does nothing.
        for (uint32_t partner = 1; partner <= 3; ++partner)
            wardens.BreakAlliance(partner);
    }
}

TEST_F(RMEntityFactionBudgetTest, ShouldCostABrigadeItsRoundedRateDoubledForACapturedFighter)
{
    RMEntityFaction& wardens = Wardens();
    struct Case
    {
        const char* name;
        float cost;
        int32_t owner;
        int32_t captor;
        RMBrigade::BrigadeCaptiveState state;
        bool fighter;
        int32_t upkeep;
    };
    // The rounding comes before the doubling: a captured fighter at 7.5 costs 2 x 8 = 16, while
    // doubling first would give 15. Slaves are not doubled, and a brigade held by someone else,
    // routing or surrendered costs nothing.
    const std::vector<Case> cases = {
        {"own", 7.5f, 0, RMCmdObject::NoFaction, RMBrigade::CaptiveNormal, true, 8},
        {"own, rounded down", 7.49f, 0, RMCmdObject::NoFaction, RMBrigade::CaptiveNormal, false, 7},
        {"captured fighter", 7.5f, 1, 0, RMBrigade::CaptiveNormal, true, 16},
        {"captured non-fighter", 7.5f, 1, 0, RMBrigade::CaptiveNormal, false, 8},
        {"captured slave", 7.5f, 1, 0, RMBrigade::CaptiveSlave, true, 8},
        {"held by another", 7.5f, 0, 1, RMBrigade::CaptiveNormal, true, 0},
        {"routing", 7.5f, 0, RMCmdObject::NoFaction, RMBrigade::CaptiveRouting, true, 0},
        {"surrendered", 7.5f, 0, RMCmdObject::NoFaction, RMBrigade::CaptiveSurrendered, true, 0},
    };
    uint32_t id = 0x500;
    for (const Case& test : cases)
    {
        // The cast is valid only as long as the fixture's AddBrigade creates brigades of this
        // class.
        RMSelfTypedBrigade& brigade = static_cast<RMSelfTypedBrigade&>(AddBrigade(++id));
        brigade.OwnType().consts[RMBrigadeType::ConstCostPerDay] = test.cost;
        // What makes a fighter here is melee damage above 0.
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = test.fighter ? 1.0f : 0.0f;
        brigade.faction = test.owner;
        brigade.captorFaction = test.captor;
        brigade.SetCaptiveState(test.state);
        EXPECT_EQ(test.upkeep, wardens.CalcBrigadeUpkeep(brigade)) << test.name;
    }
}

TEST_F(RMEntityFactionBudgetTest, ShouldCountTheRecruitPoolsByOwner)
{
    RMEntityFaction& wardens = Wardens();
    CityOf(wardens, 0x601, 120, 1.0f);
    CityOf(wardens, 0x602, 30);
    RMCity& held = CityOf(wardens, 0x603, 50, 2.0f);
    // The owner is changed after the city has been added, so it stays in the wardens' list as a
    // captured city and goes to the foreign pool.
    held.faction = 1;
    held.captorFaction = 0;
    BrigadeOf(wardens, 0x604, 0.0f, 12);
    RMSelfTypedBrigade& captive = BrigadeOf(wardens, 0x605, 0.0f, 5);
    captive.faction = 1;
    captive.captorFaction = 0;
    wardens.RecountRecruits();
    EXPECT_EQ(150u, wardens.GetHomeRecruitCapacity());
    // The brigade takes 12 and the walled city 0x601 the other 2, which are gone again once that
    // city is removed.
    EXPECT_EQ(14u, wardens.GetHomeRecruitsUsed());
    EXPECT_EQ(50u, wardens.GetForeignRecruitCapacity());
    // The captive brigade takes 5 and the walls of the held city 2.
    EXPECT_EQ(7u, wardens.GetForeignRecruitsUsed());
    // A second count starts from zero.
    wardens.RemoveCity(0x601);
    wardens.RecountRecruits();
    EXPECT_EQ(30u, wardens.GetHomeRecruitCapacity());
    EXPECT_EQ(12u, wardens.GetHomeRecruitsUsed());
}

TEST_F(RMEntityFactionBudgetTest, ShouldCheckABrigadeTypeForTheCityInItsOrder)
{
    RMEntityFaction& wardens = Wardens();
    wardens.AddBaseIncome(20);
    RMCity& city = CityOf(wardens, 0x701, 10);
    city.SetName(L"Harbour");
    // The check reads the stored budget and pools and does not compute them. Both calls must come
    // first; they give a surplus of 20 and 10 free home recruits.
    wardens.UpdateIncome();
    wardens.RecountRecruits();
    RMBrigadeType type(App(), nullptr);
    // The type and the city are captured by reference, so each call sees the changes made just
    // before it.
    const auto check = [&] { return wardens.CheckCityForBrigades(type, city); };
    type.consts[RMBrigadeType::ConstCostPerDay] = 20.0f;
    EXPECT_EQ(0u, check());
    // A cost equal to the surplus of 20 is allowed, unlike for alliances, while 20.5 rounds to 21
    // and is refused with code 9.
    type.consts[RMBrigadeType::ConstCostPerDay] = 20.5f;
    EXPECT_EQ(9u, check());
    // The cost goes back to 0 so that the money check passes and the next refusal comes from the
    // recruits: 11 points against 10 free.
    type.consts[RMBrigadeType::ConstCostPerDay] = 0.0f;
    type.unitpointcost = 11;
    EXPECT_EQ(10u, check());
    type.unitpointcost = 10;
    EXPECT_EQ(0u, check());
    type.threatclass = RMBrigadeType::ThreatPhalangite;
    Game().SetGamePhase(RMGame::GamePhase::Prelude);
    EXPECT_EQ(13u, check());
    Game().SetGamePhase(RMGame::GamePhase::FirstLeader);
    EXPECT_EQ(0u, check());
    // The type keeps what was set before; each new demand is met in turn, so the code returned is
    // always that of the newest one.
    type.subclass = RMBrigadeType::SubclassCatapult;
    EXPECT_EQ(14u, check());
    Game().SetCanBuildCatapults(true);
    EXPECT_EQ(0u, check());
    // The inland city is refused with 12 before the missing triremes are looked at; 15 appears
    // only once the city is coastal.
    type.waterunit = true;
    EXPECT_EQ(12u, check());
    city.SetCoastal(true);
    EXPECT_EQ(15u, check());
    Game().SetCanBuildTriremes(true);
    EXPECT_EQ(0u, check());
    // A held city draws on the foreign pool and doubles the cost, unless the type builds for
    // its captor's faction.
    city.faction = 1;
    city.captorFaction = 0;
    // The pools were counted while the city was still the wardens' own, so the foreign pool is
    // empty and 10 points are too many.
    EXPECT_EQ(11u, check());
    type.unitpointcost = 0;
    // The rate is rounded before it is doubled: 10.4 gives 2 x 10 = 20, which fits the surplus of
    // 20. With 10.5 it is 2 x 11 = 22, which does not.
    type.consts[RMBrigadeType::ConstCostPerDay] = 10.4f;
    EXPECT_EQ(0u, check());
    type.consts[RMBrigadeType::ConstCostPerDay] = 10.5f;
    EXPECT_EQ(9u, check());
    // Without the doubling the cost is 11 and fits the surplus again.
    type.buildcaptorfaction = true;
    EXPECT_EQ(0u, check());
    // With the captor changed to faction 1 the wardens have no control left, which is an exception
    // and not one of the codes.
    city.captorFaction = 1;
    EXPECT_EQ(L"Faction (Wardens) must control city (Harbour) to build brigades there.", ThrownMessage(check));
}

TEST_F(RMEntityFactionBudgetTest, ShouldCapAComputerFactionsFoodBySeason)
{
    SetRule("constunitsupplyconsumption", 0.01f);
    SetRule("constcitysupplyreduction", 1.0f);
    g_harvestDate = 100.0f;
    Game().GetGameTime().SetDaysInYear(360.0f);
    // In this test the name stands for faction 1, not 0. Making the real Wardens the player's
    // faction on the next line leaves this one to the computer.
    RMEntityFaction& wardens = Faction(1);
    Game().SetPlayerFaction("Wardens");
    // 100 points: a year's need of 100 x 10 x 0.01 x 360 = 3600; peak 1 / 2 + 0.5 = 1.
    RMCity& city = CityOf(wardens, 0x801, 100);
    RMEntityFarm& farm = BuildingOf<RMEntityFarm>(wardens, 0x802);
    // The need is worked out from the recruit capacity, so the pools have to be counted before the
    // food is capped.
    wardens.RecountRecruits();
    struct Case
    {
        float day;
        // The cap moves between 900 and 3600, by 2700 / 360 = 7.5 a day. Day 101 gives 3592.5, day
        // 280 is half a year on and gives 2250, and day 99 is taken as 359 days after the harvest
        // before, which gives 907.5.
        float cap;
    };
    // On the harvest day a quarter of the need is kept, the day after nearly all of it, and the
    // cap falls linearly over the year between.
    const std::vector<Case> cases = {
        {100.0f, 900.0f}, {460.0f, 900.0f}, {99.0f, 907.5f}, {101.0f, 3592.5f}, {280.0f, 2250.0f}};
    for (const Case& test : cases)
    {
        // The stocks are filled up again for each case because the cap lowers them in place.
        city.cargo[RMCmdObject::CargoSupplies].amount = 3000.0f;
        farm.cargo[RMCmdObject::CargoSupplies].amount = 1000.0f;
        SetDay(test.day);
        wardens.CapFoodStocks();
        // The total is the amount found before the cut, so it is 4000 whatever the cap.
        EXPECT_EQ(4000.0f, wardens.GetFoodTotal()) << test.day;
        EXPECT_EQ(test.day, wardens.GetLastFoodCapDay());
        const float left = std::min(4000.0f, test.cap);
        // Every store is cut by the same factor, so the city keeps 3000 / 4000 of what is left and
        // the farm the other quarter.
        EXPECT_NEAR(left * 0.75f, city.cargo[RMCmdObject::CargoSupplies].amount, 0.05f) << test.day;
        EXPECT_NEAR(left * 0.25f, farm.cargo[RMCmdObject::CargoSupplies].amount, 0.05f) << test.day;
    }
}

TEST_F(RMEntityFactionBudgetTest, ShouldOnlyCountTheFoodOfThePlayerTheMigrantsAndAnEmptyFaction)
{
    SetRule("constunitsupplyconsumption", 0.01f);
    AddFaction("Allies");
    for (uint32_t index : {0u, 1u, 2u})
    {
        RMEntityFaction& faction = Faction(index);
        RMCity& city = CityOf(faction, 0x901 + index, 10);
        faction.RecountRecruits();
        // Index 2 holds nothing to eat.
        const float stock = index == 2 ? 0.0f : 5000.0f;
        // Ten people need 10 x 10 x 0.01 = 1 a day, so 5000 would be cut if a cap applied. With a
        // stock of 0 the amount must stay 0 and not become the result of a division by the total.
        city.cargo[RMCmdObject::CargoSupplies].amount = stock;
        faction.CapFoodStocks();
        EXPECT_EQ(stock, faction.GetFoodTotal()) << index;
        EXPECT_EQ(stock, city.cargo[RMCmdObject::CargoSupplies].amount) << index;
    }
}

TEST_F(RMEntityFactionBudgetTest, ShouldRunTheBudgetAndFoodOnlyAfterTheirIntervals)
{
    RMEntityFaction& wardens = Faction(1);
    wardens.AddBaseIncome(5);
    SetDay(10.0f);
    // These two calls set both clocks to day 10, from which the think counts its intervals.
    wardens.UpdateIncome();
    wardens.CapFoodStocks();
    // The raise shows whether a new budget has run: the daily income stays at 5 until then and
    // becomes 10 after it.
    wardens.AddBaseIncome(5);
    // 0.2 as a float is a little above 0.2: 10.2 - 10.0 in float is not beyond it.
    const float justAfter = std::nextafter(10.0f + 0.2f, 11.0f);
    SetDay(10.2f);
    wardens.Think(0.0f);
    EXPECT_EQ(10.0f, wardens.GetLastIncomeDay());
    SetDay(justAfter);
    wardens.Think(0.0f);
    EXPECT_EQ(justAfter, wardens.GetLastIncomeDay());
    EXPECT_EQ(10, wardens.GetDailyIncome());
    EXPECT_EQ(10.0f, wardens.GetLastFoodCapDay());
    // Day 12.5 is exactly 2.5 days after the last food count and still not enough; as for the
    // budget, the interval must be exceeded.
    SetDay(12.5f);
    wardens.Think(0.0f);
    EXPECT_EQ(10.0f, wardens.GetLastFoodCapDay());
    SetDay(std::nextafter(12.5f, 13.0f));
    wardens.Think(0.0f);
    EXPECT_EQ(std::nextafter(12.5f, 13.0f), wardens.GetLastFoodCapDay());
}
