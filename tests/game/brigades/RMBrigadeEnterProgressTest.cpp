// Tests of the progress of going into a holder, settling a city and going home: admission, the fade at the entrance and its time limit, what becomes of a brigade inside, boarding a ship, and units sent home one by one.
#include "game/brigades/RMBrigadeWorkFixture.h"
#include "game/factions/ai/RMAIGoalRout.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Cmd = RMEntityCommandType::RMCommand;

// A city whose answer to brigades that would enter it the test sets.
class GatedCity : public RMCity
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it; the call
    // made by RMCity's own constructor is skipped here.
    explicit GatedCity(RMApp* application) : RMWorldObject(application), RMCity(application) {}
    // Gives the set code whatever brigades ask, so a test can reach an answer without building the
    // situation behind it.
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>&) const override { return code; }
    // Zero admits. The tests also use 47, on which a brigade waits, and 51, on which its command
    // ends.
    uint32_t code = 0;
};

// Gives a brigade an order to enter, settle or return home, runs updates with Step and checks
// where the brigade ends up: still waiting with its command, held in a container, or deleted.
// Gates are cities with a scripted answer; they are owned here but also listed in the game, so
// they have to leave that list before they are freed. Fade stands in for the drawing that would
// make the units of a cached brigade vanish at the entrance.
class RMBrigadeEnterProgressTest : public RMBrigadeWorkFixture
{
protected:
    ~RMBrigadeEnterProgressTest() override
    {
        // The game's list must let go of the gates before m_gates destroys them, which happens
        // right after this body.
        for (const auto& entry : m_gateEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
        // The brigades belong to the base class and would otherwise outlive the gates that may
        // hold them or be the target of their commands.
        m_made.clear();
    }
    GatedCity& Gate(uint32_t code)
    {
        // Gates are held by pointer, so references handed out earlier stay good when the vector
        // grows.
        m_gates.push_back(std::make_unique<GatedCity>(App()));
        GatedCity& city = *m_gates.back();
        // The gate is already counted, so the first gets 0x2801, the next 0x2802 and so on.
        city.CheckIDConflict(0x2800 + static_cast<uint32_t>(m_gates.size()));
        city.faction = Red;
        city.SetPosition(VX5Vector(10.0f, 10.0f));
        city.code = code;
        city.region = Game().FindPathRegionAt(VX5Vector(10.0f, 10.0f));
        // The handle is kept because the destructor needs it to take the city out again.
        m_gateEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }
    // Looks from the holder's side, through its contents, and not at the brigade's own link.
    static bool IsHeldBy(const RMCmdObject& holder, const RMBrigade& brigade)
    {
        return std::any_of(holder.contents.begin(), holder.contents.end(),
                           [&](const RMCmdObject::Link& held) { return held.Get() == &brigade; });
    }
    // Every unit of the brigade at that opacity.
    static void Fade(RMBrigade& brigade, float opacity)
    {
        // Entries whose unit is gone give null and are passed over.
        for (RMBrigade::UnitEntry& entry : brigade.units)
            if (RMEntityUnit* unit = entry.Live())
                unit->opacity = opacity;
    }

    std::vector<std::unique_ptr<GatedCity>> m_gates;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_gateEntries;
};

// ---- Enter ----

TEST_F(RMBrigadeEnterProgressTest, ShouldWaitAtABusyEntranceAndEndOnAnyOtherRefusalOrAForeignHolder)
{
    struct Case
    {
        uint32_t code;
        int32_t owner;
        // True if the enter command must still be there after the update.
        bool waits;
        bool held;
    };
    // Code 47 keeps the command for another try, 51 ends it, and a Blue city is refused to a Red
    // brigade although its code of 0 would admit it.
    for (const Case& c : {Case{0, Red, false, true}, Case{47, Red, true, false}, Case{51, Red, false, false},
                          Case{0, Blue, false, false}})
    {
        GatedCity& city = Gate(c.code);
        // Replaces the Red that Gate sets, for the case of a foreign holder.
        city.faction = c.owner;
        RMBrigade& brigade = Worker(3);
        Order(brigade, "enter", &city);
        Step(brigade);
        EXPECT_EQ(c.waits, Holds(brigade, Cmd::CommandEnter)) << c.code << " " << c.owner;
        EXPECT_EQ(c.held, IsHeldBy(city, brigade)) << c.code << " " << c.owner;
        EXPECT_FALSE(brigade.deleted) << c.code;
    }
}

// Being too far away is no refusal: the command stays and the city remains empty.
TEST_F(RMBrigadeEnterProgressTest, ShouldWaitOutOfReach)
{
    RMCity& city = Town(Red, VX5Vector(15.0f, 10.0f));
    RMBrigade& brigade = Worker(3);
    Order(brigade, "enter", &city);
    Step(brigade);
    EXPECT_TRUE(Holds(brigade, Cmd::CommandEnter));
    EXPECT_FALSE(IsHeldBy(city, brigade));
}

TEST_F(RMBrigadeEnterProgressTest, ShouldTakeACachedBrigadeInOnceItsUnitsHaveFadedOrAfterTwoDays)
{
    struct Case
    {
        float opacity;
        float days;
        // The number of updates after which the brigade must be inside.
        uint32_t updates;
    };
    // Faded at the entrance: in on the first update; still in sight: in once 2.0 days have passed.
    for (const Case& c : {Case{0.2f, 0.1f, 1}, Case{0.5f, 0.6f, 4}, Case{1.0f, 1.1f, 2}})
    {
        // The limit of 2.0 days is passed by whole updates: 3 x 0.6 = 1.8 is too little and the
        // fourth makes 2.4; 1.1 is too little and the second makes 2.2. An opacity of 0.2 counts
        // as faded, 0.5 does not.
        RMCity& city = Town(Red);
        RMBrigade& brigade = Brigade(*m_warband, Red, 3, true);
        brigade.followGroupCurrent = true;
        Order(brigade, "enter", &city);
        uint32_t updates = 0;
        // The cap of 10 ends the loop if the brigade is never let in, and the count then fails the
        // check.
        while (Holds(brigade, Cmd::CommandEnter) && updates < 10)
        {
            // Set again before each update, so a change that the update itself makes to the
            // opacity cannot build up.
            Fade(brigade, c.opacity);
            Step(brigade, c.days);
            ++updates;
            if (Holds(brigade, Cmd::CommandEnter))
            {
                // The flag is up during the wait at the entrance and must be down again once the
                // brigade is inside.
                EXPECT_TRUE(brigade.HasFlag(RMBrigade::FlagEntering)) << c.opacity;
            }
        }
        EXPECT_EQ(c.updates, updates) << c.opacity;
        EXPECT_TRUE(IsHeldBy(city, brigade)) << c.opacity;
        EXPECT_FALSE(brigade.HasFlag(RMBrigade::FlagEntering)) << c.opacity;
    }
}

// Broken brigades vanish into the city instead of being held. A flock does so too and leaves its
// 6.0 supplies there, but in an outpost it is held like other brigades and gives nothing. Migrants
// who enter, as opposed to settling, are simply held.
TEST_F(RMBrigadeEnterProgressTest, ShouldRemoveABrokenBrigadeAndASheepFlockThatGivesItsSupplies)
{
    struct Case
    {
        RMBrigade::BrigadeCaptiveState captive;
        uint32_t subclass;
        bool intoCity;
        bool removed;
        float citySupplies;
    };
    for (const Case& c : {Case{RMBrigade::CaptiveRouting, 0, true, true, 0.0f},
                          Case{RMBrigade::CaptiveSurrendered, 0, true, true, 0.0f},
                          Case{RMBrigade::CaptiveNormal, RMBrigadeType::SubclassSheep, true, true, 6.0f},
                          Case{RMBrigade::CaptiveNormal, RMBrigadeType::SubclassSheep, false, false, 0.0f},
                          Case{RMBrigade::CaptiveNormal, RMBrigadeType::SubclassMigrant, true, false, 6.0f}})
    {
        // The subclass sits on the type that the worker brigades share, so it is set before the
        // brigade is made and put back after the loop.
        m_warband->subclass = c.subclass;
        // The casts give both branches one common type, which the conditional needs to yield a
        // reference.
        RMCmdObject& holder = c.intoCity ? static_cast<RMCmdObject&>(Town(Red))
                                         : static_cast<RMCmdObject&>(Site<RMEntityOutpost>(Red));
        RMBrigade& brigade = Worker(3);
        brigade.captiveState = c.captive;
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 6.0f;
        Order(brigade, "enter", &holder);
        Step(brigade);
        EXPECT_EQ(c.removed, brigade.deleted) << c.captive << " " << c.subclass << " " << c.intoCity;
        EXPECT_EQ(!c.removed, IsHeldBy(holder, brigade)) << c.captive << " " << c.subclass << " " << c.intoCity;
        if (c.subclass == RMBrigadeType::SubclassSheep)
        {
            EXPECT_FLOAT_EQ(c.citySupplies, holder.cargo[RMCmdObject::CargoSupplies].amount) << c.intoCity;
        }
        // Whether removed or held, the brigade is done with its command.
        EXPECT_EQ(nullptr, brigade.currentCommand);
    }
    m_warband->subclass = 0;
}

TEST_F(RMBrigadeEnterProgressTest, ShouldRefillTheBrokenBrigadesParentUpToItsRoom)
{
    struct Case
    {
        uint32_t parentUnits;
        bool defeated;
        // The men the parent takes in; those beyond its room are lost with the routed brigade.
        uint32_t gained;
    };
    // The parent holds 40; the routed brigade brings 10 men.
    for (const Case& c : {Case{36, true, 4}, Case{20, true, 10}, Case{40, true, 0}, Case{20, false, 0}})
    {
        // The parent stands away from the city; the men reach it without its being there.
        RMBrigade& parent = Worker(c.parentUnits, Red, VX5Vector(4.0f, 4.0f));
        parent.SetFlag(RMBrigade::FlagDefeated, c.defeated);
        RMBrigade& routed = Worker(10);
        routed.captiveState = RMBrigade::CaptiveRouting;
        // The rout goal is what ties the routed brigade to its parent, by the parent's id.
        ASSERT_NE(nullptr, RMAIGoalRout::Create(&Side(Red), RMAIGoal::GoalLink(), routed.gameListLink, parent.GetID(),
                                                RMCmdObject::Link(), RMCmdObject::Link()));
        // The parent is found just while it is marked defeated. Without the mark the routed
        // brigade is still deleted, but nobody gains its men.
        ASSERT_EQ(c.defeated ? &parent : nullptr, routed.FindParentBrigade());
        RMCity& city = Town(Red);
        Order(routed, "enter", &city);
        Step(routed);
        EXPECT_TRUE(routed.deleted) << c.parentUnits;
        EXPECT_EQ(c.parentUnits + c.gained, parent.GetUnitCount()) << c.parentUnits << " " << c.defeated;
    }
}

TEST_F(RMBrigadeEnterProgressTest, ShouldLetOneBrigadeAtATimeBoardAShip)
{
    // The ship lies off the shore, within the reach of this boarding.
    RMDefineCommandType(*App(), RMCommandDefinition("board", "Enter", "Wardens", "<mintargetdist>6.0</mintargetdist>"));
    // Set on the type before the ship is made, so that it can take a brigade aboard.
    m_fleet->carrytroops = true;
    // The brigades wait 4.0 and about 4.1 away, inside the 6.0 given to the board command above.
    RMBrigade& ship = Brigade(*m_fleet, Red, 1, false, VX5Vector(22.0f, 10.0f));
    RMBrigade& first = Brigade(*m_warband, Red, 2, true, VX5Vector(18.0f, 10.0f));
    RMBrigade& second = Brigade(*m_warband, Red, 2, true, VX5Vector(18.0f, 11.0f));
    for (RMBrigade* brigade : {&first, &second})
    {
        brigade->followGroupCurrent = true;
        Order(*brigade, "board", &ship);
    }
    // The first update claims the exit and starts the entering; the units are still in sight, so
    // the brigade is not aboard yet.
    Step(first);
    EXPECT_EQ(&first, ship.exitLink.Get()) << "the first claims the ship's exit";
    EXPECT_TRUE(first.HasFlag(RMBrigade::FlagEntering));
    // The second finds the exit claimed. It keeps its command and must not take the claim over.
    Step(second);
    EXPECT_TRUE(Holds(second, Cmd::CommandEnter)) << "the gangway is busy";
    EXPECT_EQ(&first, ship.exitLink.Get());

    // Fully faded units let the first go aboard at its next update, which also clears its entering
    // flag.
    Fade(first, 0.0f);
    Step(first);
    EXPECT_TRUE(IsHeldBy(ship, first));
    EXPECT_FALSE(first.HasFlag(RMBrigade::FlagEntering));
}

// A ship that lets every brigade come aboard, whatever its gangway is doing.
class OpenShip : public RMSelfTypedBrigade
{
public:
    explicit OpenShip(RMApp* application) : RMWorldObject(application), RMSelfTypedBrigade(application) {}
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>&) const override { return 0; }
};

