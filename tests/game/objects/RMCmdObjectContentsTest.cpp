// Tests of the container chain and of the queries over what an object holds: counts, sieges, garrison, sorted contents and the small lookups.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMGameRules.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds small worlds of holdings and brigades and checks what an object answers about its
// container chain and its contents. Held puts a brigade into a container, Free makes one that
// stands outside, and GroupLink joins brigades into rows; each test then calls the query and
// compares the answer with pointers or numbers chosen to tell the rules apart. Lookups that need
// no game objects run in a plain suite without the fixture. The siege damage test writes a global
// rule constant, which outlives the test, so it sets it to zero again at its end.
class RMCmdObjectContainment : public RMCmdObjectHoldingFixture
{
};

TEST_F(RMCmdObjectContainment, ShouldFollowTheContainerChainToItsLiveEnd)
{
    HoldingObject& city = Holder();
    RMBrigade& ship = Held(city, *triremeType);
    RMBrigade& aboard = Held(ship, *fighterType);
    // The holding is two links up, so an answer that stopped at the direct container, the ship,
    // would fail here.
    EXPECT_EQ(&city, aboard.GetOutermostContainer());
    EXPECT_EQ(&city, city.GetOutermostContainer());

    // A destroyed container leaves a dead link: the brigade is then its own outermost container.
    RMBrigade& orphan = Free(*fighterType);
    // Made by the test itself, so that it can be destroyed while the orphan still links to it.
    auto gone = std::make_unique<HoldingObject>(App());
    gone->AssignID(0xFFFF, 0x10000);
    const auto entry = Game().GetCargoPiles().push_back(gone.get());
    Hold(*gone, orphan);
    // The list was given a raw pointer, so the entry has to go before the object does; otherwise
    // the list would keep a dangling pointer.
    Game().GetCargoPiles().erase(entry);
    gone.reset();
    EXPECT_EQ(&orphan, orphan.GetOutermostContainer());
}

TEST_F(RMCmdObjectContainment, ShouldAnswerItselfOnAChainThatComesBackOnItself)
{
    // Loops of one, two and three links, entered at the loop and from a brigade held by it.
    for (const size_t length : {size_t{1}, size_t{2}, size_t{3}})
    {
        SCOPED_TRACE(length);
        std::vector<RMBrigade*> loop;
        for (size_t k = 0; k < length; ++k)
            loop.push_back(&Free(*triremeType));
        // Each brigade is held by the next one and the last by the first. With three the links run
        // 0 to 1, 1 to 2 and 2 to 0; with one the modulo makes the brigade its own container.
        for (size_t k = 0; k < length; ++k)
            loop[k]->containerLink = loop[(k + 1) % length]->GetGameListLink();
        // This brigade leads into the loop but is not part of it. The walk never comes back to it,
        // so a check against the starting object alone would not end here.
        RMBrigade& aboard = Free(*fighterType);
        aboard.containerLink = loop.front()->GetGameListLink();
        EXPECT_EQ(loop.front(), loop.front()->GetOutermostContainer());
        EXPECT_EQ(loop.back(), loop.back()->GetOutermostContainer());
        EXPECT_EQ(&aboard, aboard.GetOutermostContainer());
        // Opens the loop again, so that no cyclic chain is left for later code that walks
        // containers.
        for (RMBrigade* brigade : loop)
            brigade->containerLink = Link();
    }
}

TEST_F(RMCmdObjectContainment, ShouldFindTheCommonContainerOnlyWhenEveryObjectSharesIt)
{
    HoldingObject& city = Holder();
    RMBrigade& a = Held(city, *fighterType);
    RMBrigade& b = Held(city, *fighterType);
    RMBrigade& field = Free(*fighterType);

    // An empty list is valid input and gives a null link.
    EXPECT_EQ(nullptr, RMCmdObject::GetCommonContainer({}).Get());
    EXPECT_EQ(&city, RMCmdObject::GetCommonContainer({a.GetGameListLink(), b.GetGameListLink()}).Get());
    // Both orders are tried, because the object without a container has to spoil the answer
    // whether it is the first one looked at or a later one.
    EXPECT_EQ(nullptr, RMCmdObject::GetCommonContainer({a.GetGameListLink(), field.GetGameListLink()}).Get());
    EXPECT_EQ(nullptr, RMCmdObject::GetCommonContainer({field.GetGameListLink(), a.GetGameListLink()}).Get());
    // A null link among the objects also means no common container, even though the other object
    // has one.
    EXPECT_EQ(nullptr, RMCmdObject::GetCommonContainer({Link(), a.GetGameListLink()}).Get());
    EXPECT_EQ(&city, RMCmdObject::GetCommonHolder({a.GetGameListLink(), b.GetGameListLink()}).Get());
}

