// Tests of the brigade's supply step (its suppliers, drawing, sharing and eating) and of what a unit eats a day.
#include "game/brigades/RMBrigade.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// A cargo pile, or a holding of a kind, whose reach the test decides.
class ReachPile : public RMBaseAnswersPile
{
public:
    // RMWorldObject is a virtual base, so this class, as the most derived one, has to construct it
    // itself. The constructor of RMBaseAnswersPile can't do it for an object of this type.
    explicit ReachPile(RMApp* application) : RMWorldObject(application), RMBaseAnswersPile(application) {}
    // The brigade asking is ignored. The public flag alone decides, so a test can put a pile out
    // of reach without moving anything.
    bool IsInReachOf(const RMBrigade&) const override { return inReach; }
    bool inReach = true;
};

class ReachHolding : public HoldingObject
{
public:
    ReachHolding(RMApp* application, uint32_t kind) : RMWorldObject(application), HoldingObject(application), m_kind(kind)
    {
    }
    // Besides its own kind it answers what RMCmdObject answers, going past HoldingObject. Whether
    // the holding counts as a city or a building therefore rests on the kind given to the
    // constructor.
    bool IsKindOf(uint32_t kind) const override { return kind == m_kind || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return m_kind; }
    bool IsInReachOf(const RMBrigade&) const override { return inReach; }
    bool inReach = true;

private:
    uint32_t m_kind;
};

/*
 The brigade under test ("eaters": 10 supplies a unit, it eats) stands at the origin with one near
 region; the region lists what the test adds to it. Everybody eats (campaign phase "Game"); one
 unit eats 1.0 a day, and 50.0 a day may move between two objects. The brigade's update is one
 game day ago.
*/
class RMBrigadeSupplyStep : public RMCmdObjectHoldingFixture
{
protected:
    // The rules are reset before the two constants are set, since a reset afterwards would undo
    // them. A day is made 1000 ms long, which is why Stepper's Advance(1000) is exactly one day.
    // Both types carry 10 supplies a unit, so ten units hold 100. The refresh mask is static and
    // outlives a test, hence the clearing here and in the destructor.
    RMBrigadeSupplyStep() : m_region(std::make_unique<RMPathRegion>(nullptr, 1))
    {
        RMResetGameRules();
        SetRule("constunitsupplyconsumption", 1.0f);
        SetRule("constbrigadetransferrate", 50.0f);
        Game().SetGamePhase(RMGame::GamePhase::Game);
        Game().GetGameTime().SetMsecInDay(1000.0f);
        VX5EntityManager& entities = AIEntities(*App());
        eaterType = Define(entities, "eaters", RMBrigadeType::SubclassNone, true);
        eaterType->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
        workerType = Define(entities, "workers", RMBrigadeType::SubclassWorker, false);
        workerType->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
        workerType->consumesupplies = false;
        RMCmdObject::SetRefreshMask(0);
    }
    // The order matters. The region's lists keep entries that m_listed handed out, so the region
    // goes first and m_listed after it, both before the piles and holdings they refer to are
    // freed. The holdings are also taken out of the game's own pile list before they die, as that
    // list outlasts them here. The global details id and the rules are put back so that the next
    // test starts clean.
    ~RMBrigadeSupplyStep() override
    {
        g_detailsObjectId = 0;
        RMCmdObject::SetRefreshMask(0);
        m_region.reset();
        m_listed.clear();
        m_brigades.clear();
        for (const auto& entry : m_holdingEntries)
            Game().GetCargoPiles().erase(entry);
        m_piles.clear();
        m_holdings.clear();
        RMResetGameRules();
    }

