// Tests of the status-buff pass: which status buffs a brigade carries for its state, with which strength, and which rows leave their buff alone.
#include "game/brigades/RMBrigade.h"

#include "RMBrigadeFieldFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/types/VX5PtrList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Puts brigades into a chosen state, runs UpdateStatusBuffs and reads back which buffs they carry
// and how strong these are. The fixture fills the global buff kinds and skill costs that the pass
// depends on, and puts the global tables back afterwards. Tests start from a brigade in good order
// and change just what the row under test looks at, so a buff that appears can be traced to that
// change. Where a pass is run again on the same brigade, the test is about a buff being taken away
// or added as the state moves on.
class RMBrigadeStatusBuffsTest : public RMBrigadeFieldFixture
{
protected:
    RMBrigadeStatusBuffsTest()
    {
        // Every buff kind is defined, as the game's buff definitions define them.
        for (const char* kind : BuffKindNames)
        {
            // The node lives for one turn of the loop only, while the buff type built from it is
            // kept in m_buffTypes for the whole test.
            const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
                App(), std::string("<class>buff</class><type>") + kind + "</type>");
            m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(App(), node.get()));
        }
        // logistics (kept at index 2 of the cost table) costs 3 from level 1.
        g_skillCosts = {{{1, 2, 3, 4}, {1, 2, 3, 5}, {1, 3, 2, 3}, {2, 3, 4, 5}}};
    }
    ~RMBrigadeStatusBuffsTest() override
    {
        // The brigades let their buffs go before the buff types do.
        for (auto& brigade : m_brigades)
            if (brigade != nullptr)
                brigade->SetCurrentCommand(nullptr);
        // The game lets go of its units before the brigades themselves are destroyed. Clearing
        // m_brigades here matters too: left to the base class, it would happen after m_buffTypes
        // is gone, because derived members are destroyed first.
        Game().ClearUnits();
        m_brigades.clear();
        g_skillCosts = m_savedCosts;
        g_ruleConstants = m_savedRules;
        for (const auto& entry : m_entries)
            m_holdings.erase(entry);
    }

    // A fed, rested brigade of faction 1 in good order standing on the land.
    RMSelfTypedBrigade& Standing(int32_t faction = 1)
    {
        RMSelfTypedBrigade& brigade = Fighter(faction, VX5Vector(5.0f, 5.0f), 4);
        // Far above the 0.1 at which hunger starts, so a test that wants a hungry brigade has to
        // lower it.
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
        return brigade;
    }
    // The link by which the object is held or named, from a list of the test's own.
    RMCmdObject::Link LinkTo(RMCmdObject& object)
    {
        // The entry is remembered so that the destructor can take it out of the list again.
        m_entries.push_back(m_holdings.push_back(&object));
        return RMCmdObject::Link(m_entries.back());
    }
    // Ties both ends: the held brigade names its container and the holder lists it in its
    // contents. Some rows are checked on the held side (beached, can't leave) and others on the
    // holder's (general, troops aboard), so a half-made tie would not serve both.
    static void Hold(RMBrigade& held, RMBrigade& holder)
    {
        held.containerLink = holder.GetGameListLink();
        holder.contents.push_back(held.GetGameListLink());
    }
    static bool Carries(const RMBrigade& brigade, uint32_t buff) { return brigade.HasTypeFlag(buff); }
    // Gives -1 for a buff that is absent or has a null entry. No strength expected here is
    // negative, so a missing buff fails the comparison instead of passing as a strength of 0.
    static float StrengthOf(const RMBrigade& brigade, uint32_t buff)
    {
        const auto found = brigade.buffs.find(buff);
        return found != brigade.buffs.end() && found->second != nullptr ? found->second->GetStrength() : -1.0f;
    }

    std::vector<std::unique_ptr<RMEntityBuffType>> m_buffTypes;
    // These initialisers run before the constructor body, so the copies hold the tables as they
    // were before the test changed them.
    decltype(g_skillCosts) m_savedCosts = g_skillCosts;
    decltype(g_ruleConstants) m_savedRules = g_ruleConstants;
    // Links are made from entries of such a list, and this one serves objects that the test
    // creates itself, such as a trade route.
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> m_holdings{nullptr};
    std::vector<VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>>::iterator> m_entries;
};

