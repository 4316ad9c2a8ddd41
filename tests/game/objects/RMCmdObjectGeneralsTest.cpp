// Tests of generals entering and leaving holders, and of the supply draws of a drawer from piles, brigades and holdings with the requests that holdings keep.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Checks how holders take generals in and let them go, and how a drawer pulls supplies out of
// piles, brigades and holdings. The generals tests follow two links that must agree, the general's
// containerLink and the holder's contents, along with the counts, the fog state and the observers.
// The supply tests stamp a drawer, move the game clock on and compare each draw with the least of
// room, rate times days and stock. The refresh mask and the rule constant outlive a test, so the
// destructors reset them.
class RMCmdObjectGenerals : public RMCmdObjectHoldingFixture
{
protected:
    ~RMCmdObjectGenerals() override { RMCmdObject::SetRefreshMask(0); }
};

// Resolves the links in list order, so a comparison also shows the order of the contents, and an
// entry that leads nowhere appears as null.
std::vector<RMCmdObject*> HeldObjects(const RMCmdObject& holder)
{
    std::vector<RMCmdObject*> held;
    for (const RMCmdObject::Link& entry : holder.contents)
        held.push_back(entry.Get());
    return held;
}

TEST_F(RMCmdObjectGenerals, ShouldAttachAGeneralWithTheHoldersFogAndRefreshItsObservers)
{
    HoldingObject& city = Holder();
    // The holder is seen and discovered; the general has to end up with both values.
    city.fogHidden = 0;
    city.discovered = 1;
    CountingObserver observer;
    city.observers.push_back(&observer);
    RMBrigade& general = Free(*generalType);
    // Cleared after the general is made, so that any bit found later comes from AddGeneral.
    RMCmdObject::SetRefreshMask(0);
    city.AddGeneral(&general);
    EXPECT_EQ(&city, general.containerLink.Get());
    EXPECT_EQ(std::vector<RMCmdObject*>{&general}, HeldObjects(city));
    EXPECT_EQ(0, general.fogHidden);
    EXPECT_EQ(1, general.discovered);
    EXPECT_EQ(1u, observer.refreshes);
    EXPECT_EQ(1u, city.contentCounts[0]);
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask()) << "neither is selected";
    // The holder belongs to the fixture and outlives this local observer, so the pointer must
    // leave the list before the test ends.
    city.observers.clear();
}

TEST_F(RMCmdObjectGenerals, ShouldTakeAGeneralFromItsFormerHolderAndReAddOneAttachedTwice)
{
    HoldingObject& first = Holder();
    HoldingObject& second = Holder();
    RMBrigade& general = Free(*generalType);
    RMBrigade& other = Free(*generalType);
    first.AddGeneral(&general);
    second.AddGeneral(&other);
    // The general is still in the first holder here. Adding it to the second must also take it out
    // of the first, or two holders would list it.
    second.AddGeneral(&general);
    EXPECT_TRUE(first.contents.empty());
    EXPECT_EQ((std::vector<RMCmdObject*>{&other, &general}), HeldObjects(second));
    // Adding one that is already inside moves it to the back: {other, general} becomes {general,
    // other}, with no second entry.
    second.AddGeneral(&other);
    EXPECT_EQ((std::vector<RMCmdObject*>{&general, &other}), HeldObjects(second)) << "removed and re-added";
    EXPECT_EQ(&second, other.containerLink.Get());
}

TEST_F(RMCmdObjectGenerals, ShouldRaiseEveryPanelRefreshWhenTheGeneralOrTheHolderIsSelected)
{
    HoldingObject& city = Holder();
    RMBrigade& general = Free(*generalType);
    for (const bool holderSelected : {false, true})
    {
        RMCmdObject::SetRefreshMask(0);
        // Exactly one of the two is selected in each round: the general in the first, the holder
        // in the second.
        city.selected = holderSelected ? 1 : 0;
        general.selected = holderSelected ? 0 : 1;
        city.AddGeneral(&general);
        EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask()) << holderSelected;
        // Cleared between the two calls, so that RemoveGeneral has to raise the bits by itself.
        RMCmdObject::SetRefreshMask(0);
        city.RemoveGeneral(general.GetID());
        EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask()) << holderSelected;
    }
    city.selected = 0;
    general.selected = 0;
}