    static void SetRule(std::string_view name, float value)
    {
        // Writes straight into the global rule table. A test may call it again after the fixture's
        // constructor to replace a value for its own step, and the destructor's reset undoes it.
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    // The brigade under test, with that many units and supplies, updated a day ago.
    RMBrigade& Stepper(uint32_t units, float supplies)
    {
        // The stamp comes before the clock moves on; the other way round no time would have passed
        // and the step would do nothing. The clock is shared by the whole game, so a second call
        // in one test would give the first brigade two days. The brigade itself is not entered in
        // the region's list.
        RMBrigade& brigade = Free(*eaterType, units);
        brigade.cargo[RMCmdObject::CargoSupplies].amount = supplies;
        brigade.nearRegions = {m_region.get()};
        brigade.StampUpdateTime();
        Game().GetGameTime().Advance(1000.0f);
        return brigade;
    }
    // A brigade in the region, in contact with the origin.
    RMBrigade& Neighbour(RMBrigadeType& type, uint32_t units, float supplies)
    {
        // Only brigades made here are entered in the region's list, in order of the calls, and
        // that order decides who takes part when there are too many. The supplies are written
        // directly and not held against the capacity, so a test has to choose a sensible amount:
        // ten units have room for 100.
        RMBrigade& brigade = Free(type, units);
        brigade.cargo[RMCmdObject::CargoSupplies].amount = supplies;
        m_region->GetBrigades().push_back(m_listed.push_back(&brigade));
        return brigade;
    }
    ReachPile& Pile(float amount)
    {
        m_piles.push_back(std::make_unique<ReachPile>(App()));
        ReachPile& pile = *m_piles.back();
        pile.SetAmount(amount);
        // m_listed holds the object and returns the entry that the region stores. This is why
        // m_listed must live as long as the region does.
        m_region->GetCargoPiles().push_back(m_listed.push_back(&pile));
        return pile;
    }
    ReachHolding& Holding(uint32_t kind, float supplies)
    {
        m_holdings.push_back(std::make_unique<ReachHolding>(App(), kind));
        ReachHolding& holding = *m_holdings.back();
        holding.AssignID(0xFFFF, 0x10000);
        holding.cargo[RMCmdObject::CargoSupplies].amount = supplies;
        // In the game's pile list, so that links find it.
        m_holdingEntries.push_back(Game().GetCargoPiles().push_back(&holding));
        // In the region a holding is listed among the habitations and not among the cargo piles,
        // so the step meets it as something to ask and not as a pile to empty.
        m_region->GetHabitations().push_back(m_listed.push_back(&holding));
        return holding;
    }
    static float Supplies(const RMCmdObject& object) { return object.cargo[RMCmdObject::CargoSupplies].amount; }

    RMBrigadeType* eaterType = nullptr;
    RMBrigadeType* workerType = nullptr;
    std::vector<std::unique_ptr<ReachPile>> m_piles;
    std::vector<std::unique_ptr<ReachHolding>> m_holdings;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile>> m_holdingEntries;
    VX5PtrList<RMWorldObject, VX5PtrListLinkTypes::TrackedLink<RMWorldObject>> m_listed{nullptr};
    std::unique_ptr<RMPathRegion> m_region;
};

// Where the step does nothing: neither shares, draws nor eats.
struct SkipCase
{
    std::string name;
    // Takes the base fixture because the derived one is declared only further down; the cases that
    // need more cast to it. It runs after the brigade has been stamped and the clock moved on.
    std::function<void(RMBrigadeSupplyStep&, RMBrigade&)> arrange;
};

// The fixture's helpers are protected, and the lambdas in the case table are not members, so the
// two they need are made public here.
class RMBrigadeSupplyStepSkips : public RMBrigadeSupplyStep, public testing::WithParamInterface<SkipCase>
{
public:
    // The qualified call is needed: this method hides the inherited one of the same name, and an
    // unqualified call would recurse without end.
    void Hold(RMCmdObject& holder, RMCmdObject& held) { RMCmdObjectHoldingFixture::Hold(holder, held); }
    ReachHolding& MakeHolding(uint32_t kind) { return Holding(kind, 0.0f); }
};

TEST_P(RMBrigadeSupplyStepSkips, ShouldLeaveEverySupplyAsItIs)
{
    // The amounts are chosen so that each part of the step would show. Both brigades have room for
    // 100, so equal fill of 50 and 100 would move 25; the pile's 20 would fit as well; and eating
    // would take 10. An unchanged 50, 100 and 20 thus rules out all three.
    RMBrigade& brigade = Stepper(10, 50.0f);
    RMBrigade& other = Neighbour(*eaterType, 10, 100.0f);
    ReachPile& pile = Pile(20.0f);
    GetParam().arrange(*this, brigade);
    brigade.ShareSupplies();
    EXPECT_EQ(50.0f, Supplies(brigade));
    EXPECT_EQ(100.0f, Supplies(other));
    EXPECT_EQ(20.0f, pile.GetAmount());
}

// The downcasts hold because the test body passes itself, an object of the derived fixture.
// NoTimeElapsed stamps the brigade a second time, after Stepper moved the clock, which brings the
// elapsed time back to zero. The case names become part of the test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeSupplyStepSkips,
    testing::Values(
        SkipCase{"InsideACity",
                 [](RMBrigadeSupplyStep& f, RMBrigade& b) {
                     auto& self = static_cast<RMBrigadeSupplyStepSkips&>(f);
                     self.Hold(self.MakeHolding(RMWorldObject::KindCity), b);
                 }},
        SkipCase{"InsideABuilding",
                 [](RMBrigadeSupplyStep& f, RMBrigade& b) {
                     auto& self = static_cast<RMBrigadeSupplyStepSkips&>(f);
                     self.Hold(self.MakeHolding(RMWorldObject::KindBuilding), b);
                 }},
        SkipCase{"NoTimeElapsed", [](RMBrigadeSupplyStep&, RMBrigade& b) { b.StampUpdateTime(); }},
        SkipCase{"Routing", [](RMBrigadeSupplyStep&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveRouting); }},
        SkipCase{"Surrendered",
                 [](RMBrigadeSupplyStep&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); }}),
    [](const testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

TEST_F(RMBrigadeSupplyStep, ShouldShareWithAFriendlyBrigadeInContactWithinTheBudgetAndThenEat)
{
    // The rooms are 300 and 100, so the 100 supplies fill a quarter of the whole: 75 would belong
    // here and 25 there. The budget cuts the 75 to 50, and the 30 eaten afterwards leave 20.
    // Eating first would find nothing to eat and leave 50.
    RMBrigade& brigade = Stepper(30, 0.0f);
    RMBrigade& other = Neighbour(*eaterType, 10, 100.0f);
    brigade.ShareSupplies();
    // Equal fill wants 75 moved; the day's budget of 50 moves two thirds of it. Then 30 units eat
    // 1.0 each.
    EXPECT_NEAR(50.0f, Supplies(other), 1e-4f);
    EXPECT_NEAR(20.0f, Supplies(brigade), 1e-4f);
}

// Brigades in the region that the step leaves out of its sharing.
struct LeftOutCase
{
    std::string name;
    std::function<void(RMBrigade&)> arrange;
};

class RMBrigadeSupplyStepLeftOut : public RMBrigadeSupplyStep, public testing::WithParamInterface<LeftOutCase>
{
};

// The step has a full day and an empty brigade, so a neighbour that was not left out would give
// something. The brigade ending at exactly 0 also shows that hunger does not push its supplies
// below zero.
TEST_P(RMBrigadeSupplyStepLeftOut, ShouldNotShareWithIt)
{
    RMBrigade& brigade = Stepper(10, 0.0f);
    RMBrigade& other = Neighbour(*eaterType, 10, 100.0f);
    GetParam().arrange(other);
    // Read after the case has been arranged, because HoldingNothing changes the amount itself.
    const float held = Supplies(other);
    brigade.ShareSupplies();
    EXPECT_EQ(held, Supplies(other));
    EXPECT_EQ(0.0f, Supplies(brigade));
}

// Each case changes one thing about a neighbour that would otherwise share. WithoutCapacity has no
// units and so room for 0 supplies, which leaves nothing to measure its fill against.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeSupplyStepLeftOut,
    testing::Values(LeftOutCase{"OfAnotherFaction", [](RMBrigade& b) { b.faction = 1; }},
                    LeftOutCase{"OutOfReach", [](RMBrigade& b) { b.centre = VX5Vector(100.0f, 0.0f); }},
                    LeftOutCase{"Routing", [](RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveRouting); }},
                    LeftOutCase{"ADummy", [](RMBrigade& b) { b.dummy = true; }},
                    LeftOutCase{"HoldingNothing", [](RMBrigade& b) { b.cargo[RMCmdObject::CargoSupplies].amount = 0.0f; }},
                    LeftOutCase{"WithoutCapacity", [](RMBrigade& b) { b.SetUnitCount(0); }}),
    [](const testing::TestParamInfo<LeftOutCase>& info) { return info.param.name; });