// An ordinary ship turns the second brigade away through its target code, as in the test before.
// This one answers 0 to everybody, so the second gets as far as the claim itself, which has a
// check of its own.
TEST_F(RMBrigadeEnterProgressTest, ShouldRefuseToBoardWhileAnotherBrigadeIsStillEnteringAndClaimTheExitAfterIt)
{
    // A local object, so whatever refers to it must be gone before the test ends.
    OpenShip ship(App());
    ship.AssignID(0xFFFF, 0x10000);
    ship.faction = Red;
    ship.SetPosition(VX5Vector(10.0f, 10.0f));
    RMBrigade& first = Brigade(*m_warband, Red, 2, true);
    RMBrigade& second = Brigade(*m_warband, Red, 2, true);
    for (RMBrigade* brigade : {&first, &second})
    {
        brigade->followGroupCurrent = true;
        Order(*brigade, "enter", &ship);
    }
    Step(first);
    ASSERT_EQ(&first, ship.exitLink.Get());
    EXPECT_EQ("Error boarding ship. Another brigade is already entering/exiting.", ErrorOf([&] { Step(second); }));

    // Once the first is no longer entering, the second claims the exit.
    first.SetFlag(RMBrigade::FlagEntering, false);
    // The exit still names the first, but that claim counts just as long as the first is entering,
    // so the second may replace it.
    Step(second);
    EXPECT_EQ(&second, ship.exitLink.Get());
    // Destroys the brigades, one of which the ship's exit names and both of which have orders
    // aimed at it, while the ship still exists.
    m_made.clear();
}

