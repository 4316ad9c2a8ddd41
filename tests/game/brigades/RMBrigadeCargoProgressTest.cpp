// Tests of the progress of loading and unloading goods and of the work on piles and farms: the sources a brigade loads from, the drops onto a target and into a new pile, and the fire work.
#include "game/brigades/RMBrigadeWorkFixture.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMEntityFarm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Cmd = RMEntityCommandType::RMCommand;

// The tests share one pattern: set the cargo or fire state directly on the objects, give the
// brigade an order, run one or more updates with Step, then compare what both sides hold and
// whether the order is still there. Goods are checked on the giving and the receiving side in most
// cases, so that an amount made or lost on the way shows up. The rate of 5.0 an update and the
// room of 10.0 a unit underlie nearly all of the expected numbers.
class RMBrigadeCargoProgressTest : public RMBrigadeWorkFixture
{
protected:
    // Takes the common base of brigades, piles, cities and farms, so one reader serves both sides
    // of a transfer.
    static float Supplies(const RMCmdObject& object) { return object.cargo[RMCmdObject::CargoSupplies].amount; }
    static float Ore(const RMCmdObject& object) { return object.cargo[RMCmdObject::CargoOre].amount; }
    // A drop of the cargo type (-1 any) onto the target, or into the field for none.
    RMEntityCommand& OrderDrop(RMBrigade& brigade, RMCmdObject* target, int32_t cargoType)
    {
        // The order is made first and its cargo type written afterwards. This works because the
        // brigade looks at the variable during Step, so OrderDrop has to be called before the
        // update.
        RMEntityCommand& command = Order(brigade, "dropcargo", target);
        command.SetVariable(RMEntityCommandType::VariableCargoType,
                            RMEntityCommandType::RMCommandVariableData::FromInt(cargoType));
        return command;
    }
    // The piles of the game's pile list, in their order.
    std::vector<RMEntityCargoPile*> Piles() const
    {
        // A copy of the list, so a test can compare its size before and after an update. New piles
        // are expected at the end, which is why callers take back() as the pile just made.
        std::vector<RMEntityCargoPile*> piles;
        for (RMEntityCargoPile* pile : Game().GetCargoPiles())
            piles.push_back(pile);
        return piles;
    }
};

// ---- Loading ----

TEST_F(RMBrigadeCargoProgressTest, ShouldLoadFromAPileUpToTheRateTheRoomAndThePile)
{
    // The amount loaded is the smallest of the rate, the free room and the pile. The order ends
    // when the pile is empty or the brigade is full: with 7.0 held the room is 3.0, so 3.0 is
    // loaded and the order ends with 27.0 still in the pile. With a pile of 3.0 it ends although
    // room for 7.0 is left.
    struct Case
    {
        float pile;
        uint32_t units;
        float held;
        float loaded;
        bool ends;
    };
    // Room 10.0 per unit; the rate gives 5.0 in an update.
    for (const Case& c : {Case{3.0f, 1, 0.0f, 3.0f, true}, Case{30.0f, 1, 0.0f, 5.0f, false},
                          Case{30.0f, 1, 7.0f, 3.0f, true}, Case{30.0f, 1, 10.0f, 0.0f, true},
                          Case{0.0f, 2, 0.0f, 0.0f, true}})
    {
        RMBrigade& brigade = Worker(c.units);
        // The held goods are ore while the pile gives supplies, so the cases also show that both
        // kinds share one room.
        brigade.cargo[RMCmdObject::CargoOre].amount = c.held;
        RMEntityCargoPile& pile = Pile("supplybagpile", c.pile);
        RMEntityCommand& command = Order(brigade, "pickupcargo", &pile);
        // Read before the update, because the order may have ended after it. The later check goes
        // through the brigade's current command for the same reason.
        const float before = Moved(command);
        Step(brigade);
        EXPECT_FLOAT_EQ(c.loaded, Supplies(brigade)) << c.pile << " " << c.held;
        EXPECT_FLOAT_EQ(c.pile - c.loaded, pile.GetAmount()) << c.pile << " " << c.held;
        EXPECT_EQ(c.ends, !Holds(brigade, Cmd::CommandPickupCargo)) << c.pile << " " << c.held;
        if (!c.ends)
        {
            EXPECT_FLOAT_EQ(before + c.loaded, Moved(*brigade.currentCommand));
        }
    }
}