// Workers are emptied and not levelled: equal fill over rooms of 100 and 20 would leave the worker
// 2.5 of its 15, yet it ends at 0. The 15 and the 30 make 45, and 35 remain after the meal.
TEST_F(RMBrigadeSupplyStep, ShouldTakeFromWorkersAndPilesInReachOfAnyFaction)
{
    RMBrigade& brigade = Stepper(10, 0.0f);
    RMBrigade& worker = Neighbour(*workerType, 2, 15.0f);
    ReachPile& pile = Pile(30.0f);
    pile.faction = 2;
    ReachPile& far = Pile(30.0f);
    // This pile stands in the same region list as the other one, so only its answer about reach
    // keeps it untouched.
    far.inReach = false;
    brigade.ShareSupplies();
    // The worker gives its 15, the pile the 30 of the day's rate 50; 10 are eaten.
    EXPECT_EQ(0.0f, Supplies(worker));
    EXPECT_EQ(0.0f, pile.GetAmount());
    EXPECT_EQ(30.0f, far.GetAmount());
    EXPECT_FLOAT_EQ(35.0f, Supplies(brigade));
}

TEST_F(RMBrigadeSupplyStep, ShouldAskAFriendlyHoldingInReachForSupplies)
{
    // An empty brigade of ten has room for 100 and the rate allows 50 a day, so the request is the
    // smaller of the two. The enemy city is in reach and full too, which leaves its faction as the
    // only reason for not being asked.
    RMBrigade& brigade = Stepper(10, 0.0f);
    ReachHolding& city = Holding(RMWorldObject::KindCity, 500.0f);
    ReachHolding& enemy = Holding(RMWorldObject::KindCity, 500.0f);
    enemy.faction = 1;
    brigade.ShareSupplies();
    ASSERT_EQ(1u, city.supplyRequests.count(brigade.GetID()));
    EXPECT_FLOAT_EQ(50.0f, city.supplyRequests.at(brigade.GetID()).requested) << "the room, within the rate";
    EXPECT_TRUE(enemy.supplyRequests.empty());
}