TEST_F(RMCmdObjectContainment, ShouldGiveTheGroupLeaderAsHolderOfAGroupInTheField)
{
    RMBrigade& leader = Free(*bystanderType);
    leader.dummy = true;
    RMBrigade& a = Free(*fighterType);
    RMBrigade& b = Free(*fighterType);
    RMBrigade& c = Free(*fighterType);
    // The links name only neighbours: c is tied to the leader by way of b and a, so the leader has
    // to be found along the row.
    GroupLink(leader, Dir::behind, a);
    GroupLink(a, Dir::right, b);
    GroupLink(b, Dir::right, c);
    // The stranger has a leader too, but a different one, so merely having a leader is not enough
    // for a common holder.
    RMBrigade& otherLeader = Free(*bystanderType);
    RMBrigade& stranger = Free(*fighterType);
    GroupLink(otherLeader, Dir::behind, stranger);

    EXPECT_EQ(&leader,
              RMCmdObject::GetCommonHolder({a.GetGameListLink(), b.GetGameListLink(), c.GetGameListLink()}).Get());
    EXPECT_EQ(nullptr,
              RMCmdObject::GetCommonHolder({a.GetGameListLink(), stranger.GetGameListLink()}).Get());
    HoldingObject& city = Holder();
    // One object is in a group and the other is a holding outside it, so they share neither
    // container nor leader.
    EXPECT_EQ(nullptr, RMCmdObject::GetCommonHolder({a.GetGameListLink(), city.GetGameListLink()}).Get());
}

TEST_F(RMCmdObjectContainment, ShouldCountBrigadesAndUnitsLeavingOutDummiesAndGeneralsAndEscortsUnlessAll)
{
    HoldingObject& city = Holder();
    // The unit counts all differ, so a sum shows who was counted: 30 is 10 and 20, and 36 adds the
    // general's 1 and the escort's 5. The dummy's 7 is in neither sum.
    Held(city, *generalType, 1);
    Held(city, *escortType, 5);
    Held(city, *fighterType, 7).dummy = true;
    Held(city, *fighterType, 10);
    Held(city, *bystanderType, 20);
    // A null link in the contents has to be passed over; it must neither be followed nor raise the
    // brigade count.
    city.contents.push_back(Link());
    EXPECT_EQ(2u, city.CountContainedBrigades(false));
    EXPECT_EQ(4u, city.CountContainedBrigades(true));
    EXPECT_EQ(30u, city.CountContainedUnits(false));
    EXPECT_EQ(36u, city.CountContainedUnits(true));
}

TEST_F(RMCmdObjectContainment, ShouldCountAGarrisonOfATriremesFightersAndItsOwnLandFightersButNoCatapults)
{
    HoldingObject& city = Holder();
    RMBrigade& ship = Held(city, *triremeType, 4);
    Held(ship, *fighterType, 20);
    Held(ship, *catapultType, 3);
    Held(ship, *bystanderType, 9);
    Held(city, *fighterType, 10);
    Held(city, *fighterType, 20);
    Held(city, *catapultType, 6);
    Held(city, *bystanderType, 8);
    city.UpdateGarrisonCount();
    // The 50 are the 20 fighters aboard the trireme and the 10 and 20 directly in the city. The
    // trireme's own 4 units, both catapult brigades and both bystander brigades add nothing.
    EXPECT_EQ(50u, city.garrison);
    EXPECT_EQ(1u, city.garrisonStores);
    city.UpdateGarrisonCount();
    EXPECT_EQ(1u, city.garrisonStores) << "an unchanged count is not stored again";
}