// One row at an edge: the state set up, the buff looked at, whether it is carried and with what
// strength (none: only the presence is asked).
struct RowCase
{
    const char* name;
    // Receives a brigade fresh from Standing and changes it before the pass runs.
    std::function<void(RMBrigadeStatusBuffsTest&, RMSelfTypedBrigade&)> setUp;
    uint32_t buff;
    bool carried;
    // Left out for rows that ask for presence alone; Check then skips the strength comparison.
    std::optional<float> strength = std::nullopt;
};

// Runs a table of cases through the pass, one fresh brigade for each, so nothing set on one
// brigade or its type carries over to the next case. A failed case prints its name and the rest
// still run.
class RMBrigadeStatusBuffRowTest : public RMBrigadeStatusBuffsTest
{
protected:
    void Check(const std::vector<RowCase>& cases)
    {
        for (const RowCase& c : cases)
        {
            RMSelfTypedBrigade& brigade = Standing();
            c.setUp(*this, brigade);
            // The pass must come after setUp, since it turns the state of that moment into buffs.
            brigade.UpdateStatusBuffs();
            EXPECT_EQ(c.carried, Carries(brigade, c.buff)) << c.name;
            if (c.strength.has_value())
            {
                EXPECT_FLOAT_EQ(*c.strength, StrengthOf(brigade, c.buff)) << c.name;
            }
        }
    }
};

using Self = RMSelfTypedBrigade;
using Test = RMBrigadeStatusBuffsTest;
} // namespace

// Cases come in pairs around an edge: one value that just leaves the buff off and one that just
// brings it on. Supplies of exactly 0.1 and morale of exactly 0.5 are still good enough; 0.09 and
// 0.4 are not. Sprinting, camping and low morale take their strength from the stamina, camp
// progress or morale itself, so stamina 0.99 gives strength 0.99. The forest case marks the region
// rather than the brigade and nothing here unmarks it, so the open-land case stands ahead of it.
TEST_F(RMBrigadeStatusBuffRowTest, ShouldSetEachConditionRowOnlyPastItsEdge)
{
    Check({
        {"rested and walking", [](Test&, Self& b) { b.stamina = 1.0f; }, RMBrigade::BuffSprinting, false},
        {"stamina 0.99", [](Test&, Self& b) { b.stamina = 0.99f; }, RMBrigade::BuffSprinting, true, 0.99f},
        {"running rested", [](Test&, Self& b) { b.running = true; }, RMBrigade::BuffSprinting, true, 1.0f},
        {"no camp", [](Test&, Self&) {}, RMBrigade::BuffCamping, false},
        {"camp half made", [](Test&, Self& b) { b.campProgress = 0.5f; }, RMBrigade::BuffCamping, true, 0.5f},
        {"supplies 0.1", [](Test&, Self& b) { b.cargo[0].amount = 0.1f; }, RMBrigade::BuffNoSupply, false},
        {"supplies 0.09", [](Test&, Self& b) { b.cargo[0].amount = 0.09f; }, RMBrigade::BuffNoSupply, true},
        {"morale 0.5", [](Test&, Self& b) { b.morale = 0.5f; }, RMBrigade::BuffLowMorale, false},
        {"morale 0.4", [](Test&, Self& b) { b.morale = 0.4f; }, RMBrigade::BuffLowMorale, true, 0.4f},
        {"morale 0.4 without morale", [](Test&, Self& b) { b.morale = 0.4f; b.OwnType().usemorale = false; },
         RMBrigade::BuffLowMorale, false},
        {"morale 0.4 routing", [](Test&, Self& b) { b.morale = 0.4f; b.captiveState = RMBrigade::CaptiveRouting; },
         RMBrigade::BuffLowMorale, false},
        {"on open land", [](Test&, Self&) {}, RMBrigade::BuffForest, false},
        {"in a forest", [](Test&, Self& b) { b.region->SetFlags(b.region->GetFlags() | RMPathRegion::FlagForest); },
         RMBrigade::BuffForest, true},
        {"no cargo to carry", [](Test&, Self&) {}, RMBrigade::BuffHasCargo, false},
        {"a carrier with supplies", [](Test&, Self& b) { b.OwnType().carrycargo = true; }, RMBrigade::BuffHasCargo,
         true},
        {"a carrier emptied",
         [](Test&, Self& b)
         {
             b.OwnType().carrycargo = true;
             // Supplies are all that Standing loads, so emptying slot 0 leaves a carrier with
             // nothing to show.
             b.cargo[0].amount = 0.0f;
         },
         RMBrigade::BuffHasCargo, false},
        {"in melee", [](Test&, Self& b) { b.SetFlag(RMBrigade::FlagInMelee, true); }, RMBrigade::BuffLockedInCombat,
         true},
        {"cavalry in melee",
         [](Test&, Self& b)
         {
             b.SetFlag(RMBrigade::FlagInMelee, true);
             // The melee flag stays set; the cavalry move style alone keeps the buff off.
             b.OwnType().movestyle = RMBrigadeType::MoveCavalry;
         },
         RMBrigade::BuffLockedInCombat, false},
        {"routing in melee",
         [](Test&, Self& b)
         {
             b.SetFlag(RMBrigade::FlagInMelee, true);
             // Routing also wins over the melee flag, as it does over low morale.
             b.captiveState = RMBrigade::CaptiveRouting;
         },
         RMBrigade::BuffLockedInCombat, false},
    });
}