TEST_F(RMBrigadeSupplyStep, ShouldLetABrigadeThatDoesNotEatTakeOnlyFromPiles)
{
    // Stepper makes only eaters, so its steps are repeated by hand for a worker brigade: region,
    // stamp, then the clock. The other brigade holds 40, of which equal fill would move 20, but it
    // keeps them all.
    RMBrigade& brigade = Free(*workerType, 10);
    brigade.nearRegions = {m_region.get()};
    brigade.StampUpdateTime();
    Game().GetGameTime().Advance(1000.0f);
    RMBrigade& other = Neighbour(*workerType, 10, 40.0f);
    ReachHolding& city = Holding(RMWorldObject::KindCity, 500.0f);
    ReachPile& pile = Pile(20.0f);
    brigade.ShareSupplies();
    EXPECT_EQ(40.0f, Supplies(other));
    EXPECT_TRUE(city.supplyRequests.empty());
    EXPECT_EQ(0.0f, pile.GetAmount());
    EXPECT_EQ(20.0f, Supplies(brigade)) << "it eats nothing";
}

// More suppliers than a table holds: the first of each kind in region order take part, the rest
// wait, and the update goes on.
TEST_F(RMBrigadeSupplyStep, ShouldTakeTheFirstSuppliersOfEachKindWhenMoreAreInReach)
{
    // Workers and sharers are added in turn, so each kind has to be counted by itself. With a
    // single count for both, about half of the expected suppliers would be left out.
    constexpr uint32_t Extra = 8;
    RMBrigade& brigade = Stepper(100, 0.0f);
    std::vector<RMBrigade*> workers;
    std::vector<RMBrigade*> sharers;
    for (uint32_t k = 0; k < RMBrigade::MaxSuppliers + Extra; ++k)
    {
        workers.push_back(&Neighbour(*workerType, 1, 1.0f));
        sharers.push_back(&Neighbour(*eaterType, 1, 1.0f));
    }
    // The huge rate keeps the daily budget from holding anyone back, so only the table's size can.
    // With nothing eaten, the sums before and after can be compared directly.
    SetRule("constbrigadetransferrate", 1.0e6f);
    SetRule("constunitsupplyconsumption", 0.0f);
    float before = 0.0f;
    for (const RMBrigade* other : workers)
        before += Supplies(*other);
    for (const RMBrigade* other : sharers)
        before += Supplies(*other);

    ASSERT_NO_THROW(brigade.ShareSupplies());

    for (uint32_t k = 0; k < workers.size(); ++k)
    {
        const bool taken = k < RMBrigade::MaxSuppliers;
        EXPECT_EQ(taken ? 0.0f : 1.0f, Supplies(*workers[k])) << "worker " << k;
        // A sharer that takes part may gain or lose, as its fill is levelled with the brigade's,
        // so the check is only that its amount has moved off 1.0.
        EXPECT_EQ(taken, Supplies(*sharers[k]) != 1.0f) << "sharer " << k;
    }
    // Nothing made or lost.
    float after = Supplies(brigade);
    for (const RMBrigade* other : workers)
        after += Supplies(*other);
    for (const RMBrigade* other : sharers)
        after += Supplies(*other);
    EXPECT_NEAR(before, after, 1e-3f);
}