TEST_F(RMCmdObjectGenerals, ShouldDetachTheGeneralOfTheIdAndDropDeadEntries)
{
    HoldingObject& city = Holder();
    CountingObserver observer;
    city.observers.push_back(&observer);
    RMBrigade& general = Free(*generalType);
    // Held sets only the links, so this brigade adds nothing to the observer's count.
    RMBrigade& stays = Held(city, *fighterType);
    city.AddGeneral(&general);
    // An empty link at the front makes the removal pass a dead entry before it reaches the
    // general; afterwards only the other brigade is left of the three entries.
    city.contents.push_front(RMCmdObject::Link());
    city.RemoveGeneral(general.GetID());
    EXPECT_EQ(nullptr, general.containerLink.Get());
    EXPECT_EQ(std::vector<RMCmdObject*>{&stays}, HeldObjects(city));
    // One refresh for the add and one for the removal.
    EXPECT_EQ(2u, observer.refreshes);
    EXPECT_EQ(0u, city.contentCounts[0]);
    city.observers.clear();
}

// A drawer with room for supplies 2.0 game days after its last update.
class RMCmdObjectSupplyDraws : public RMCmdObjectHoldingFixture
{
protected:
    RMCmdObjectSupplyDraws()
    {
        // The constant is found by name and its index kept, so that the destructor clears the same
        // slot.
        m_rate = static_cast<size_t>(RMRuleConstantIndex("constbrigadetransferrate"));
        g_ruleConstants[m_rate] = 3.0f;
        // With 1000 milliseconds to a day, an advance of 2000 is 2.0 days.
        Game().GetGameTime().SetMsecInDay(1000.0f);
    }
    ~RMCmdObjectSupplyDraws() override
    {
        g_ruleConstants[m_rate] = 0.0f;
        RMCmdObject::SetRefreshMask(0);
    }
    // The stamp has to come before the advance: the other way round no days would have passed and
    // the rate would allow nothing. The room is a fixed number that does not shrink as cargo comes
    // in.
    HoldingObject& Drawer(float room)
    {
        HoldingObject& drawer = Holder();
        drawer.room = room;
        drawer.StampUpdateTime();
        Game().GetGameTime().Advance(2000.0f);
        return drawer;
    }
    // Food held by the drawer and its supplier together.
    static float Food(const RMCmdObject& a, const RMCmdObject& b)
    {
        return a.cargo[RMCmdObject::CargoSupplies].amount + b.cargo[RMCmdObject::CargoSupplies].amount;
    }

    size_t m_rate = 0;
};

TEST_F(RMCmdObjectSupplyDraws, ShouldRecordARequestGrantedNothingAndThenSmoothIt)
{
    HoldingObject& city = Holder();
    HoldingObject& drawer = Holder();
    city.RequestSupply(drawer.GetGameListLink(), 10.0f, 7);
    // The reference is kept across the later requests, which update this same entry under the
    // drawer's id.
    const RMCmdObject::SupplyRequest& request = city.supplyRequests.at(drawer.GetID());
    EXPECT_EQ(10.0f, request.requested);
    EXPECT_EQ(0.0f, request.granted);
    EXPECT_EQ(7, request.flag);
    city.supplyRequests.at(drawer.GetID()).granted = 9.0f;
    Game().GetGameTime().Advance(500.0f);
    city.RequestSupply(drawer.GetGameListLink(), 0.0f, 1);
    // A new request of 0.0 takes the old one to nine tenths, 10.0 to 9.0. The next call makes it
    // 8.1 although no time has passed, so the step goes by calls and not by days.
    EXPECT_FLOAT_EQ(9.0f, request.requested);
    EXPECT_FLOAT_EQ(9.0f, request.granted);
    EXPECT_EQ(7, request.flag) << "kept from the first request";
    EXPECT_EQ(Game().GetGameTime().GetGameDays(), request.time);
    city.RequestSupply(drawer.GetGameListLink(), 0.0f, 1);
    EXPECT_FLOAT_EQ(8.1f, request.requested);
    EXPECT_FLOAT_EQ(8.1f, request.granted) << "never above the request";
}