TEST_F(RMBrigadeStatusBuffsTest, ShouldShowRoutingAndSurrenderApartAndNeitherAsHunger)
{
    struct Case
    {
        RMBrigade::BrigadeCaptiveState state;
        bool routing;
        bool surrendered;
    };
    for (const Case& c : {Case{RMBrigade::CaptiveRouting, true, false}, Case{RMBrigade::CaptiveSurrendered, false, true},
                          Case{RMBrigade::CaptiveNormal, false, false}})
    {
        RMSelfTypedBrigade& brigade = Standing();
        // Supplies are empty in all three cases, so only the captive state decides whether hunger
        // shows. The normal case proves that it would show otherwise.
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 0.0f;
        brigade.captiveState = c.state;
        brigade.UpdateStatusBuffs();
        EXPECT_EQ(c.routing, Carries(brigade, RMBrigade::BuffRouting)) << c.state;
        EXPECT_EQ(c.surrendered, Carries(brigade, RMBrigade::BuffSurrender)) << c.state;
        EXPECT_EQ(c.state == RMBrigade::CaptiveNormal, Carries(brigade, RMBrigade::BuffNoSupply)) << c.state;
    }
}

TEST_F(RMBrigadeStatusBuffsTest, ShouldClearABuffOnceItsConditionEnds)
{
    RMSelfTypedBrigade& brigade = Standing();
    brigade.stamina = 0.5f;
    brigade.campProgress = 1.0f;
    brigade.UpdateStatusBuffs();
    ASSERT_TRUE(Carries(brigade, RMBrigade::BuffSprinting));
    ASSERT_TRUE(Carries(brigade, RMBrigade::BuffCamping));
    brigade.stamina = 1.0f;
    brigade.campProgress = 0.0f;
    // A day of its own for the second pass, so that statusStamp can be checked against the game
    // day on which the pass ran.
    Game().GetGameTime().SetDay(3.0f);
    brigade.UpdateStatusBuffs();
    EXPECT_FALSE(Carries(brigade, RMBrigade::BuffSprinting));
    EXPECT_FALSE(Carries(brigade, RMBrigade::BuffCamping));
    EXPECT_FLOAT_EQ(3.0f, brigade.statusStamp);
}

TEST_F(RMBrigadeStatusBuffsTest, ShouldLeaveTheRowsOfOtherKindsOfBrigadeAlone)
{
    // A brigade that is no water unit, carries no troops, eats nothing and is no caravan keeps
    // whatever those four rows' buffs it was given.
    RMSelfTypedBrigade& brigade = Standing();
    // With this off, the hunger row is skipped altogether, although the supplies below are at
    // zero. A skipped row neither adds nor clears its buff, unlike a row whose condition has
    // merely ended.
    brigade.OwnType().consumesupplies = false;
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 0.0f;
    for (uint32_t buff : {RMBrigade::BuffShipBeached, RMBrigade::BuffUnitsOnBoard, RMBrigade::BuffNoSupply,
                          RMBrigade::BuffTradeRouteBlocked})
        brigade.AddBuff(buff, 1.0f);
    brigade.UpdateStatusBuffs();
    for (uint32_t buff : {RMBrigade::BuffShipBeached, RMBrigade::BuffUnitsOnBoard, RMBrigade::BuffNoSupply,
                          RMBrigade::BuffTradeRouteBlocked})
        EXPECT_TRUE(Carries(brigade, buff)) << buff;
}