// ---- Settle ----

TEST_F(RMBrigadeEnterProgressTest, ShouldSettleMigrantsIntoACityWithRoomOnly)
{
    m_warband->subclass = RMBrigadeType::SubclassMigrant;
    struct Case
    {
        uint32_t population;
        uint32_t room;
        bool settles;
    };
    for (const Case& c : {Case{5, 20, true}, Case{18, 20, true}, Case{20, 20, false}})
    {
        RMCity& city = Town(Red);
        city.maxpop = c.room;
        city.totnatpop = c.population;
        RMBrigade& migrants = Worker(3);
        Order(migrants, "settle", &city);
        Step(migrants);
        EXPECT_EQ(c.settles, migrants.deleted) << c.population;
        EXPECT_EQ(c.settles ? std::min(c.room, c.population + 3) : c.population, city.totnatpop) << c.population;
        EXPECT_EQ(nullptr, migrants.currentCommand) << c.population;
        // Settlers become population, so they must not show up among the city's contents.
        EXPECT_FALSE(IsHeldBy(city, migrants));
    }
    m_warband->subclass = 0;
}

// A wrong kind of target is an error raised by the update, unlike a full city, which just ends the
// command.
TEST_F(RMBrigadeEnterProgressTest, ShouldRefuseToSettleIntoAnythingButACity)
{
    auto& fort = Site<RMEntityFort>(Red);
    RMBrigade& migrants = Worker(3);
    Order(migrants, "settle", &fort);
    EXPECT_EQ("Cannot not settle into a non-city object.", ErrorOf([&] { Step(migrants); }));
}