TEST_F(RMCmdObjectContainment, ShouldSortContentsByContainerOrderLargestFirstKeepingEqualOrdersInPlace)
{
    HoldingObject& city = Holder();
    std::vector<RMBrigade*> made;
    // The order 3 appears twice, so a sort that is not stable could swap made[1] and made[2]. As
    // an unsigned 32-bit number -1 is 4294967295, which puts made[4] in front.
    for (int32_t order : {1, 3, 3, 2, -1})
    {
        // The order is a field of the type, not of the brigade, so each brigade needs a type of
        // its own.
        RMBrigadeType* type = Define(AIEntities(*App()), "order" + std::to_string(made.size()),
                                     RMBrigadeType::SubclassNone, true);
        type->containerorder = order;
        made.push_back(&Held(city, *type));
    }
    // A dummy is held as well and must not turn up in the sorted list.
    Held(city, *fighterType).dummy = true;
    // The list starts with a stale null entry; the exact comparison below fails unless the call
    // drops it.
    std::list<RMCmdObject::BrigadeLink> sorted{RMCmdObject::BrigadeLink()};
    city.GetSortedContents(sorted);
    std::vector<RMBrigade*> order;
    for (const RMCmdObject::BrigadeLink& entry : sorted)
        order.push_back(entry.Get());
    // A negative order compares as a large unsigned number.
    EXPECT_EQ((std::vector<RMBrigade*>{made[4], made[1], made[2], made[3], made[0]}), order);
}

TEST_F(RMCmdObjectContainment, ShouldAnswerForSiegeLeadersAndTheBesiegingFaction)
{
    HoldingObject& city = Holder();
    Held(city, *fighterType);
    RMBrigade& landLeader = Held(city, *bystanderType);
    landLeader.dummy = true;
    // The leader is a dummy with a front line. The plain fighter held before it has neither and
    // must not be taken for a siege leader.
    landLeader.frontLine = std::make_unique<VX5LineSegment>();
    EXPECT_EQ(&landLeader, city.FindSiegeLeader(false));
    // The flag chooses between two sorts of leader: this one is found with false, and true finds
    // none.
    EXPECT_EQ(nullptr, city.FindSiegeLeader(true));
    EXPECT_TRUE(city.HasSiegeLeader(landLeader.GetID()));
    EXPECT_FALSE(city.HasSiegeLeader(city.contents.front().Get()->GetID()));

    // With nobody in the leader's row the argument comes back as the answer, so 7 is simply a
    // value that no faction here has.
    EXPECT_EQ(7, city.GetBesiegingFaction(7)) << "a siege row without brigades";
    RMBrigade& first = Free(*fighterType);
    first.faction = 1;
    // The captor counts before the brigade's own faction, so the answer below is 2 and not 1.
    first.captorFaction = 2;
    GroupLink(landLeader, Dir::behind, first);
    EXPECT_EQ(2, city.GetBesiegingFaction(7));
}

TEST_F(RMCmdObjectContainment, ShouldSumTheSiegeDamageOfStandingFightingMembersOfEachRow)
{
    const int32_t constant = RMRuleConstantIndex("constsiegedamageperday");
    // A negative index would become a huge one in the cast to size_t, so the test has to stop here
    // instead of writing outside the array.
    ASSERT_GE(constant, 0);
    g_ruleConstants[static_cast<size_t>(constant)] = 2.0f;
    HoldingObject& city = Holder();
    // The constant is already set, so the zero comes from the absence of a siege row.
    EXPECT_EQ(0.0f, city.GetSiegeDamageRate());
    RMBrigade& leader = Held(city, *bystanderType);
    leader.dummy = true;
    leader.frontLine = std::make_unique<VX5LineSegment>();
    // Only this brigade counts: 10 units times the constant 2 gives 20. The other three have 100
    // units each, so counting just one of them by mistake would give 220.
    RMBrigade& standing = Free(*fighterType, 10);
    standing.followGroupCurrent = true;
    // Differs from the standing brigade, apart from its size, only in that followGroupCurrent is
    // not set.
    RMBrigade& walking = Free(*fighterType, 100);
    RMBrigade& slave = Free(*fighterType, 100);
    slave.followGroupCurrent = true;
    slave.SetCaptiveState(RMBrigade::CaptiveSlave);
    RMBrigade& workers = Free(*bystanderType, 100);
    workers.followGroupCurrent = true;
    GroupLink(leader, Dir::behind, standing);
    GroupLink(standing, Dir::right, walking);
    GroupLink(walking, Dir::right, slave);
    GroupLink(slave, Dir::right, workers);
    EXPECT_FLOAT_EQ(20.0f, city.GetSiegeDamageRate());
    g_ruleConstants[static_cast<size_t>(constant)] = 0.0f;
}