TEST_F(RMBrigadeStatusBuffsTest, ShouldShowAnInterruptedHomeRouteOnlyOnACaravan)
{
    // A route counts as blocked for 5 days after its last interruption. On day 100, one from day
    // 98 is 2 days old and shows, while one from day 90 is 10 days old and does not. The
    // destructor restores the constant.
    g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("consttraderouteblockdays"))] = 5.0f;
    Game().GetGameTime().SetDay(100.0f);
    RMTradeRoute route(App(), true);
    struct Case
    {
        uint32_t subclass;
        float lastInterrupt;
        bool carried;
    };
    for (const Case& c : {Case{RMBrigadeType::SubclassCaravan, 98.0f, true},
                          Case{RMBrigadeType::SubclassCaravan, 90.0f, false},
                          Case{RMBrigadeType::SubclassNone, 98.0f, false}})
    {
        RMSelfTypedBrigade& brigade = Standing();
        brigade.OwnType().subclass = c.subclass;
        // One route serves all the cases, so its day is set anew before each pass.
        route.lastinterupt = c.lastInterrupt;
        brigade.home = LinkTo(route);
        brigade.UpdateStatusBuffs();
        EXPECT_EQ(c.carried, Carries(brigade, RMBrigade::BuffTradeRouteBlocked)) << c.subclass << " " << c.lastInterrupt;
    }
}

// Both holders hold a general in the same way, so the holder's own subclass is the only difference
// between the cases. A general that holds another general does not show the buff.
TEST_F(RMBrigadeStatusBuffsTest, ShouldShowAGeneralOnlyOnABrigadeThatIsNoGeneral)
{
    struct Case
    {
        uint32_t holderSubclass;
        bool carried;
    };
    for (const Case& c : {Case{RMBrigadeType::SubclassNone, true}, Case{RMBrigadeType::SubclassGeneral, false}})
    {
        RMSelfTypedBrigade& holder = Standing();
        holder.OwnType().subclass = c.holderSubclass;
        RMSelfTypedBrigade& general = Standing();
        general.OwnType().subclass = RMBrigadeType::SubclassGeneral;
        Hold(general, holder);
        holder.UpdateStatusBuffs();
        EXPECT_EQ(c.carried, Carries(holder, RMBrigade::BuffHasGeneral)) << c.holderSubclass;
    }
}

TEST_F(RMBrigadeStatusBuffsTest, ShouldShowTroopsAboardOnlyForABrigadeThatIsNoGeneral)
{
    struct Case
    {
        uint32_t heldSubclass;
        bool carried;
    };
    for (const Case& c : {Case{RMBrigadeType::SubclassNone, true}, Case{RMBrigadeType::SubclassGeneral, false}})
    {
        RMSelfTypedBrigade& ship = Standing();
        // Without this the troops row would be skipped, whatever the ship holds.
        ship.OwnType().carrytroops = true;
        RMSelfTypedBrigade& held = Standing();
        held.OwnType().subclass = c.heldSubclass;
        // A held general does not count as troops aboard, though any contents at all would pass a
        // mere test for emptiness.
        Hold(held, ship);
        ship.UpdateStatusBuffs();
        EXPECT_EQ(c.carried, Carries(ship, RMBrigade::BuffUnitsOnBoard)) << c.heldSubclass;
        // What is held waits for its leader to take it out, and is never hungry there.
        held.cargo[RMCmdObject::CargoSupplies].amount = 0.0f;
        held.UpdateStatusBuffs();
        EXPECT_FALSE(Carries(held, RMBrigade::BuffNoSupply));
        EXPECT_FALSE(Carries(held, RMBrigade::BuffWaitingToExit)) << "its own leader is held and has no command";
        // The recruit flag is what keeps a held brigade from leaving. It is set only now, so the
        // passes above see a held brigade without it.
        held.SetFlag(RMBrigade::FlagNewRecruit, true);
        held.UpdateStatusBuffs();
        EXPECT_TRUE(Carries(held, RMBrigade::BuffCantLeave));
    }
}