TEST_F(RMCmdObjectSupplyDraws, ShouldDrawFromAPileUpToTheRoomAndTheTransferRate)
{
    HoldingObject& drawer = Drawer(100.0f);
    ASSERT_FLOAT_EQ(2.0f, drawer.GetDaysSinceUpdate());
    RMEntityCargoPile pile(App());
    pile.SetAmount(50.0f);
    pile.selected = 1;
    RMCmdObject* suppliers[] = {&pile};
    // The least of room 100.0, rate 3.0 x 2.0 days = 6.0 and stock 50.0.
    EXPECT_FLOAT_EQ(6.0f, drawer.DrawSupplies(suppliers, 1));
    EXPECT_FLOAT_EQ(44.0f, pile.GetAmount());
    EXPECT_FLOAT_EQ(6.0f, drawer.cargo[RMCmdObject::CargoSupplies].amount);
    // Only the pile is selected, and a draw raises just the status bit, not every panel as a
    // general's move does.
    EXPECT_EQ(RMCmdObject::RefreshStatus, RMCmdObject::GetRefreshMask());
    pile.SetAmount(1.5f);
    // Now the stock is the bound. The draw before left the update time alone, or no days would
    // remain for this one.
    EXPECT_FLOAT_EQ(1.5f, drawer.DrawSupplies(suppliers, 1));
    EXPECT_FLOAT_EQ(0.0f, pile.GetAmount());
}

TEST_F(RMCmdObjectSupplyDraws, ShouldDrawFromABrigadeWithoutMakingFood)
{
    HoldingObject& drawer = Drawer(4.0f);
    RMBrigade& carrier = Free(*bystanderType);
    carrier.cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
    const float before = Food(drawer, carrier);
    RMCmdObject* suppliers[] = {&carrier};
    // The least of room 4.0, rate 6.0 and stock 10.0.
    EXPECT_FLOAT_EQ(4.0f, drawer.DrawSupplies(suppliers, 1)) << "the room is the bound";
    EXPECT_FLOAT_EQ(6.0f, carrier.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_FLOAT_EQ(before, Food(drawer, carrier));
}

TEST_F(RMCmdObjectSupplyDraws, ShouldGetNothingFromAHoldingOnTheFirstDrawAndThenTakeOnlyWhatItHas)
{
    HoldingObject& drawer = Drawer(100.0f);
    HoldingObject& city = Holder();
    city.cargo[RMCmdObject::CargoSupplies].amount = 5.0f;
    RMCmdObject* suppliers[] = {&city};
    // A holding gives by what it has granted, and the first draw only enters the request, with
    // nothing granted yet.
    EXPECT_EQ(0.0f, drawer.DrawSupplies(suppliers, 1));
    ASSERT_EQ(1u, city.supplyRequests.count(drawer.GetID()));
    // The request is a rate for one day, hence 3.0 and not the 6.0 of two days.
    EXPECT_FLOAT_EQ(3.0f, city.supplyRequests.at(drawer.GetID()).requested) << "the transfer rate bounds it";

    // Granted 2.0 a day for 2.0 days wants 4.0; then 4.0 more of the 1.0 left gives 1.0.
    const float before = Food(drawer, city);
    // The test plays the holding's part and sets the grant by hand.
    city.supplyRequests.at(drawer.GetID()).granted = 2.0f;
    EXPECT_FLOAT_EQ(4.0f, drawer.DrawSupplies(suppliers, 1));
    EXPECT_FLOAT_EQ(1.0f, city.cargo[RMCmdObject::CargoSupplies].amount);
    city.supplyRequests.at(drawer.GetID()).granted = 2.0f;
    EXPECT_FLOAT_EQ(1.0f, drawer.DrawSupplies(suppliers, 1));
    EXPECT_FLOAT_EQ(0.0f, city.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_FLOAT_EQ(before, Food(drawer, city)) << "no food is made";
}

TEST_F(RMCmdObjectSupplyDraws, ShouldSumWhatItDrawsFromEverySupplierInTurn)
{
    // Room 7.0 lies above the 6.0 that the rate allows, so it bounds neither supplier.
    HoldingObject& drawer = Drawer(7.0f);
    RMEntityCargoPile pile(App());
    pile.SetAmount(5.0f);
    RMBrigade& carrier = Free(*bystanderType);
    carrier.cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
    // The null in the middle must be passed over without ending the round, or the brigade would
    // give nothing.
    RMCmdObject* suppliers[] = {&pile, nullptr, &carrier};
    // The pile gives 5.0 (its amount); the room the test fixes stays 7.0, so the brigade gives 6.0.
    EXPECT_FLOAT_EQ(11.0f, drawer.DrawSupplies(suppliers, 3));
    EXPECT_FLOAT_EQ(11.0f, drawer.cargo[RMCmdObject::CargoSupplies].amount);
}
} // namespace