TEST_F(RMBrigadeCargoProgressTest, ShouldLoadAnOrePileIntoTheOreStoreAndStampTheDay)
{
    // Two units give a room of 20.0 and the pile holds 30.0, so neither limit is met by the 5.0 of
    // one update and the order is still there for its progress day to be read.
    RMBrigade& brigade = Worker(2);
    RMEntityCargoPile& pile = Pile("orebagpile", 30.0f);
    Order(brigade, "pickupcargo", &pile);
    Step(brigade);
    EXPECT_FLOAT_EQ(5.0f, Ore(brigade));
    EXPECT_FLOAT_EQ(0.0f, Supplies(brigade));
    ASSERT_TRUE(Holds(brigade, Cmd::CommandPickupCargo));
    EXPECT_FLOAT_EQ(Game().GetGameTime().GetDay(), brigade.currentCommand->GetLastProgressDay());
}

TEST_F(RMBrigadeCargoProgressTest, ShouldLoadOnlyWhenInReachAndOnlyABrigadeThatCarriesCargoOrIsASlave)
{
    // The first and third cases both load nothing but differ in the order: a brigade that may not
    // carry loses it, while one that is merely too far away keeps it and can load later.
    struct Case
    {
        bool carries;
        RMBrigade::BrigadeCaptiveState captive;
        float at;
        float loaded;
        bool ends;
    };
    for (const Case& c : {Case{false, RMBrigade::CaptiveNormal, 10.0f, 0.0f, true},
                          Case{false, RMBrigade::CaptiveSlave, 10.0f, 5.0f, false},
                          Case{true, RMBrigade::CaptiveNormal, 14.0f, 0.0f, false}})
    {
        // The switch belongs to the type that the fixture's brigades share, so it is set anew in
        // each case before the brigade is made.
        m_warband->carrycargo = c.carries;
        RMBrigade& brigade = Worker(1);
        brigade.captiveState = c.captive;
        // With x at 10 the pile is in reach and with x at 14 it is not; y stays the same.
        RMEntityCargoPile& pile = Pile("supplybagpile", 30.0f, VX5Vector(c.at, 10.0f));
        Order(brigade, "pickupcargo", &pile);
        Step(brigade);
        EXPECT_FLOAT_EQ(c.loaded, Supplies(brigade)) << c.carries << " " << c.captive << " " << c.at;
        EXPECT_EQ(c.ends, !Holds(brigade, Cmd::CommandPickupCargo)) << c.carries << " " << c.captive << " " << c.at;
    }
}

TEST_F(RMBrigadeCargoProgressTest, ShouldLoadFromAFarmAtItsGrantedRateAndAskForARateOnlyOverTime)
{
    auto& farm = Site<RMEntityFarm>(Red);
    farm.cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
    RMBrigade& brigade = Worker(1);
    Order(brigade, "pickupcargo", &farm);

    // No time passed: nothing is asked and nothing given.
    Step(brigade, 0.0f);
    EXPECT_TRUE(farm.supplyRequests.empty());
    EXPECT_FLOAT_EQ(0.0f, Supplies(brigade));
    EXPECT_TRUE(Holds(brigade, Cmd::CommandPickupCargo));

    // A new request is granted nothing yet.
    Step(brigade);
    // The request is filed under the brigade's ID. The check is an assertion because the lines
    // below look the entry up with at(), which throws if it is absent.
    ASSERT_EQ(1u, farm.supplyRequests.count(brigade.GetID()));
    // The brigade asks for no more than its own rate or what would fill its room in this update.
    // One update is 0.1 day here, as a grant of 20 a day yields 2.0, so the room of 10.0 would
    // allow 100 a day and the transfer rate of 50 a day is the smaller.
    EXPECT_FLOAT_EQ(std::min(TransferRate, 10.0f / Days), farm.supplyRequests.at(brigade.GetID()).requested);
    EXPECT_FLOAT_EQ(0.0f, Supplies(brigade));

    // The farm's grant of 20 a day gives 2.0 in an update; the farm gives up just that.
    farm.supplyRequests.at(brigade.GetID()).granted = 20.0f;
    Step(brigade);
    EXPECT_FLOAT_EQ(2.0f, Supplies(brigade));
    EXPECT_FLOAT_EQ(98.0f, Supplies(farm));
    // The grant, not the room or the stock, was the limit, so the order goes on.
    ASSERT_TRUE(Holds(brigade, Cmd::CommandPickupCargo));
    EXPECT_FLOAT_EQ(2.0f, Moved(*brigade.currentCommand));

    // A farm with less than its grant gives what it has: no food is made.
    farm.cargo[RMCmdObject::CargoSupplies].amount = 0.5f;
    // The grant is set again so that the stock is sure to be the limit: 2.0 would be allowed, 0.5
    // is there, and the brigade goes from 2.0 to 2.5.
    farm.supplyRequests.at(brigade.GetID()).granted = 20.0f;
    Step(brigade);
    EXPECT_FLOAT_EQ(2.5f, Supplies(brigade));
    EXPECT_FLOAT_EQ(0.0f, Supplies(farm));
}