// ---- Going home ----

TEST_F(RMBrigadeEnterProgressTest, ShouldSendOneUnitHomePerTenthOfADayOfWorkAtMostOnePerUpdate)
{
    struct Case
    {
        float days;
        uint32_t updates;
        uint32_t left;
        // The work carried over to the next update.
        float workDone;
    };
    // At 0.05 a day the work passes 0.1 only every other update.
    for (const Case& c : {Case{0.25f, 1, 4, 0.15f}, Case{0.25f, 2, 3, 0.3f}, Case{0.05f, 1, 5, 0.05f},
                          Case{0.05f, 3, 4, 0.05f}, Case{0.05f, 5, 3, 0.05f}})
    {
        RMBrigade& brigade = Worker(5);
        RMEntityCommand& command = Order(brigade, "returnhome", nullptr);
        for (uint32_t k = 0; k < c.updates; ++k)
            Step(brigade, c.days);
        EXPECT_EQ(c.left, brigade.GetUnitCount()) << c.days << " x " << c.updates;
        EXPECT_NEAR(c.workDone, command.GetVariableFloat(RMEntityCommandType::VariableWorkDone), 1e-4f)
            << c.days << " x " << c.updates;
        // The command also counts the units it has sent off.
        EXPECT_FLOAT_EQ(static_cast<float>(5 - c.left), Moved(command)) << c.days << " x " << c.updates;
        EXPECT_FALSE(brigade.deleted);
    }
}