TEST_F(RMCmdObjectContainment, ShouldHaveDefendersOnlyInFightingBrigadesThatAreNoGeneralsNorNewOrDefeated)
{
    HoldingObject& city = Holder();
    Held(city, *generalType);
    Held(city, *bystanderType);
    RMBrigade& fresh = Held(city, *fighterType);
    fresh.SetNewRecruit(true);
    RMBrigade& beaten = Held(city, *fighterType);
    beaten.SetFlag(RMWorldObject::FlagDefeated, true);
    // Each of the four brigades is ruled out for a different reason, so the plain fighter added
    // next is what turns the answer.
    EXPECT_FALSE(city.HasDefenders());
    Held(city, *fighterType);
    EXPECT_TRUE(city.HasDefenders());
}

TEST_F(RMCmdObjectContainment, ShouldTestBrigadeSubclassesAndLinkedBrigades)
{
    RMBrigade& general = Free(*generalType);
    RMBrigade& catapult = Free(*catapultType);
    HoldingObject& city = Holder();
    EXPECT_TRUE(general.IsTypeState1());
    EXPECT_FALSE(general.IsTypeState3());
    EXPECT_TRUE(catapult.IsTypeState3());
    // The form with a number has to agree with the named query for the same subclass.
    EXPECT_TRUE(catapult.IsTypeState(3));
    EXPECT_FALSE(city.IsTypeState(0)) << "no brigade";
    EXPECT_EQ(&general, RMCmdObject::GetLinkedBrigade(general.GetGameListLink()));
    // A live object that is no brigade gives null just as an empty link does, so callers need only
    // one check.
    EXPECT_EQ(nullptr, RMCmdObject::GetLinkedBrigade(city.GetGameListLink()));
    EXPECT_EQ(nullptr, RMCmdObject::GetLinkedBrigade(Link()));

    city.cargo[RMCmdObject::CargoSupplies].amount = 0.09f;
    EXPECT_TRUE(city.IsValueBelowTenth());
    // The limit itself is excluded: exactly 0.1f no longer counts as below a tenth.
    city.cargo[RMCmdObject::CargoSupplies].amount = 0.1f;
    EXPECT_FALSE(city.IsValueBelowTenth());
}

TEST_F(RMCmdObjectContainment, ShouldKnowTheRowStartsOfAGroupAndWhetherItsLeaderSieges)
{
    RMBrigade& leader = Free(*bystanderType);
    leader.dummy = true;
    RMBrigade& a = Free(*fighterType);
    RMBrigade& b = Free(*fighterType);
    RMBrigade& alone = Free(*fighterType);
    GroupLink(leader, Dir::behind, a);
    GroupLink(a, Dir::right, b);
    // The leader and the brigade directly behind it start rows. Brigade b is reached by a step to
    // the right and starts none, and neither does a brigade without any group.
    EXPECT_TRUE(leader.IsRowStart(0));
    EXPECT_TRUE(a.IsRowStart(0));
    EXPECT_FALSE(b.IsRowStart(0));
    EXPECT_FALSE(alone.IsRowStart(0));
    // The argument matters: the same brigade is a row start for 0 but not for 1.
    EXPECT_FALSE(a.IsRowStart(1));

    const ScopedSampleGameStrings strings;
    const std::unique_ptr<VX5ConfigNode> node =
        VX5ConfigNode::FromXMLText(App(), "<article>Command_Move</article><command>siege</command>");
    RMEntityCommandType type(App(), node.get());
    EXPECT_FALSE(b.IsLeaderSieging());
    // The command is given to the leader while the question goes to b, so the answer has to come
    // from the leader of b's group.
    leader.SetCurrentCommand(new RMEntityCommand(&type));
    EXPECT_TRUE(b.IsLeaderSieging());
    // The command was built with the address of the local type, so it is taken from the leader
    // before that type goes out of scope.
    leader.SetCurrentCommand(nullptr);
}