TEST_F(RMBrigadeCargoProgressTest, ShouldEndLoadingFromAFarmOnceFull)
{
    auto& farm = Site<RMEntityFarm>(Red);
    farm.cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
    RMBrigade& brigade = Worker(1);
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 9.0f;
    Order(brigade, "pickupcargo", &farm);
    // The request is made by hand before the first update so that a grant can be written into it.
    // Without it the first update would just file a request with nothing granted, and no goods
    // would move.
    farm.RequestSupply(brigade.GetGameListLink(), 10.0f, 0);
    farm.supplyRequests.at(brigade.GetID()).granted = 20.0f;
    Step(brigade);
    // The grant allows 2.0 but the room is 1.0, so the brigade stops at exactly 10.0 and the order
    // ends in the same update.
    EXPECT_FLOAT_EQ(10.0f, Supplies(brigade));
    EXPECT_FALSE(Holds(brigade, Cmd::CommandPickupCargo));

    // A brigade that is full from the start ends its order in the first update, without waiting
    // for a grant.
    RMBrigade& full = Worker(1);
    full.cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
    Order(full, "pickupcargo", &farm);
    Step(full);
    EXPECT_FALSE(Holds(full, Cmd::CommandPickupCargo)) << "no room";
}

// The budget of one update is shared out by the holder's stock. With 30.0 supplies and 10.0 ore
// the shares are three quarters and one quarter, so 5.0 becomes 3.75 and 1.25.
TEST_F(RMBrigadeCargoProgressTest, ShouldLoadFromAHolderSuppliesAndOreInProportion)
{
    RMCity& city = Town(Red);
    city.cargo[RMCmdObject::CargoSupplies].amount = 30.0f;
    city.cargo[RMCmdObject::CargoOre].amount = 10.0f;
    RMBrigade& brigade = Worker(1);
    Order(brigade, "pickupcargo", &city);
    Step(brigade);
    EXPECT_FLOAT_EQ(3.75f, Supplies(brigade));
    EXPECT_FLOAT_EQ(1.25f, Ore(brigade));
    EXPECT_FLOAT_EQ(26.25f, Supplies(city));
    EXPECT_FLOAT_EQ(8.75f, Ore(city));
    ASSERT_TRUE(Holds(brigade, Cmd::CommandPickupCargo));
    // The order counts both kinds together as moved: 3.75 and 1.25 make 5.0.
    EXPECT_FLOAT_EQ(5.0f, Moved(*brigade.currentCommand));
    Step(brigade);
    // The sum is compared, since the limit is on the whole load and not on each kind.
    EXPECT_FLOAT_EQ(10.0f, Supplies(brigade) + Ore(brigade));
    EXPECT_FALSE(Holds(brigade, Cmd::CommandPickupCargo)) << "full";

    // Another brigade can be the holder too. This one carries nothing, so the order ends in its
    // first update instead of waiting for goods.
    RMBrigade& other = Worker(1);
    RMBrigade& empty = Worker(1);
    Order(other, "pickupcargo", &empty);
    Step(other);
    EXPECT_FALSE(Holds(other, Cmd::CommandPickupCargo)) << "nothing to take";
}

// ---- Unloading ----