// The start is 5 + 7 + 90 + 12 + 3 = 117. If worker, pile and city are all emptied, the brigade
// and the sharer split 117 over rooms of 100 and 200, a fill of 0.39: 39 and 78, and 29 are left
// after the meal.
TEST_F(RMBrigadeSupplyStep, ShouldNeitherMakeNorLoseFoodOverAWholeStep)
{
    RMBrigade& brigade = Stepper(10, 5.0f);
    RMBrigade& worker = Neighbour(*workerType, 2, 7.0f);
    RMBrigade& sharer = Neighbour(*eaterType, 20, 90.0f);
    ReachPile& pile = Pile(12.0f);
    ReachHolding& city = Holding(RMWorldObject::KindCity, 3.0f);
    // A grant beyond what the city holds: it gives only what it has.
    city.RequestSupply(brigade.GetGameListLink(), 50.0f, 0);
    // Requesting alone grants nothing, so the grant is written in by hand, far above the 3 the
    // city holds.
    city.supplyRequests.at(brigade.GetID()).granted = 50.0f;
    // Captures by reference, so each call adds up the amounts as they are at that moment.
    auto total = [&] {
        return Supplies(brigade) + Supplies(worker) + Supplies(sharer) + pile.GetAmount() + Supplies(city);
    };
    const float before = total();
    brigade.ShareSupplies();
    // Ten units ate one day's food.
    EXPECT_NEAR(before - 10.0f, total(), 1e-3f);
    EXPECT_LE(0.0f, Supplies(city));
    // Eating comes after sharing, so the 10 eaten are added back as a part of the room before the
    // two fills are compared.
    EXPECT_NEAR(Supplies(brigade) / brigade.GetMaxRange() + 10.0f / brigade.GetMaxRange(),
                Supplies(sharer) / sharer.GetMaxRange(), 1e-3f)
        << "shared to equal fill before eating";
}