// Having exactly the cost is enough: 3 points raise logistics from level 1, 2 points do not. Nine
// points show nothing when every skill is at the top, and no points show nothing even where all
// skills could still rise. In the last case 1 point is enough to raise skill 0 from level 0.
TEST_F(RMBrigadeStatusBuffsTest, ShouldShowARaisableSkillOnlyWhenThePointsCoverItsCost)
{
    struct Case
    {
        uint32_t points;
        std::array<uint32_t, RMBrigade::SkillCount> levels;
        bool carried;
    };
    // Index 1 is logistics: from level 1 it costs 3. Every other skill is kept at the top.
    for (const Case& c : {Case{3, {4, 1, 4, 4}, true}, Case{2, {4, 1, 4, 4}, false}, Case{9, {4, 4, 4, 4}, false},
                          Case{0, {0, 0, 0, 0}, false}, Case{1, {0, 4, 4, 4}, true}})
    {
        RMSelfTypedBrigade& brigade = Standing();
        brigade.skillPoints = c.points;
        brigade.skillLevels = c.levels;
        brigade.UpdateStatusBuffs();
        EXPECT_EQ(c.carried, Carries(brigade, RMBrigade::BuffLevelUp)) << c.points << " " << c.levels[1];
    }
}

TEST_F(RMBrigadeStatusBuffsTest, ShouldShowAnUnpaidArmyOnlyWhenItsUpkeepIsOwed)
{
    RMEntityFaction& computer = *Game().GetFactions().at(1);
    RMSelfTypedBrigade& dear = Standing();
    dear.OwnType().consts[RMBrigadeType::ConstCostPerDay] = 10.0f;
    computer.AddBrigade(dear.gameListLink);
    computer.UpdateIncome();
    // The cases below mean something only if the faction really fails to pay, so the test stops
    // here if it does not. A fraction of 1 means that none of the upkeep is covered.
    ASSERT_FLOAT_EQ(1.0f, computer.GetUnpaidFraction());
    struct Case
    {
        float cost;
        RMBrigade::BrigadeCaptiveState state;
        bool carried;
    };
    for (const Case& c : {Case{10.0f, RMBrigade::CaptiveNormal, true}, Case{0.0f, RMBrigade::CaptiveNormal, false},
                          Case{10.0f, RMBrigade::CaptiveRouting, false}})
    {
        RMSelfTypedBrigade& brigade = Standing();
        // The shortfall belongs to the faction, but the buff also needs an upkeep of the brigade's
        // own: at cost 0 nothing is owed to it.
        brigade.OwnType().consts[RMBrigadeType::ConstCostPerDay] = c.cost;
        brigade.captiveState = c.state;
        brigade.UpdateStatusBuffs();
        EXPECT_EQ(c.carried, Carries(brigade, RMBrigade::BuffUnpaid)) << c.cost << " " << c.state;
    }
    computer.RemoveBrigade(dear.GetID());
    // The unpaid fraction has to be worked out again once the costly brigade is gone. The last
    // brigade still costs 10 a day, so its missing buff comes from the faction's payment and not
    // from a lack of upkeep.
    computer.UpdateIncome();
    RMSelfTypedBrigade& paid = Standing();
    paid.OwnType().consts[RMBrigadeType::ConstCostPerDay] = 10.0f;
    paid.UpdateStatusBuffs();
    EXPECT_FALSE(Carries(paid, RMBrigade::BuffUnpaid));
}