TEST_F(RMBrigadeCargoProgressTest, ShouldDropOntoAPileOfItsKindAndThenEndOnceEmpty)
{
    // The 2.0 held are less than the 5.0 an update could move. The pile takes them all, the order
    // drops its target but survives this update, and the next one finds nothing left to unload and
    // ends it.
    RMBrigade& brigade = Worker(1);
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 2.0f;
    RMEntityCargoPile& pile = Pile("supplybagpile", 1.0f);
    Order(brigade, "dropcargo", &pile);
    Step(brigade);
    EXPECT_FLOAT_EQ(3.0f, pile.GetAmount());
    EXPECT_FLOAT_EQ(0.0f, Supplies(brigade));
    ASSERT_TRUE(Holds(brigade, Cmd::CommandDropCargo));
    EXPECT_EQ(nullptr, brigade.currentCommand->GetTarget().Get()) << "the budget was not used up";
    EXPECT_FLOAT_EQ(2.0f, Moved(*brigade.currentCommand));
    Step(brigade);
    EXPECT_FALSE(Holds(brigade, Cmd::CommandDropCargo));

    // A full budget keeps the pile as the target.
    RMBrigade& rich = Worker(1);
    // With 8.0 held the whole budget of 5.0 is used: the pile goes from 3.0 to 8.0 and 3.0 remain
    // for a later update.
    rich.cargo[RMCmdObject::CargoSupplies].amount = 8.0f;
    Order(rich, "dropcargo", &pile);
    Step(rich);
    EXPECT_FLOAT_EQ(8.0f, pile.GetAmount());
    EXPECT_FLOAT_EQ(3.0f, Supplies(rich));
    ASSERT_TRUE(Holds(rich, Cmd::CommandDropCargo));
    EXPECT_EQ(&pile, rich.currentCommand->GetTarget().Get());
}

TEST_F(RMBrigadeCargoProgressTest, ShouldDropOnlySuppliesOntoAHolderAndEndWhenTheBudgetIsLeft)
{
    // The cargo type is -1 for any, 0 for supplies and 1 for ore. A city takes no ore from a drop,
    // so the order for ore moves nothing and ends. With any kind, the 2.0 supplies go over, 3.0 of
    // the budget stay unused and the order ends with the ore still aboard. With 9.0 supplies the
    // budget is used up and the order goes on.
    struct Case
    {
        int32_t cargoType;
        float supplies;
        float ore;
        float citySupplies;
        bool ends;
    };
    for (const Case& c : {Case{1, 0.0f, 3.0f, 0.0f, true}, Case{-1, 2.0f, 3.0f, 2.0f, true},
                          Case{0, 9.0f, 0.0f, 5.0f, false}})
    {
        // A new city for each case, as the expected supplies are totals and not increases.
        RMCity& city = Town(Red);
        RMBrigade& brigade = Worker(1);
        brigade.cargo[RMCmdObject::CargoSupplies].amount = c.supplies;
        brigade.cargo[RMCmdObject::CargoOre].amount = c.ore;
        OrderDrop(brigade, &city, c.cargoType);
        Step(brigade);
        EXPECT_FLOAT_EQ(c.citySupplies, Supplies(city)) << c.cargoType;
        EXPECT_FLOAT_EQ(0.0f, Ore(city)) << c.cargoType;
        EXPECT_FLOAT_EQ(c.ore, Ore(brigade)) << c.cargoType << ": ore stays";
        EXPECT_EQ(c.ends, !Holds(brigade, Cmd::CommandDropCargo)) << c.cargoType;
    }
}

TEST_F(RMBrigadeCargoProgressTest, ShouldPutNoGoodsIntoAPileOfAnotherKind)
{
    RMBrigade& brigade = Worker(1);
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 4.0f;
    RMEntityCargoPile& ore = Pile("orebagpile", 1.0f);
    Order(brigade, "dropcargo", &ore);
    Step(brigade);
    EXPECT_FLOAT_EQ(1.0f, ore.GetAmount());
    // The pile's supply store is checked besides its amount, so that goods written into the wrong
    // store of the pile would be noticed.
    EXPECT_FLOAT_EQ(0.0f, Supplies(ore));
    EXPECT_FLOAT_EQ(4.0f, Supplies(brigade));
}