// The update that sends the last unit home also deletes the brigade; it does not wait for another
// one.
TEST_F(RMBrigadeEnterProgressTest, ShouldDeleteABrigadeWithNoUnitLeft)
{
    RMBrigade& brigade = Worker(1);
    Order(brigade, "returnhome", nullptr);
    Step(brigade, 0.25f);
    EXPECT_EQ(0u, brigade.GetUnitCount());
    EXPECT_TRUE(brigade.deleted);
}

// The 0.25 days are work enough for a unit to leave, yet the first update just starts its fade,
// since it can be seen. It goes once its opacity is zero.
TEST_F(RMBrigadeEnterProgressTest, ShouldFadeACachedUnitOutBeforeItGoesHomeWithItsLinkedUnits)
{
    RMBrigade& brigade = Brigade(*m_warband, Red, 2, true);
    RMEntityUnit* first = brigade.units.front().Live();
    ASSERT_NE(nullptr, first);
    // A mount linked to the first unit, in the game's unit list.
    RMEntityUnit& mount = Unit();
    RMLinkedUnit link;
    link.unit = mount.unitListLink;
    first->linkedUnits.push_back(link);
    // Counted after the mount was made, so that both it and its rider are in the number.
    const uint32_t listed = Game().GetUnits().size();

    Order(brigade, "returnhome", nullptr);
    Step(brigade, 0.25f);
    EXPECT_EQ(2u, brigade.GetUnitCount()) << "still in sight";
    EXPECT_EQ(2, first->fadeState);

    // Plays the end of the fade, which the test does not wait for.
    first->opacity = 0.0f;
    Step(brigade, 0.25f);
    EXPECT_EQ(1u, brigade.GetUnitCount());
    EXPECT_EQ(listed - 2, Game().GetUnits().size()) << "the unit and its mount leave the game's unit list";
}
} // namespace