// The general is tried from both sides: one of faction 1 is exempt, one of the player's faction is
// not. Escorts are tried for faction 1 only.
TEST_F(RMBrigadeStatusBuffsTest, ShouldShowAHomeHeldByAnotherFactionExceptForEscortsAndComputerGenerals)
{
    struct Case
    {
        int32_t brigadeFaction;
        uint32_t subclass;
        int32_t homeFaction;
        bool carried;
    };
    // Faction 0 is the player's.
    for (const Case& c : {Case{1, RMBrigadeType::SubclassNone, 0, true}, Case{1, RMBrigadeType::SubclassNone, 1, false},
                          Case{1, RMBrigadeType::SubclassEscort, 0, false},
                          Case{1, RMBrigadeType::SubclassGeneral, 0, false},
                          Case{0, RMBrigadeType::SubclassGeneral, 1, true}})
    {
        // Any object with a faction can stand in as a home; here it is another brigade, reached by
        // its game list link.
        RMSelfTypedBrigade& home = Standing(c.homeFaction);
        RMSelfTypedBrigade& brigade = Standing(c.brigadeFaction);
        brigade.OwnType().subclass = c.subclass;
        brigade.home = home.GetGameListLink();
        brigade.UpdateStatusBuffs();
        EXPECT_EQ(c.carried, Carries(brigade, RMBrigade::BuffHomeless))
            << c.brigadeFaction << " " << c.subclass << " " << c.homeFaction;
    }
}

TEST_F(RMBrigadeStatusBuffsTest, ShouldShowAShipBeachedOnlyOnLandAndNotWhileHeld)
{
    RMSelfTypedBrigade& ship = Standing();
    ship.OwnType().waterunit = true;
    ship.UpdateStatusBuffs();
    EXPECT_TRUE(Carries(ship, RMBrigade::BuffShipBeached)) << "standing on the land";
    RMSelfTypedBrigade& harbour = Standing();
    // Position and type stay the same; only the container is new. The second pass must therefore
    // clear the buff it set before, not just decline to add it.
    Hold(ship, harbour);
    ship.UpdateStatusBuffs();
    EXPECT_FALSE(Carries(ship, RMBrigade::BuffShipBeached));
}

TEST_F(RMBrigadeStatusBuffsTest, ShouldLockATriremeOnlyWithATriremeMetWithinAFewHours)
{
    struct Case
    {
        uint32_t enemySubclass;
        float contactAgo;
        bool carried;
    };
    Game().GetGameTime().SetDay(10.0f);
    for (const Case& c : {Case{RMBrigadeType::SubclassTrireme, 0.04f, true},
                          Case{RMBrigadeType::SubclassTrireme, 0.06f, false},
                          Case{RMBrigadeType::SubclassNone, 0.01f, false}})
    {
        RMSelfTypedBrigade& trireme = Standing();
        trireme.OwnType().subclass = RMBrigadeType::SubclassTrireme;
        trireme.SetFlag(RMBrigade::FlagInMelee, true);
        RMSelfTypedBrigade& enemy = Standing(0);
        enemy.OwnType().subclass = c.enemySubclass;
        // Contacts are keyed by the enemy's ID and hold a link to it with the day of contact, so
        // 0.04 ago is stored as day 9.96.
        trireme.engagedBy[enemy.GetID()] = {enemy.gameListLink, 10.0f - c.contactAgo};
        trireme.UpdateStatusBuffs();
        EXPECT_EQ(c.carried, Carries(trireme, RMBrigade::BuffLockedInCombat)) << c.enemySubclass << " " << c.contactAgo;
    }
}

// The flock never gets the melee flag, so the lock can come only from the capture command pending
// on it. It lasts as long as that command has made progress recently.
TEST_F(RMBrigadeStatusBuffsTest, ShouldLockAFlockUnderAFreshCaptureOutOfMelee)
{
    RMSelfTypedBrigade& flock = Standing();
    flock.OwnType().subclass = RMBrigadeType::SubclassSheep;
    auto* capture = new RMEntityCommand(&CommandType("capture"));
    // The test goes on using its own pointer to move the progress day, so the command must stay
    // pending until the last pass.
    flock.SetPendingCommand(capture);
    capture->SetLastProgressDay(Game().GetGameTime().GetDay());
    flock.UpdateStatusBuffs();
    EXPECT_TRUE(Carries(flock, RMBrigade::BuffLockedInCombat));
    // Just past the window, by the same 0.06 of a day that frees a trireme.
    capture->SetLastProgressDay(Game().GetGameTime().GetDay() - 0.06f);
    flock.UpdateStatusBuffs();
    EXPECT_FALSE(Carries(flock, RMBrigade::BuffLockedInCombat));
    // The destructor drops current commands only, so the pending one is dropped here.
    flock.SetPendingCommand(nullptr);
}