TEST_F(RMBrigadeCargoProgressTest, ShouldDropInTheFieldIntoANewPileOfTheFirstKindHeld)
{
    // An empty pile type means that no pile may appear. With any kind allowed, supplies come
    // before ore when both are held. A named kind is taken even if the other is there, and if that
    // kind is not held the order ends, as with type 0 and ore alone.
    struct Case
    {
        int32_t cargoType;
        float supplies;
        float ore;
        const char* pileType;
    };
    for (const Case& c : {Case{-1, 0.0f, 0.0f, ""}, Case{-1, 0.0f, 4.0f, "orebagpile"},
                          Case{-1, 3.0f, 4.0f, "supplybagpile"}, Case{0, 0.0f, 4.0f, ""},
                          Case{1, 3.0f, 4.0f, "orebagpile"}})
    {
        const size_t before = Piles().size();
        // Moves 3.0 along x for each pile already made, so that an earlier pile doesn't take the
        // spot of the next one.
        RMBrigade& brigade = Worker(1, Blue, VX5Vector(5.0f + static_cast<float>(before) * 3.0f, 5.0f));
        brigade.cargo[RMCmdObject::CargoSupplies].amount = c.supplies;
        brigade.cargo[RMCmdObject::CargoOre].amount = c.ore;
        OrderDrop(brigade, nullptr, c.cargoType);
        Step(brigade);
        const std::string expected = c.pileType;
        if (expected.empty())
        {
            EXPECT_EQ(before, Piles().size()) << c.cargoType << " " << c.supplies << " " << c.ore;
            EXPECT_FALSE(Holds(brigade, Cmd::CommandDropCargo)) << c.cargoType << " nothing to drop";
            continue;
        }
        // Asserted, since back() on an unchanged list would give a pile of an earlier case, or
        // none at all.
        ASSERT_EQ(before + 1, Piles().size()) << c.cargoType;
        RMEntityCargoPile* pile = Piles().back();
        EXPECT_EQ(expected, pile->GetPileType()->GetSpec().typeName);
        EXPECT_TRUE(pile->dropped);
        EXPECT_EQ(Blue, pile->faction);
        // The upper half of the ID has to be 1; the lower half is left open.
        EXPECT_EQ(0x10000u, pile->GetID() & 0xffff0000u);
        EXPECT_EQ(pile, pile->GetListLink().Get()) << "in the pile index";
        EXPECT_EQ(expected == "supplybagpile", pile->region != nullptr) << "only supplies are listed in a region";
        ASSERT_TRUE(Holds(brigade, Cmd::CommandDropCargo));
        EXPECT_EQ(pile, brigade.currentCommand->GetTarget().Get());
        // The next update unloads into it.
        const float held = expected == "orebagpile" ? c.ore : c.supplies;
        // The first update makes the pile and sets it as the target. The 3.0 or 4.0 held fit into
        // one budget of 5.0, so a single further update brings all of it over.
        Step(brigade);
        EXPECT_FLOAT_EQ(held, pile->GetAmount()) << expected;
    }
}

TEST_F(RMBrigadeCargoProgressTest, ShouldPutANewPileAheadElseToTheLeftElseToTheRightElseWhereTheBrigadeStands)
{
    // The taken spots are offsets from the brigade's place and are filled with piles before the
    // order is given. Each case blocks one spot more than the last, which fixes the order in which
    // the spots are tried.
    struct Case
    {
        std::vector<VX5Vector> taken;
        VX5Vector spot;
    };
    // Facing +y from the brigade's place: ahead (0, 0.5), left (-0.5, 0.5), right (0.5, 0.5) from it.
    const VX5Vector ahead(0.0f, 0.5f);
    const VX5Vector left(-0.5f, 0.5f);
    const VX5Vector right(0.5f, 0.5f);
    float x = 2.0f;
    for (const Case& c : {Case{{}, ahead}, Case{{ahead}, left}, Case{{ahead, left}, right},
                          Case{{ahead, left, right}, VX5Vector()}})
    {
        // Each case at a place of its own, away from the piles of the others.
        x += 3.0f;
        const VX5Vector place(x, 10.0f);
        for (const VX5Vector& at : c.taken)
            Pile("supplybagpile", 1.0f, place + at);
        RMBrigade& brigade = Worker(1, Red, place);
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 1.0f;
        Order(brigade, "dropcargo", nullptr);
        Step(brigade);
        // The pile made by the update is the last in the list, behind those placed as obstacles.
        RMEntityCargoPile* pile = Piles().back();
        VX5Vector at;
        pile->GetPosition(at);
        EXPECT_NEAR(place.x + c.spot.x, at.x, 1e-5f) << c.taken.size();
        EXPECT_NEAR(place.y + c.spot.y, at.y, 1e-5f) << c.taken.size();
        // The height is that of the ground under the pile itself, not under the brigade.
        EXPECT_FLOAT_EQ(Game().SampleTerrainAt(at.x, at.y), pile->GetHeight());
    }
}