TEST_F(RMCmdObjectContainment, ShouldTellWhichWayATradeRouteSuppliesEachEnd)
{
    // Without holdings the end's id is 0; any other id stands for the start.
    RMTradeRoute route(App());
    const uint32_t end = route.GetEndObjId();
    const uint32_t start = end + 5;
    // The sign gives the direction: -2 brings the start 2 and the end 0, never a negative rate; a
    // positive rate does the reverse.
    route.transferrate = -2.0f;
    EXPECT_EQ(2.0f, route.GetSupplyRateTo(start));
    EXPECT_EQ(0.0f, route.GetSupplyRateTo(end));
    EXPECT_TRUE(route.IsSupplying(start));
    EXPECT_FALSE(route.IsSupplying(end));
    route.transferrate = 3.0f;
    EXPECT_EQ(0.0f, route.GetSupplyRateTo(start));
    EXPECT_EQ(3.0f, route.GetSupplyRateTo(end));
    EXPECT_FALSE(route.IsSupplying(start));
    EXPECT_TRUE(route.IsSupplying(end));
    route.transferrate = 0.0f;
    // At a rate of zero neither end is supplied, so one end's answer is not simply the opposite of
    // the other's.
    EXPECT_FALSE(route.IsSupplying(start));
    EXPECT_FALSE(route.IsSupplying(end));
}

TEST(RMCmdObjectLookups, ShouldGiveIconRectanglesOfBothAtlases)
{
    // The values are x, y, width and height as fractions of the atlas. With 8 icons in a row,
    // index 11 is column 3 of row 1, hence 3/8 and 1/8; with 16, index 31 is column 15 of row 1,
    // hence 15/16 and 1/16. These fractions are exact in binary, so plain equality works.
    EXPECT_EQ((std::array<float, 4>{0.0f, 0.0f, 0.125f, 0.125f}), RMCmdObject::GetIconRect8(0));
    EXPECT_EQ((std::array<float, 4>{0.375f, 0.125f, 0.125f, 0.125f}), RMCmdObject::GetIconRect8(11));
    EXPECT_EQ((std::array<float, 4>{0.9375f, 0.0625f, 0.0625f, 0.0625f}), RMCmdObject::GetIconRect16(31));
}

TEST(RMCmdObjectLookups, ShouldClampFractionsAndTurnNotANumberIntoZero)
{
    EXPECT_EQ(0.0f, RMCmdObject::ClampFraction(-0.5f));
    EXPECT_EQ(0.25f, RMCmdObject::ClampFraction(0.25f));
    EXPECT_EQ(1.0f, RMCmdObject::ClampFraction(3.0f));
    // Ordered comparisons with not-a-number are false, so a clamp built on them alone could let it
    // through.
    EXPECT_EQ(0.0f, RMCmdObject::ClampFraction(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(RMCmdObjectContainment, ShouldSetAProgressRecordsFractionClampedAndNotANumberAsZero)
{
    HoldingObject& object = Holder();
    RMObjectTag record(Game().FindCmdObjectById(object.GetID()), nullptr);
    const struct
    {
        float x;
        float fraction;
    } cases[] = {{0.4f, 0.4f},
                 {-0.1f, 0.0f},
                 {1.5f, 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases)
    {
        // No case expects 0.5, so a call that left the record unchanged would be noticed.
        record.SetProgress(0.5f);
        RMCmdObject::SetFraction(record, c.x);
        EXPECT_EQ(c.fraction, record.GetProgress()) << c.x;
    }
}

TEST(RMCmdObjectLookups, ShouldClampTheIndexAndItsUpperBoundToTheTypesList)
{
    // The last row guards the unsigned count: read as signed, 0xFFFFFFFF entries would be -1 and
    // drag both results below zero, whereas here both indexes have to stay as they are.
    const struct
    {
        uint32_t entries;
        int32_t a;
        int32_t b;
        int32_t index;
        int32_t upper;
    } cases[] = {
        {5, 1, 3, 1, 3},   // both within the list
        {5, 2, 9, 2, 4},   // the upper index stops at the last entry
        {5, 7, 9, 4, 4},   // and the index at the upper one
        {5, 3, 1, 1, 1},   // an index past the upper one comes down to it
        {1, 0, 0, 0, 0},   // a list of one
        {0, 2, 3, -1, -1}, // an empty list has no last entry
        {0xFFFFFFFFu, 2, 0x7FFFFFFF, 2, 0x7FFFFFFF},
    };
    for (const auto& c : cases)
    {
        // The upper bound is limited first and the index then to the result: for 5 entries with 7
        // and 9 the bound drops to 4 and the index follows to 4.
        const RMCmdObject::IndexRange range = RMCmdObject::ClampIndexToTypeList(c.entries, c.a, c.b);
        EXPECT_EQ(c.index, range.index) << c.entries << " entries, " << c.a << ", " << c.b;
        EXPECT_EQ(c.upper, range.upper) << c.entries << " entries, " << c.a << ", " << c.b;
    }
}
} // namespace
