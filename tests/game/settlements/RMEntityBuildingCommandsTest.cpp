// Tests of what a building offers the player's orders: the trade-route error between two buildings in its order, the context command, the command menu, the selection ring and the rollover tooltip.
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMHoldingKindsFixture.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Makes trade nodes and marks them as taken. The nodes of one test share a game, so a block that
// needs an untouched node makes its own.
class RMEntityBuildingCommandsTest : public RMHoldingKindsFixture
{
protected:
    // A trade node of kind T, of the faction, complete.
    template <class T = RMEntityBuilding> T& Node(uint32_t faction = 1, RMTradeNodeKind kind = TradeNodeLand)
    {
        // Stage 2.0 counts as complete; a building stands from 1.0.
        T& node = Holding<T>(2.0f, faction);
        // The kind is a property of the building's type, not of the node, so pairing a land with a
        // water node relies on the two having separate types.
        node.GetBuildingType()->tradenode = kind;
        return node;
    }
    // Gives the node a live route link that refers to no route.
    void TakePost(RMEntityBuilding& node) { node.tradeRouteLink = m_posts.push_back(nullptr); }

    // Owns the entries the nodes' links refer to, and is a member so that they last through the
    // test. The entries hold null: a live link alone marks a node as taken.
    VX5PtrList<RMTradeRoute, VX5PtrListLinkTypes::TrackedLink<RMTradeRoute>> m_posts{nullptr};
};

// The trade-route error table: the first reason that applies wins.
TEST_F(RMEntityBuildingCommandsTest, ShouldRefuseATradeRouteForTheFirstReasonInItsOrder)
{
    {
        SCOPED_TRACE("a farm and a mine: two farms, before the fire of a fresh attack");
        RMEntityFarm& farm = Node<RMEntityFarm>();
        RMEntityMine& mine = Node<RMEntityMine>();
        // A fresh attack would give 41 by itself, so the 39 shows that the kinds of holding are
        // compared first.
        mine.daysUnattacked = 0.05f;
        EXPECT_EQ(39u, farm.GetTradeRouteError(mine));
    }
    {
        SCOPED_TRACE("land and water: different kinds, before the fire and the route");
        RMEntityBuilding& land = Node();
        RMEntityBuilding& water = Node(1, TradeNodeWater);
        // The water node has both later reasons against it, the attack (41) and the route (40),
        // and the difference in kind still wins.
        water.daysUnattacked = 0.05f;
        TakePost(water);
        EXPECT_EQ(37u, land.GetTradeRouteError(water));
    }
    {
        SCOPED_TRACE("an attack 0.05 day ago on either end");
        RMEntityBuilding& a = Node();
        RMEntityBuilding& b = Node();
        b.daysUnattacked = 0.05f;
        EXPECT_EQ(41u, a.GetTradeRouteError(b));
        EXPECT_EQ(41u, b.GetTradeRouteError(a));
        // The limit itself is allowed: 0.05 day is too recent, 0.1 day is not.
        b.daysUnattacked = 0.1f;
        EXPECT_EQ(0u, a.GetTradeRouteError(b));
    }
    {
        SCOPED_TRACE("a burning farm and a plain node");
        RMEntityFarm& farm = Node<RMEntityFarm>();
        RMEntityBuilding& plain = Node();
        // Burning gives the same code as a recent attack.
        farm.activeburnlevel = 0.5f;
        EXPECT_EQ(41u, plain.GetTradeRouteError(farm));
    }
    {
        SCOPED_TRACE("a node that serves a route already");
        RMEntityBuilding& a = Node();
        RMEntityBuilding& b = Node();
        TakePost(a);
        // Asked from both ends, since a route on either node has to rule out the pair.
        EXPECT_EQ(40u, a.GetTradeRouteError(b));
        EXPECT_EQ(40u, b.GetTradeRouteError(a));
    }
    {
        SCOPED_TRACE("nodes of two factions do not pair");
        RMEntityBuilding& ours = Node(1);
        RMEntityBuilding& theirs = Node(0);
        EXPECT_EQ(6u, ours.GetTradeRouteError(theirs));
    }
}

TEST_F(RMEntityBuildingCommandsTest, ShouldOfferATradeRouteOnlyFromAStandingFreeNodeOfThePlayer)
{
    const auto offered = [](RMEntityBuilding& building)
    {
        ContextCommandRecord out;
        // Starts at a value other than 0, so that the check below proves the call wrote it. The
        // record is new each time, which lets an empty command type mean that nothing was offered.
        uint32_t flag = 7;
        building.AddContextCommands(out, flag);
        EXPECT_EQ(0u, flag);
        return out.commandType;
    };
    RMEntityBuilding& own = Node();
    EXPECT_EQ("createtraderoute", offered(own));
    own.stage = 0.999f;
    EXPECT_EQ("", offered(own)) << "not standing yet";
    own.stage = 2.0f;
    RMEntityBuilding& theirs = Node(0);
    EXPECT_EQ("", offered(theirs)) << "another faction's";
    Game().SetControlAll(true);
    EXPECT_EQ("createtraderoute", offered(theirs)) << "every side under control";
    // Switched back so that the refusals below are judged by ordinary ownership.
    Game().SetControlAll(false);
    RMEntityBuilding& plain = Node(1, TradeNodeNone);
    EXPECT_EQ("", offered(plain)) << "no trade node";
    // Comes last because the link stays on the node, which would then offer nothing in the earlier
    // checks.
    TakePost(own);
    EXPECT_EQ("", offered(own)) << "a route already";
}

TEST_F(RMEntityBuildingCommandsTest, ShouldCentreTheCameraFromTheFirstCellOfItsMenu)
{
    RMEntityBuilding& building = Node();
    const auto cells = Cells(building);
    // Stops here on an empty menu, since front() of an empty container is undefined.
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ((std::pair<std::string, uint32_t>{"centercameraselect", 0u}), cells.front());
}

TEST_F(RMEntityBuildingCommandsTest, ShouldRingABuffedStageOrAFarmAndAskAgainOtherwise)
{
    RMEntityBuilding& plain = Holding<RMEntityBuilding>(1.0f, 1);
    plain.BuildOutline();
    EXPECT_EQ(nullptr, plain.outline) << "a plain building without stage buffs has no ring";
    RMEntityFarm& farm = Holding<RMEntityFarm>(1.0f, 1);
    farm.BuildOutline();
    EXPECT_NE(nullptr, farm.outline) << "a farm rings its spacing";
    // The first call left no outline behind, so this one goes through the decision again and must
    // come to the same result.
    plain.BuildOutline();
    EXPECT_EQ(nullptr, plain.outline) << "asked again, still nothing to ring";
}

TEST_F(RMEntityBuildingCommandsTest, ShouldTellOfTheConstructionOnEveryIconWhileUnderConstruction)
{
    RMEntityBuilding& building = Holding<RMEntityBuilding>(0.5f, 1);
    // Three separate icons get the same text, so the construction notice takes the place of
    // whatever an icon would tell otherwise.
    for (uint32_t icon : {0u, 3u, 9u})
        EXPECT_EQ(L"Construction: Being built", building.BuildRolloverTooltip(icon).text.Expand()) << icon;
    // At exactly 1.0 the building stands, and the notice goes.
    building.stage = 1.0f;
    EXPECT_EQ(L"", building.BuildRolloverTooltip(0).text.Expand());
}
} // namespace