TEST_F(RMBrigadeCargoProgressTest, ShouldRefuseAFieldDropOfAKindWithoutABagPile)
{
    RMBrigade& brigade = Worker(1);
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 1.0f;
    // Type 2 is neither supplies nor ore. The drop fails with an error instead of quietly ending,
    // even though the brigade holds supplies, and the text is compared in full.
    OrderDrop(brigade, nullptr, 2);
    EXPECT_EQ("Cargo type beng dropped does not have a bag pile.", ErrorOf([&] { Step(brigade); }));
}

// ---- Work on piles and farms ----

TEST_F(RMBrigadeCargoProgressTest, ShouldWorkOnAPileOnlyWhileItCanBeDestroyedOrBurns)
{
    // The limits are exact: a pile can be destroyed up to a fire level just below 1.0, and a fire
    // can be put out as soon as the level is above 0.0. So at 0.5 fire a pile could be put out,
    // and at 0.0 that order ends.
    struct Case
    {
        const char* command;
        float fire;
        bool works;
    };
    for (const Case& c : {Case{"destroycargo", 0.0f, true}, Case{"destroycargo", 0.99f, true},
                          Case{"destroycargo", 1.0f, false}, Case{"extinguishcargo", 0.0f, false},
                          Case{"extinguishcargo", 0.5f, true}})
    {
        RMEntityCargoPile& pile = Pile("supplybagpile", 10.0f);
        pile.fireLevel = c.fire;
        RMBrigade& brigade = Worker(4);
        Order(brigade, c.command, &pile);
        Step(brigade);
        EXPECT_EQ(c.works, brigade.currentCommand != nullptr) << c.command << " " << c.fire;
        // A working brigade also leaves a command on the pile, and an order that ends must leave
        // none.
        EXPECT_EQ(c.works, pile.pendingCommand != nullptr) << c.command << " " << c.fire;
        if (c.works)
        {
            // The progress day is stamped on the pile's pending command, which is a different
            // place from the loading test, where the brigade's own command carries it.
            EXPECT_FLOAT_EQ(Game().GetGameTime().GetDay(), pile.pendingCommand->GetLastProgressDay());
        }
    }
}

TEST_F(RMBrigadeCargoProgressTest, ShouldEndTheWorkOnATargetOfTheWrongKind)
{
    RMCity& city = Town(Red);
    RMEntityCargoPile& pile = Pile("supplybagpile", 10.0f);
    // Piles can be destroyed and farms burnt or put out. Each pair gives a command a target of
    // another kind, and the order has to end in the first update rather than remain without
    // effect.
    for (const auto& [command, target] : std::vector<std::pair<std::string, RMCmdObject*>>{
             {"destroycargo", &city}, {"burncrops", &pile}, {"extinguishcrops", &city}})
    {
        RMBrigade& brigade = Worker(4);
        Order(brigade, command, target);
        Step(brigade);
        EXPECT_EQ(nullptr, brigade.currentCommand) << command;
    }
}

TEST_F(RMBrigadeCargoProgressTest, ShouldBurnAFarmThatCanBurnAndPutOutOneThatBurns)
{
    // Burning starts on a farm without an active fire and is refused at full level; putting out
    // needs a level above zero.
    struct Case
    {
        const char* command;
        float active;
        bool works;
    };
    for (const Case& c : {Case{"burncrops", 0.0f, true}, Case{"burncrops", 1.0f, false},
                          Case{"extinguishcrops", 0.0f, false}, Case{"extinguishcrops", 0.3f, true}})
    {
        auto& farm = Site<RMEntityFarm>(Red);
        farm.activeburnlevel = c.active;
        // The brigade is of another faction than the farm in all four cases, so the fire level
        // alone decides the outcome.
        RMBrigade& brigade = Worker(4, Blue);
        Order(brigade, c.command, &farm);
        Step(brigade);
        EXPECT_EQ(c.works, brigade.currentCommand != nullptr) << c.command << " " << c.active;
        EXPECT_EQ(c.works, farm.pendingCommand != nullptr) << c.command << " " << c.active;
    }
}
} // namespace