TEST_F(RMBrigadeSupplyStep, ShouldRefreshTheStatusLinesOfTheBrigadeInTheDetailsPanel)
{
    RMBrigade& brigade = Stepper(10, 50.0f);
    // The global id marks the brigade as the one on show. The mask was cleared by the fixture, so
    // a status bit found afterwards was set after that.
    g_detailsObjectId = brigade.GetID();
    brigade.ShareSupplies();
    EXPECT_NE(0u, RMCmdObject::GetRefreshMask() & RMCmdObject::RefreshStatus);
}

// What one unit eats a day, by its reductions and the campaign phase.
struct ConsumptionCase
{
    std::string name;
    // Chooses which reductions are asked for. 0xFF lets both the logistics and the camp reduction
    // count, while 0x2 keeps logistics and drops the camp.
    uint32_t flags;
    uint32_t logistics;
    float campProgress;
    int32_t faction;
    RMGame::GamePhase phase;
    // For ten units, while GetSupplyConsumption answers for one; the test multiplies by ten.
    float perDayOfTen;
};

class RMBrigadeSupplyConsumption : public RMBrigadeSupplyStep, public testing::WithParamInterface<ConsumptionCase>
{
};

// No time has to pass and no region is needed, because the daily rate is asked for directly. The
// phase set here replaces the fixture's Game.
TEST_P(RMBrigadeSupplyConsumption, ShouldEatAsTheReductionsAndThePhaseSay)
{
    const ConsumptionCase& c = GetParam();
    SetRule("constcampingsupplyreduction", 1.0f);
    Game().SetGamePhase(c.phase);
    RMBrigade& brigade = Free(*eaterType, 10);
    brigade.skillLevels[1] = c.logistics;
    brigade.campProgress = c.campProgress;
    brigade.faction = c.faction;
    EXPECT_FLOAT_EQ(c.perDayOfTen, 10.0f * brigade.GetSupplyConsumption(c.flags));
}

using Phase = RMGame::GamePhase;
// The reductions add up in a divisor and are not applied one after the other. Logistics two gives
// 10 / 1.25 = 8, and a full camp with the constant at 1.0 makes it 10 / (1.25 + 1.0), about 4.44,
// where halving the 8 would give 4. The last four cases fix when eating starts: the player's
// brigades from Prelude on, the others a phase later, with nothing eaten before.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeSupplyConsumption,
    testing::Values(ConsumptionCase{"LogisticsTwo", 0xFF, 2, 0.0f, 0, Phase::Game, 8.0f},
                    ConsumptionCase{"LogisticsTwoCamped", 0xFF, 2, 1.0f, 0, Phase::Game, 10.0f / 2.25f},
                    ConsumptionCase{"CampedWithoutTheCampFlag", 0x2, 2, 1.0f, 0, Phase::Game, 8.0f},
                    ConsumptionCase{"PlayerInPhaseOne", 0xFF, 0, 0.0f, 0, Phase::ReadyWardens, 0.0f},
                    ConsumptionCase{"PlayerInPhaseTwo", 0xFF, 0, 0.0f, 0, Phase::Prelude, 10.0f},
                    ConsumptionCase{"OtherInPhaseTwo", 0xFF, 0, 0.0f, 1, Phase::Prelude, 0.0f},
                    ConsumptionCase{"OtherInPhaseThree", 0xFF, 0, 0.0f, 1, Phase::FirstLeader, 10.0f}),
    [](const testing::TestParamInfo<ConsumptionCase>& info) { return info.param.name; });
} // namespace
