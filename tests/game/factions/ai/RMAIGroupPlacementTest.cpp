// Tests of the AI's groups of agents: the point a group previews as, forming a group under a leader or a new dummy, placing generals, the group's judgements and carrying a plan out.
#include "game/factions/ai/RMAIAgentGroup.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalHoldGround.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "support/AIForcesSupport.h"
#include "support/AIGroupSupport.h"
#include "support/EntityTestSupport.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
using POILink = RMAIGoal::POILink;

// The test goal whose new group leaders are dummies the test world makes and keeps.
using RMGroupingGoal = AITestLeaders<RMTestGoal>;

/*
 Land regions 1 to 3 cover x 0 to 30, y 0 to 10; a water region (id 50) lies beyond, x 30 to 40.
 Soldiers are melee brigades of the Wardens in a one-row line formation, standing in the region
 under them; the goal leads new groups with dummies that the test world makes and keeps.
*/
class RMAIGroupPlacementTest : public AIForcesWorld
{
protected:
    // The number lies clear of the land regions' ids 1 to 3. The error text of a failed preview
    // prints it, so the test of that text depends on this value.
    static constexpr uint32_t WaterRegionId = 50;

    RMAIGroupPlacementTest()
        : m_goal(*new RMGroupingGoal(DummyMaker(), &Wardens()))
    {
        // The grid comes first because Region() hands out its cells below. The regions must also
        // stand before a test makes a brigade, since FormUp and Place look up the region under a
        // position at that moment.
        MakeGrid(3, 1);
        auto water = std::make_unique<RMPathRegion>(nullptr, WaterRegionId);
        water->SetFlags(RMPathRegion::FlagWater);
        water->SetOutline({VX5Vector(30.0f, 0.0f), VX5Vector(40.0f, 0.0f), VX5Vector(40.0f, 10.0f),
                           VX5Vector(30.0f, 10.0f)});
        // The game takes the region over here, and the fixture keeps only the plain pointer that
        // comes back.
        m_water = Game().AddPathRegion(std::move(water));
        m_regions.Add(Game(), {&Region(0, 0), &Region(1, 0), &Region(2, 0), m_water});
    }
    // A melee brigade of the Wardens at the point, in a line formation, in the region under it.

    RMBrigade& Soldier(uint32_t id, const VX5Vector& at)
    {
        RMBrigade& brigade = Melee(id, at);
        // A soldier's brigade sees 20 about it, more than a general's initiative needs to count whole.
        TypeOf(brigade).consts[RMBrigadeType::ConstViewRange] = 20.0f;
        FormUp(brigade, at);
        return brigade;
    }
    RMBrigade& Commander(uint32_t id, const VX5Vector& at)
    {
        RMBrigade& brigade = General(id, at);
        FormUp(brigade, at);
        return brigade;
    }
    RMBrigade& Boat(uint32_t id, const VX5Vector& at)
    {
        RMBrigade& brigade = Ship(id, at);
        FormUp(brigade, at);
        return brigade;
    }
    // A test dummy leading the brigades (front to back in one column).
    RMBrigade& Lead(uint32_t id, const std::vector<RMBrigade*>& members)
    {
        // The leader stands where the first member stands, so the list must not be empty.
        RMBrigade& leader = Plain(id, members.front()->pos);
        leader.dummy = true;
        leader.faction = static_cast<int32_t>(Wardens().GetIndex());
        // Each member is linked both ways to the one before it. For {a, b} this gives leader, a, b
        // from front to back, and the group can be walked from either end.
        RMBrigade* before = &leader;
        for (RMBrigade* member : members)
        {
            GroupLink(*before, RMFormationManager::behind, *member);
            GroupLink(*member, RMFormationManager::front, *before);
            before = member;
        }
        return leader;
    }

    // A point made here is tied to an object, while one from Place() knows only a position and the
    // region under it. Many tests below tell a leader, city or ship from a bare place by this
    // difference.
    POILink Point(RMCmdObject& object) { return m_goal.AddObjectPOI(object.GetGameListLink(), false, nullptr, nullptr); }
    POILink Place(const VX5Vector& at) { return m_goal.AddPOI(at, Game().FindPathRegionAt(at), false, nullptr, nullptr); }
    // The order of the brigades is kept, and it matters: a preview that can't use the given
    // position falls back to the first agent.
    std::list<POILink> Points(const std::vector<RMBrigade*>& brigades)
    {
        std::list<POILink> points;
        for (RMBrigade* brigade : brigades)
            points.push_back(Point(*brigade));
        return points;
    }
    // Null comes back both for a dead link and for a point without an object. A test that expects
    // a bare place therefore has to check first that the link itself is alive.
    static RMCmdObject* ObjectOf(const POILink& poi) { return poi.Get() != nullptr ? poi->GetObject().Get() : nullptr; }
    // Defunct dummies are left out, so a leader that was made and then taken apart again doesn't
    // count as one that stayed.
    uint32_t CountDummies() const
    {
        uint32_t dummies = 0;
        for (const RMBrigade* brigade : Game().GetBrigades())
            if (brigade->IsDummy() && !brigade->IsDefunct())
                ++dummies;
        return dummies;
    }

    RMGroupingGoal& Goal() { return m_goal; }

private:
    void FormUp(RMBrigade& brigade, const VX5Vector& at)
    {
        // The base class's function has to be named in full, because the function of the same name
        // here hides it.
        AIForcesWorld::FormUp(brigade);
        brigade.faction = static_cast<int32_t>(Wardens().GetIndex());
        // Facing along x is angle 0. The test of turning a leader measures its tenth of tolerance
        // from this direction.
        brigade.dir = VX5Vector(1.0f, 0.0f);
        brigade.region = Game().FindPathRegionAt(at);
    }

    AIRegionIndex m_regions;
    RMGroupingGoal& m_goal;
    RMPathRegion* m_water = nullptr;
};

// --- PreviewGroup ---

TEST_F(RMAIGroupPlacementTest, ShouldPreviewAsThePreferredPointWhateverTheAgents)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(25.0f, 5.0f));
    const POILink preferred = Place(VX5Vector(15.0f, 5.0f));
    // The given position lies in the water and the agents stand far apart, yet neither matters
    // once a preferred point is passed. Comparing the pointers shows that the very same point
    // comes back and not a new one at its place.
    EXPECT_EQ(preferred.Get(), Goal().PreviewGroup(Points({&a, &b}), VX5Vector(35.0f, 5.0f), preferred).Get());
}

TEST_F(RMAIGroupPlacementTest, ShouldPreviewOneAgentAsItsOwnPoint)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    const std::list<POILink> agents = Points({&a});
    EXPECT_EQ(agents.front().Get(), Goal().PreviewGroup(agents, VX5Vector(15.0f, 5.0f), POILink()).Get());
}

// The same three agents get two answers. While the column is exactly a, b and c, leader 9 stands
// for them. Once d hangs behind c, the group no longer matches the list and a bare place at the
// given position is used.
TEST_F(RMAIGroupPlacementTest, ShouldPreviewAnExactGroupAsItsLeaderAndOneWithAnotherMemberAsAPosition)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(3.0f, 5.0f));
    RMBrigade& c = Soldier(3, VX5Vector(4.0f, 5.0f));
    RMBrigade& leader = Lead(9, {&a, &b, &c});
    EXPECT_EQ(&leader, ObjectOf(Goal().PreviewGroup(Points({&a, &b, &c}), VX5Vector(15.0f, 5.0f), POILink())));

    RMBrigade& d = Soldier(4, VX5Vector(5.0f, 5.0f));
    GroupLink(c, RMFormationManager::behind, d);
    GroupLink(d, RMFormationManager::front, c);
    const POILink preview = Goal().PreviewGroup(Points({&a, &b, &c}), VX5Vector(15.0f, 5.0f), POILink());
    ASSERT_NE(nullptr, preview.Get());
    EXPECT_EQ(nullptr, ObjectOf(preview)) << "a fourth member the agents lack leaves the leader out";
    EXPECT_EQ(VX5Vector(15.0f, 5.0f), preview->GetPos());
}

TEST_F(RMAIGroupPlacementTest, ShouldPreviewAgentsInOneCityAsTheCity)
{
    RMCity& city = AddCity(70);
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(3.0f, 5.0f));
    Hold(city, a);
    Hold(city, b);
    // The given position is on land and would have done for these soldiers, so this also shows
    // that a common holder is tried before the position.
    EXPECT_EQ(&city, ObjectOf(Goal().PreviewGroup(Points({&a, &b}), VX5Vector(15.0f, 5.0f), POILink())));
}

TEST_F(RMAIGroupPlacementTest, ShouldPreviewAtTheGivenPositionOnlyWhenItsRegionHasTheGroupsMedium)
{
    struct Case
    {
        const char* name;
        bool naval;
        VX5Vector position;
        VX5Vector expected;
    };
    // x 35 lies in the water region and x 15 on land. A land group offered (35, 5) therefore goes
    // to its first agent at (2, 5), and ships offered (15, 5) go to the first ship at (32, 5).
    const Case cases[] = {
        {"land group on land", false, VX5Vector(15.0f, 5.0f), VX5Vector(15.0f, 5.0f)},
        {"land group on water falls back to the first agent", false, VX5Vector(35.0f, 5.0f), VX5Vector(2.0f, 5.0f)},
        {"naval group on water", true, VX5Vector(35.0f, 5.0f), VX5Vector(35.0f, 5.0f)},
        {"naval group on land falls back to the first ship", true, VX5Vector(15.0f, 5.0f), VX5Vector(32.0f, 5.0f)},
    };
    uint32_t id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMBrigade& a = c.naval ? Boat(id, VX5Vector(32.0f, 5.0f)) : Soldier(id, VX5Vector(2.0f, 5.0f));
        RMBrigade& b = c.naval ? Boat(id + 1, VX5Vector(38.0f, 5.0f)) : Soldier(id + 1, VX5Vector(25.0f, 5.0f));
        // Brigades of earlier cases stay in the world, so each case takes two fresh ids.
        id += 2;
        const POILink preview = Goal().PreviewGroup(Points({&a, &b}), c.position, POILink());
        ASSERT_NE(nullptr, preview.Get());
        EXPECT_EQ(nullptr, ObjectOf(preview));
        EXPECT_EQ(c.expected, preview->GetPos());
        // A place made for a preview is volatile, unlike the point of a leader that ImplementGroup
        // has really put in place.
        EXPECT_TRUE(preview->IsVolatile());
    }
}

TEST_F(RMAIGroupPlacementTest, ShouldRefuseAgentListsItCannotPreview)
{
    // The agents are tested while a common container is still possible: a and b sit in one city.
    RMCity& city = AddCity(70);
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(25.0f, 5.0f));
    Hold(city, a);
    Hold(city, b);
    const POILink cityPoint = Point(city);
    POILink dead = Place(VX5Vector(7.0f, 5.0f));
    Goal().DeletePOI(dead);
    RMBrigade& lost = Soldier(3, VX5Vector(4.0f, 5.0f));
    // The point is made before its brigade is dropped, so the point lives on while its object is
    // gone. That is a different error from a link with no point at all.
    const POILink lostPoint = Point(lost);
    DropBrigade(lost);
    struct Case
    {
        const char* name;
        std::list<POILink> agents;
        std::wstring error;
    };
    // Where the bad entry comes later, the agent before it sits in the city. The search for a
    // common holder is then still running when it gets there, and so it meets the entry.
    const Case cases[] = {
        {"no agents", {}, L"Error previewing AI group. No agents defined."},
        {"a city first", {cityPoint, Point(a)}, L"Non-brigade POI found in agent list."},
        {"a dead point", {Point(a), POILink(), Point(b)}, L"Invalid POI found in agent list."},
        {"a lost object", {Point(a), lostPoint}, L"Invalid POI object found in agent list."},
        {"a city later", {Point(a), cityPoint}, L"Non-brigade POI found in agent list."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error, ThrownMessage([&] { Goal().PreviewGroup(c.agents, VX5Vector(15.0f, 5.0f), POILink()); }));
    }
}

TEST_F(RMAIGroupPlacementTest, ShouldStopTestingTheAgentsOnceNoCommonPlaceIsLeft)
{
    // a and b stand apart on land: after a nothing common is left, and the dead point is not met.
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(25.0f, 5.0f));
    // This list has the same shape as the "a dead point" case above, which threw. Here a is held
    // by nothing, so the empty link is never looked at and the given position is used.
    const POILink preview = Goal().PreviewGroup({Point(a), POILink(), Point(b)}, VX5Vector(15.0f, 5.0f), POILink());
    ASSERT_NE(nullptr, preview.Get());
    EXPECT_EQ(VX5Vector(15.0f, 5.0f), preview->GetPos());
}

TEST_F(RMAIGroupPlacementTest, ShouldPreviewShipsAsTheirCommonShipOnlyWhenAllAreAboardIt)
{
    RMBrigade& ship = Boat(5, VX5Vector(35.0f, 5.0f));
    // The soldiers are land brigades standing over water, so only the ship that holds them makes
    // sense of where they are. The given position on land would be free for them, and the ship
    // still goes first.
    RMBrigade& a = Soldier(1, VX5Vector(35.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(35.0f, 5.0f));
    Hold(ship, a);
    Hold(ship, b);
    EXPECT_EQ(&ship, ObjectOf(Goal().PreviewGroup(Points({&a, &b}), VX5Vector(15.0f, 5.0f), POILink())));
}

TEST_F(RMAIGroupPlacementTest, ShouldListThePositionsTriedWhenNoneTakesTheGroup)
{
    RMBrigade& a = Soldier(1, VX5Vector(32.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(38.0f, 5.0f));
    // The text lists the given position first and then each agent's own in list order, with region
    // 50 named for each. All three lie in the water, which a land group can't use.
    EXPECT_EQ(L"Error previewing group. No valid positions could be found. \n(35.00, 5.00) 50"
              L"\n(32.00, 5.00) 50, 0\n(38.00, 5.00) 50, 0",
              ThrownMessage([&] { Goal().PreviewGroup(Points({&a, &b}), VX5Vector(35.0f, 5.0f), POILink()); }));
}

// --- ImplementGroup ---

TEST_F(RMAIGroupPlacementTest, ShouldLetOneAgentStandForItselfWithoutADummy)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    // The group point at (15, 5) is not what comes back. The result is the agent's own point, and
    // no leader is made for a single brigade.
    const POILink result = Goal().ImplementGroup(Place(VX5Vector(15.0f, 5.0f)), Points({&a}), 0.0f);
    EXPECT_EQ(&a, ObjectOf(result));
    EXPECT_EQ(0u, CountDummies());
}

// Out of its old group a brigade keeps the group's formation as its own, or its next update finds none.
TEST_F(RMAIGroupPlacementTest, ShouldLetAnAgentOutOfItsOldGroupInThatGroupsFormation)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    Lead(900, {&a, &b});
    // The old group needs a target formation and an offset, or there would be nothing to carry
    // over. On leaving, the formation moves from the group's slot to the brigade's local one and
    // the offset goes back to zero, so no trace of the group stays with the brigade.
    RMFormationManager& formations = a.GetFormationManager();
    formations.SetFormation(RMFormationManager::GroupTarget,
                            std::unique_ptr<RMEntityFormation>(a.GetFormationTypeFor(1)->CreateFormation(1)));
    formations.SetGroupOffset(RMFormationManager::GroupTarget, VX5Vector(1.0f, 2.0f));
    EXPECT_EQ(&a, ObjectOf(Goal().ImplementGroup(Place(VX5Vector(15.0f, 5.0f)), Points({&a}), 0.0f)));
    EXPECT_FALSE(a.IsInGroup(0));
    EXPECT_NE(nullptr, formations.GetFormation(RMFormationManager::LocalTarget));
    EXPECT_EQ(nullptr, formations.GetFormation(RMFormationManager::GroupTarget));
    EXPECT_EQ(VX5Vector(), formations.GetGroupOffset(RMFormationManager::GroupTarget));
}

TEST_F(RMAIGroupPlacementTest, ShouldFormANewGroupUnderADummyAtAFreePosition)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    const POILink result = Goal().ImplementGroup(Place(VX5Vector(15.0f, 5.0f)), Points({&a, &b}), 0.0f);
    auto* leader = dynamic_cast<RMBrigade*>(ObjectOf(result));
    ASSERT_NE(nullptr, leader);
    EXPECT_TRUE(leader->IsDummy());
    EXPECT_EQ(VX5Vector(15.0f, 5.0f), leader->pos);
    // The dummy needs the region of the place where it is put, which is the second cell, and not
    // that of the first agent.
    EXPECT_EQ(&Region(1, 0), leader->region);
    EXPECT_EQ(leader, a.GetGroupLeader(0));
    EXPECT_EQ(leader, b.GetGroupLeader(0));
    EXPECT_EQ(leader, Wardens().FindBrigade(leader->GetID())) << "the faction knows its new leader";
    // A formed group's point has to last, whereas the places made by PreviewGroup are volatile.
    EXPECT_FALSE(result->IsVolatile());
}

TEST_F(RMAIGroupPlacementTest, ShouldFormTheSameAgentsIntoANewGroupAgainOnceTheOldOneIsGone)
{
    // Twenty of them, more than one row holds.
    std::vector<RMBrigade*> soldiers;
    for (uint32_t k = 0; k < 20; ++k)
        soldiers.push_back(&Soldier(k + 1, VX5Vector(1.0f + static_cast<float>(k), 5.0f)));
    const std::list<POILink> agents = Points(soldiers);
    // The place and the agents' points are made once and used in all three rounds, so forming a
    // group must not use them up.
    const POILink place = Place(VX5Vector(15.0f, 5.0f));
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        auto* leader = dynamic_cast<RMBrigade*>(ObjectOf(Goal().ImplementGroup(place, agents, 0.0f)));
        ASSERT_NE(nullptr, leader);
        EXPECT_EQ(leader, soldiers.back()->GetGroupLeader(0));
        // Layer 0 holds the real group and layer 1 the one laid out for preview. The count of 20
        // leaves out the dummy that leads them.
        EXPECT_EQ(20u, leader->CountGroupMembers(0, false));
        EXPECT_EQ(0u, leader->CountGroupMembers(1, false)) << "no preview group is left behind";
        std::list<RMBrigade::Link> members;
        // Dissolving the group sets the soldiers loose, so that the next round again needs a new
        // leader.
        leader->DissolveGroup(0, members, false);
    }
}

// A brigade named twice among the agents was laid out twice and linked to itself, after which every
// walk of its group ran forever. Each case forms its group first in a child process that a timer
// ends, so that such a loop fails the test instead of holding it, and then once more here.
using RMAIGroupPlacementDeathTest = RMAIGroupPlacementTest;

// The suite's name ends in DeathTest, which makes GoogleTest run it before the ordinary suites.
TEST_F(RMAIGroupPlacementDeathTest, ShouldTakeABrigadeNamedTwiceAmongTheAgentsAsOneMember)
{
    struct Case
    {
        const char* name;
        bool givenDummy;             // the group point is a dummy that leads two brigades already
        std::vector<size_t> agents;  // indices into the two loose brigades
        uint32_t members;            // the members the result leads
        uint32_t newDummies;
    };
    // In the first case a, b, a must give two members under one new dummy. In the second, one
    // brigade is left once the repeat is dropped, so it stands for itself without a dummy. In the
    // third, the given dummy's two brigades and the newcomer make three.
    const Case cases[] = {
        {"a new group of two named three times", false, {0, 1, 0}, 2, 1},
        {"one brigade named twice", false, {0, 0}, 1, 0},
        {"a dummy's group joined by one brigade named twice", true, {0, 0}, 3, 0},
    };
    // At most this many steps of a walk; one more tells a loop.
    constexpr uint32_t WalkCap = 64;
    // A loop returns 65, which no case expects, so it shows up as a wrong count. The walk starts
    // at GetGroupLeader, which has to give an ungrouped brigade itself for the second case to
    // count 1. Dummies take a step but are not counted.
    const auto countMembers = [](const RMBrigade& leader, uint32_t layer)
    {
        uint32_t count = 0;
        uint32_t steps = 0;
        for (const RMBrigade* member = leader.GetGroupLeader(layer); member != nullptr && steps <= WalkCap;
             member = member->GetNextGroupMember(layer, 0), ++steps)
            if (!member->IsDummy())
                ++count;
        return steps > WalkCap ? WalkCap + 1 : count;
    };
    uint32_t nextId = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMBrigade& a = Soldier(nextId++, VX5Vector(2.0f, 5.0f));
        RMBrigade& b = Soldier(nextId++, VX5Vector(4.0f, 5.0f));
        const RMBrigade* loose[] = {&a, &b};
        // A bare place asks for a new leader. The third case replaces it with the point of a dummy
        // that already leads c1 and c2.
        POILink group = Place(VX5Vector(15.0f, 5.0f));
        if (c.givenDummy)
        {
            RMBrigade& c1 = Soldier(nextId++, VX5Vector(6.0f, 5.0f));
            RMBrigade& c2 = Soldier(nextId++, VX5Vector(7.0f, 5.0f));
            group = Point(Lead(nextId++, {&c1, &c2}));
        }
        std::list<POILink> agents;
        for (size_t index : c.agents)
            agents.push_back(Point(const_cast<RMBrigade&>(*loose[index])));
        // Zero stands for failure, either because no leader came back or because preview links
        // remained. It can't be mistaken for a result, since each case expects at least one
        // member.
        const auto form = [&]() -> uint32_t
        {
            const auto* leader = dynamic_cast<const RMBrigade*>(ObjectOf(Goal().ImplementGroup(group, agents, 0.0f)));
            // No preview links stay behind.
            if (leader == nullptr || leader->IsInGroup(1))
                return 0;
            return countMembers(*leader, 0);
        };
        const uint32_t members = c.members;
        // The child works on its own copy of the world, so the brigades here are still loose when
        // form() runs again below. The alarm's signal ends a looping child without exit code 0,
        // and _Exit leaves without running destructors or exit handlers.
        EXPECT_EXIT(
            {
                alarm(60);
                std::_Exit(form() == members ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        // If the child failed, the same call here might never return, so the test stops before
        // making it.
        if (HasFailure())
            return;
        // The count is taken after Lead() has made the given dummy, and earlier cases may have
        // left some too. Only the difference tells how many this call made.
        const uint32_t dummiesBefore = CountDummies();
        EXPECT_EQ(c.members, form());
        EXPECT_EQ(dummiesBefore + c.newDummies, CountDummies());
        std::list<RMBrigade::Link> released;
        // Later cases should not meet these groups. A brigade that is its own leader is skipped,
        // which covers the second case and also b once the group it shared with a has been
        // dissolved.
        for (const RMBrigade* brigade : loose)
            if (RMBrigade* leader = brigade->GetGroupLeader(0); leader != brigade)
                leader->DissolveGroup(0, released, false);
    }
}

TEST_F(RMAIGroupPlacementTest, ShouldFormNoGroupAtABlockedPositionOrWithAnUnusableAgent)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    // A blocked place and a routing agent both give an empty link and not an exception. Both are
    // found before anything is made, so no dummy is left and a is not half joined.
    EXPECT_EQ(nullptr, Goal().ImplementGroup(Place(VX5Vector(35.0f, 5.0f)), Points({&a, &b}), 0.0f).Get());
    b.SetCaptiveState(RMBrigade::CaptiveRouting);
    EXPECT_EQ(nullptr, Goal().ImplementGroup(Place(VX5Vector(15.0f, 5.0f)), Points({&a, &b}), 0.0f).Get());
    EXPECT_EQ(0u, CountDummies());
    EXPECT_FALSE(a.IsInGroup(0));
}

TEST_F(RMAIGroupPlacementTest, ShouldLeaveTheAgentsGroupsAndOrdersAsTheyWereWhenNoGroupCanBeFormed)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    RMBrigade& c = Soldier(3, VX5Vector(6.0f, 5.0f));
    // a has an old group and c has an order, the two things that would be lost if agents were
    // released before it is certain that a group can be formed.
    RMBrigade& old = Lead(900, {&a, &b});
    c.SetCurrentCommand(MoveCommand().release());
    // A blocked place, then no dummy to lead.
    EXPECT_EQ(nullptr, Goal().ImplementGroup(Place(VX5Vector(35.0f, 5.0f)), Points({&a, &c}), 0.0f).Get());
    // With no maker, the goal gets no dummy. The place is on land this time, so the failure comes
    // from the missing leader alone.
    Goal().makeLeader = nullptr;
    EXPECT_EQ(nullptr, Goal().ImplementGroup(Place(VX5Vector(15.0f, 5.0f)), Points({&a, &c}), 0.0f).Get());
    EXPECT_EQ(&old, a.GetGroupLeader(0));
    EXPECT_NE(nullptr, c.currentCommand);
}

TEST_F(RMAIGroupPlacementTest, ShouldTakeAHalfMadeGroupApartWhenItsPlaceIsBlockedOnceLaidOut)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    // The place turns to water while the group is made, so that the second test fails.
    RMBrigade* made = nullptr;
    // The maker runs between the two tests of the place, which makes it the spot to change the
    // ground. The first test has passed on land and the second finds water. By then a leader
    // exists, so the call throws and has to undo its work.
    Goal().makeLeader = [&](const RMBrigade& first)
    {
        Region(1, 0).SetFlags(RMPathRegion::FlagWater);
        made = &Dummy(first);
        return made;
    };
    EXPECT_EQ(L"Can't place AI group. Given position is blocked. (15.00, 5.00)",
              ThrownMessage([&] { Goal().ImplementGroup(Place(VX5Vector(15.0f, 5.0f)), Points({&a, &b}), 0.0f); }));
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsDefunct());
    EXPECT_EQ(nullptr, Wardens().FindBrigade(made->GetID())) << "the faction lets the dummy go";
    EXPECT_FALSE(a.IsInGroup(0));
    EXPECT_FALSE(b.IsInGroup(0));
}

TEST_F(RMAIGroupPlacementTest, ShouldLayTheAgentsOutUnderAGivenDummyLeader)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& c = Soldier(4, VX5Vector(1.0f, 5.0f));
    RMBrigade& leader = Lead(9, {&a, &c});
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    // A general is not laid out in the column with the soldiers. It is put into one of them as its
    // container, so the test looks at containerLink and not at the group leader.
    RMBrigade& general = Commander(3, VX5Vector(3.0f, 5.0f));
    const POILink group = Point(leader);
    EXPECT_EQ(group.Get(), Goal().ImplementGroup(group, Points({&a, &b, &general}), 0.0f).Get());
    EXPECT_EQ(&leader, b.GetGroupLeader(0));
    EXPECT_EQ(&leader, a.GetGroupLeader(0));
    EXPECT_NE(nullptr, general.containerLink.Get()) << "the general serves one of the members";
}

TEST_F(RMAIGroupPlacementTest, ShouldLetABrigadeThatIsNoDummyLeadOnlyItself)
{
    RMBrigade& leader = Soldier(9, VX5Vector(10.0f, 5.0f));
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    // Two soldiers would have to be laid out under brigade 9, which only a dummy may lead. The
    // message names the leader's id, the number of agents and the id of the first one.
    EXPECT_EQ(L"Error implementing AI group. Non-dummy leader (9, ) was given for multiple agents (2) (Front: 1).",
              ThrownMessage([&] { Goal().ImplementGroup(Point(leader), Points({&a, &b}), 0.0f); }));

    RMBrigade& first = Commander(3, VX5Vector(11.0f, 5.0f));
    RMBrigade& second = Commander(4, VX5Vector(12.0f, 5.0f));
    // Generals need no layout, so the same brigade may be given for several of them. It takes both
    // in as their container, and its own point comes back.
    const POILink group = Point(leader);
    EXPECT_EQ(group.Get(), Goal().ImplementGroup(group, Points({&first, &second}), 0.0f).Get());
    EXPECT_EQ(&leader, first.containerLink.Get());
    EXPECT_EQ(&leader, second.containerLink.Get());
}

TEST_F(RMAIGroupPlacementTest, ShouldTurnALeaderOnlyWhenItsFacingIsOffByMoreThanATenth)
{
    struct Case
    {
        float facing;
        bool turned;
    };
    // The leader starts at angle 0. A difference of exactly 0.1 either way leaves it alone, and
    // 0.11 turns it to the full new facing.
    for (const Case c : {Case{0.1f, false}, Case{-0.1f, false}, Case{0.11f, true}, Case{3.0f, true}})
    {
        SCOPED_TRACE(c.facing);
        RMBrigade& leader = Soldier(9, VX5Vector(10.0f, 5.0f));
        const POILink group = Point(leader);
        ASSERT_EQ(group.Get(), Goal().ImplementGroup(group, {group}, c.facing).Get());
        const VX5Vector expected = c.turned ? RMAIGoal::DirectionOf(c.facing) : VX5Vector(1.0f, 0.0f);
        EXPECT_NEAR(expected.x, leader.GetDirection().x, 1e-5f);
        EXPECT_NEAR(expected.y, leader.GetDirection().y, 1e-5f);
        // Each case makes brigade 9 anew, so the old point and the old brigade have to go first.
        Goal().DeletePOI(group);
        DropBrigade(leader);
    }
}

// --- AssignGenerals ---

TEST_F(RMAIGroupPlacementTest, ShouldScoreAGeneralByWhatItAddsOverTheSquaredDistance)
{
    struct Case
    {
        float distance;
        float score;
    };
    // The general adds 2 levels, divided by the squared distance but by no less than 3. Distances
    // 0 and 1 therefore both give 2/3, and distance 2 gives 2/4. The floor also keeps a general on
    // the same spot from dividing by zero.
    for (const Case c : {Case{1.0f, 2.0f / 3.0f}, Case{2.0f, 2.0f / 4.0f}, Case{0.0f, 2.0f / 3.0f}})
    {
        SCOPED_TRACE(c.distance);
        RMBrigade& general = Commander(3, VX5Vector(10.0f + c.distance, 5.0f));
        RMBrigade& brigade = Soldier(1, VX5Vector(10.0f, 5.0f));
        general.skillLevels[0] = 2;
        EXPECT_FLOAT_EQ(c.score, RMAIGoal::ScoreGeneral(general, brigade));
        brigade.generalSkillLevels[0] = 2;
        EXPECT_FLOAT_EQ(0.0f, RMAIGoal::ScoreGeneral(general, brigade)) << "nothing over what it has";
        DropBrigade(general);
        DropBrigade(brigade);
    }
}

TEST_F(RMAIGroupPlacementTest, ShouldGiveAGeneralToTheBrigadeItAddsMostTo)
{
    RMBrigade& near = Soldier(1, VX5Vector(11.0f, 5.0f));
    RMBrigade& far = Soldier(2, VX5Vector(20.0f, 5.0f));
    RMBrigade& general = Commander(3, VX5Vector(10.0f, 5.0f));
    general.skillLevels[0] = 2;
    // The far brigade is listed first, so order can't decide this. The near one scores 2/3 at
    // distance 1, the far one 2/100 at distance 10.
    RMAIGoal::Brigades brigades{&far, &near};
    RMAIGoal::Brigades generals{&general};
    Goal().AssignGenerals(brigades, generals);
    EXPECT_EQ(&near, general.containerLink.Get());
    // A placed general leaves the generals' list and is not added to the brigades, because it now
    // goes wherever its container goes.
    EXPECT_TRUE(generals.empty());
    EXPECT_EQ(2u, brigades.size());
}

TEST_F(RMAIGroupPlacementTest, ShouldGiveAGeneralOfEqualScoresToTheFirstItMayJoin)
{
    RMBrigade& first = Soldier(1, VX5Vector(11.0f, 5.0f));
    RMBrigade& second = Soldier(2, VX5Vector(11.0f, 5.0f));
    RMBrigade& general = Commander(3, VX5Vector(10.0f, 5.0f));
    // Both brigades stand on the same spot and so score alike. A later one has to score higher to
    // take the general from an earlier one.
    RMAIGoal::Brigades brigades{&first, &second};
    RMAIGoal::Brigades generals{&general};
    Goal().AssignGenerals(brigades, generals);
    EXPECT_EQ(&first, general.containerLink.Get());
}

TEST_F(RMAIGroupPlacementTest, ShouldListAGeneralNoBrigadeMayTakeAndTakeTheGeneralsForNoBrigades)
{
    RMBrigade& foreign = Soldier(1, VX5Vector(11.0f, 5.0f));
    foreign.faction = static_cast<int32_t>(Raiders().GetIndex());
    RMBrigade& general = Commander(3, VX5Vector(10.0f, 5.0f));
    RMAIGoal::Brigades brigades{&foreign};
    RMAIGoal::Brigades generals{&general};
    Goal().AssignGenerals(brigades, generals);
    EXPECT_EQ(nullptr, general.containerLink.Get());
    // A general that finds no brigade of its own faction is put at the end of the brigades, so
    // that it is not lost but treated as a member in its own right.
    EXPECT_EQ((RMAIGoal::Brigades{&foreign, &general}), brigades);

    // With no brigades to join, the generals simply become the list of brigades, and the list they
    // came from is left empty.
    RMAIGoal::Brigades none;
    RMAIGoal::Brigades alone{&general};
    Goal().AssignGenerals(none, alone);
    EXPECT_EQ((RMAIGoal::Brigades{&general}), none);
    EXPECT_TRUE(alone.empty());
    EXPECT_EQ(nullptr, general.containerLink.Get());
}

// --- RMAIAgentGroup ---

TEST_F(RMAIGroupPlacementTest, ShouldTestTheMoraleOfTheLeaderUnlessADummyThenOfTheMembers)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    RMBrigade& leader = Lead(9, {&a, &b});
    leader.morale = 0.0f;
    a.morale = 0.4f;
    b.morale = 0.6f;
    const RMAIAgentGroup group(Point(leader), Points({&a, &b}));
    struct Case
    {
        float threshold;
        bool all;
        bool expected;
    };
    // The dummy's morale of 0 doesn't spoil any of these, so it is not tested. With 0.4 and 0.6
    // among the members, 0.5 holds for one but not for all. A morale equal to the threshold
    // passes, as the case of 0.4 shows.
    for (const Case c : {Case{0.5f, false, true}, Case{0.5f, true, false}, Case{0.4f, true, true},
                         Case{0.7f, false, false}})
    {
        SCOPED_TRACE(testing::Message() << c.threshold << " all " << c.all);
        EXPECT_EQ(c.expected, group.TestMorale(c.threshold, c.all));
    }
    // An empty group passes when all must hold and fails when one must. Callers that use the first
    // form have to know that it is also true of nobody.
    EXPECT_TRUE(RMAIAgentGroup().TestMorale(0.5f, true));
    EXPECT_FALSE(RMAIAgentGroup().TestMorale(0.5f, false));
}

TEST_F(RMAIGroupPlacementTest, ShouldTotalTheFoodOnceAndLastForEverWithoutEaters)
{
    RMBrigade& a = Boat(1, VX5Vector(32.0f, 5.0f));
    a.cargo[RMCmdObject::CargoSupplies].amount = 30.0f;
    const POILink point = Point(a);
    // The same point serves as leader and as the only member, so adding up both without a check
    // would give 60 supplies.
    const RMAIAgentGroup group(point, {point});
    const RMAIAgentGroup::Totals totals = group.GetTotals();
    EXPECT_FLOAT_EQ(30.0f, totals.supplies) << "the leader's point among the members counts once";
    EXPECT_FLOAT_EQ(0.0f, totals.consumption);
    // Without consumption there is nothing to divide by, and 1000 days stands for supplies that
    // never run out.
    EXPECT_FLOAT_EQ(1000.0f, totals.days);
}

TEST_F(RMAIGroupPlacementTest, ShouldAnswerForRecentCombatOfAnyBrigade)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    // The group has no leader here, so an empty leader link must be passed over and the members
    // still asked.
    const RMAIAgentGroup group(POILink(), Points({&a, &b}));
    EXPECT_FALSE(group.AnyWithinRange(0.05f));
    EXPECT_FALSE(group.AnyTimerBelow(0.05f));
    // Despite its name, AnyWithinRange answers from the melee timer, while AnyTimerBelow follows
    // the missile timer set below. One brigade under the limit is enough in either case.
    b.meleeTimer = 0.01f;
    EXPECT_TRUE(group.AnyWithinRange(0.05f));
    a.missileTimer = 0.01f;
    EXPECT_TRUE(group.AnyTimerBelow(0.05f));
}

// --- POI queries ---

TEST_F(RMAIGroupPlacementTest, ShouldGiveAPointsBrigadeAndWhetherItIsNaval)
{
    RMBrigade& soldier = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& boat = Boat(2, VX5Vector(32.0f, 5.0f));
    RMCity& city = AddCity(70);
    EXPECT_EQ(&soldier, Point(soldier)->GetBrigade());
    EXPECT_FALSE(Point(soldier)->IsNaval());
    EXPECT_TRUE(Point(boat)->IsNaval());
    // A city's point has an object that is not a brigade, and a bare place has no object at all.
    // Both give null here, and the question whether the city is naval is answered with false.
    EXPECT_EQ(nullptr, Point(city)->GetBrigade());
    EXPECT_FALSE(Point(city)->IsNaval());
    EXPECT_EQ(nullptr, Place(VX5Vector(5.0f, 5.0f))->GetBrigade());
}

// --- ImplementPlan ---

class RMAIGroupPlanTest : public RMAIGroupPlacementTest
{
protected:
    // A step of one brigade against the target point, with an "attack" command there.
    RMAISubPlan* MoveStep(RMBrigade& brigade, const POILink& target)
    {
        // The brigade's point is both the step's agent and its whole list of agents, so carrying
        // the step out needs no group and no dummy. The command is released from its owner because
        // the step takes it as a plain pointer.
        const POILink agent = Point(brigade);
        return new RMAISubPlan(agent, {agent}, target, Command("attack", target->GetPos()).release(), false, 1.0f);
    }
    RMAIGoal::PlanLink Plan(const std::vector<RMAISubPlan*>& steps)
    {
        // The plan takes its steps as plain pointers and is itself handed to the manager, which
        // gives back the link that the tests go on with.
        auto* plan = new RMTestPlan(Goal().GetSelf(), {1});
        for (RMAISubPlan* step : steps)
            plan->AddStep(step);
        return Manager().AddPlan(plan, false);
    }
};

TEST_F(RMAIGroupPlanTest, ShouldStopAtADeadTargetAfterTheFirstStepsCommandWentOut)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    POILink gone = Place(VX5Vector(25.0f, 5.0f));
    const RMAIGoal::PlanLink plan = Plan({MoveStep(a, Place(VX5Vector(15.0f, 5.0f))), MoveStep(b, gone)});
    // The target is deleted only after the plan is built, because MoveStep reads its position for
    // the command. The step is then left with a dead link, which is met only when the plan is
    // carried out.
    Goal().DeletePOI(gone);
    EXPECT_FALSE(Goal().ImplementPlan(plan));
    EXPECT_NE(nullptr, a.currentCommand) << "the first step's command went out";
    EXPECT_EQ(nullptr, b.currentCommand);
    // A plan that breaks off is not recorded as active, although the order already given to a is
    // not taken back.
    EXPECT_TRUE(Goal().GetActivePlans().empty());
}

TEST_F(RMAIGroupPlanTest, ShouldRecordAPlanWhoseStepsAllWentOut)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    const RMAIGoal::PlanLink plan = Plan({MoveStep(a, Place(VX5Vector(15.0f, 5.0f)))});
    EXPECT_TRUE(Goal().ImplementPlan(plan));
    EXPECT_NE(nullptr, a.currentCommand);
    ASSERT_EQ(1u, Goal().GetActivePlans().size());
    EXPECT_EQ(plan.Get(), Goal().GetActivePlans().front().Get());
}

TEST_F(RMAIGroupPlanTest, ShouldClearOnlyTheCommandsOfBrigadesOfItsOwnTaskForces)
{
    RMBrigade& own = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& other = Soldier(2, VX5Vector(4.0f, 5.0f));
    RMFactionTaskForce& force = *Wardens().MakeTaskForce(L"", std::list<RMBrigade*>{&own}, VX5Vector()).Get();
    // Tying the task force to the goal is what makes the brigade the goal's own. Without it,
    // ClearPlanCommands would have no reason to tell the first brigade from the second.
    force.SetGoal(Goal().GetSelf());
    const RMAIGoal::PlanLink plan = Plan({MoveStep(own, Place(VX5Vector(15.0f, 5.0f))),
                                          MoveStep(other, Place(VX5Vector(16.0f, 5.0f)))});
    ASSERT_TRUE(Goal().ImplementPlan(plan));
    Goal().ClearPlanCommands(plan.Get());
    EXPECT_EQ(nullptr, own.currentCommand);
    EXPECT_NE(nullptr, other.currentCommand) << "a brigade of no task force of this goal keeps its order";
}
TEST_F(RMAIGroupPlanTest, ShouldLeadATaskForceSideByANewDummyThatItsPlanCommandsAndStops)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    RMFactionTaskForce& force = *Wardens().MakeTaskForce(L"", std::list<RMBrigade*>{&a, &b}, VX5Vector(3.0f, 5.0f)).Get();
    force.SetGoal(Goal().GetSelf());
    constexpr int32_t land = RMFactionTaskForce::SideLand;
    // The leader of a side is only set by the preview, so GetLeader must be read after this call.
    Goal().PreviewTaskForceSide(force, land);
    const POILink preview = force.GetLeader(land);
    ASSERT_NE(nullptr, preview.Get());
    EXPECT_EQ(nullptr, ObjectOf(preview)) << "loose brigades plan as a place at the force's position";
    EXPECT_EQ(VX5Vector(3.0f, 5.0f), preview->GetPos());

    const POILink target = Place(VX5Vector(15.0f, 5.0f));
    // The step starts out with the previewed place as its agent. Carrying the plan out forms the
    // group and puts the new dummy's point there instead, which is why the agent is read back from
    // the step further down.
    auto* step = new RMAISubPlan(preview, force.GetPOIs(land), target, Command("attack", target->GetPos()).release(),
                                 false, 1.0f);
    const RMAIGoal::PlanLink plan = Plan({step});
    ASSERT_TRUE(Goal().ImplementPlan(plan));
    RMBrigade* dummy = step->GetAgent().Get() != nullptr ? step->GetAgent()->GetBrigade() : nullptr;
    ASSERT_NE(nullptr, dummy);
    EXPECT_TRUE(dummy->IsDummy());
    EXPECT_EQ(dummy, a.GetGroupLeader(0));
    EXPECT_EQ(dummy, b.GetGroupLeader(0));
    EXPECT_NE(nullptr, dummy->currentCommand) << "the group's leader carries the step's order";

    // Now the two brigades are exactly the members of one group, so the preview finds their leader
    // and no longer a bare place.
    Goal().PreviewTaskForceSide(force, land);
    EXPECT_EQ(dummy, ObjectOf(force.GetLeader(land))) << "the formed group plans as its leader";
    // The dummy was never put into the task force by name. Its order is cleared because of the
    // brigades it leads, or it would keep marching them after the plan has ended.
    Goal().ClearPlanCommands(plan.Get());
    EXPECT_EQ(nullptr, dummy->currentCommand) << "the dummy leads brigades of the goal's own task force";
}
} // namespace

// --- The hold-ground goal's group ---

namespace
{
using RMGroupingHoldGround = AITestLeaders<RMAIGoalHoldGround>;

class RMAIHoldGroundGroupTest : public RMAIGroupPlacementTest
{
protected:
    // The hold-ground goal of a task force of the brigades at the first one's place.
    RMGroupingHoldGround& HoldGround(const std::list<RMBrigade*>& brigades)
    {
        m_force = Wardens().MakeTaskForce(L"", brigades, brigades.front()->pos);
        // The goal gets the link to the force, and the line after gives the force its goal. Both
        // directions have to be set before UpdateGroup is called.
        auto& goal = *new RMGroupingHoldGround(DummyMaker(), &Wardens(), m_force);
        m_force->SetGoal(goal.GetSelf());
        return goal;
    }
    // Null covers both no leader yet and a leader point that is only a place, so a test can tell
    // that a brigade really leads.
    static RMBrigade* LeaderOf(const RMGroupingHoldGround& goal) { return ObjectOf(goal.GetLeader()) != nullptr
                                                                         ? goal.GetLeader()->GetBrigade()
                                                                         : nullptr; }
    RMFactionTaskForce& Force() { return *m_force.Get(); }

private:
    RMFactionTaskForce::Link m_force;
};

TEST_F(RMAIHoldGroundGroupTest, ShouldLetALoneBrigadeLeadItselfOutOfItsOldGroup)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    // The fixture's other goal puts both brigades under a dummy first, so that a has an old group
    // to leave.
    ASSERT_NE(nullptr, Goal().ImplementGroup(Place(VX5Vector(15.0f, 5.0f)), Points({&a, &b}), 0.0f).Get());
    RMGroupingHoldGround& goal = HoldGround({&a});
    // The result tells whether the leader changed, not whether the group did. A second call with
    // the same brigades therefore gives false.
    EXPECT_TRUE(goal.UpdateGroup());
    EXPECT_EQ(&a, LeaderOf(goal));
    EXPECT_FALSE(a.IsInGroup(0));
    EXPECT_NE(nullptr, a.GetFinalTargetFormation()) << "it keeps the group's formation as its own";
    EXPECT_FALSE(goal.UpdateGroup()) << "nothing changed";
}

TEST_F(RMAIHoldGroundGroupTest, ShouldLeadTwoOrMoreByANewDummyLaidOutAtTheForcesPosition)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    b.SetCurrentCommand(MoveCommand().release());
    RMGroupingHoldGround& goal = HoldGround({&a, &b});
    EXPECT_TRUE(goal.UpdateGroup());
    RMBrigade* dummy = LeaderOf(goal);
    ASSERT_NE(nullptr, dummy);
    EXPECT_TRUE(dummy->IsDummy());
    EXPECT_EQ(Force().GetPosition(RMFactionTaskForce::SideLand), dummy->pos);
    EXPECT_EQ(dummy, a.GetGroupLeader(0));
    EXPECT_EQ(dummy, b.GetGroupLeader(0));
    EXPECT_EQ(nullptr, b.currentCommand) << "a brigade laid out under the leader drops its order";
    EXPECT_EQ(dummy, Wardens().FindBrigade(dummy->GetID()));
    // The goal and its force share one and the same point for the leader, so whoever asks either
    // of them gets the same group.
    EXPECT_EQ(goal.GetLeader().Get(), Force().GetLeader(RMFactionTaskForce::SideLand).Get());
    // Settled: the same leader, no second dummy.
    EXPECT_FALSE(goal.UpdateGroup());
    EXPECT_EQ(dummy, LeaderOf(goal));
    EXPECT_EQ(1u, CountDummies());
}

TEST_F(RMAIHoldGroundGroupTest, ShouldLayANewcomerOutUnderTheDummyThatLeadsTheForce)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    RMGroupingHoldGround& goal = HoldGround({&a, &b});
    // This first call makes the dummy and lays a and b out, which drops their orders. The orders
    // that the test follows are given afterwards for that reason.
    goal.UpdateGroup();
    RMBrigade* dummy = LeaderOf(goal);
    RMBrigade& c = Soldier(3, VX5Vector(6.0f, 5.0f));
    a.SetCurrentCommand(MoveCommand().release());
    c.SetCurrentCommand(MoveCommand().release());
    Force().AddBrigade(BrigadeLink(c));
    // The newcomer is laid out although the result is false, since the dummy goes on leading.
    EXPECT_FALSE(goal.UpdateGroup()) << "the leader stays";
    EXPECT_EQ(dummy, c.GetGroupLeader(0));
    EXPECT_EQ(nullptr, c.currentCommand);
    EXPECT_NE(nullptr, a.currentCommand) << "a brigade that follows already keeps its order";
    EXPECT_EQ(1u, CountDummies());
}

TEST_F(RMAIHoldGroundGroupTest, ShouldTakeItsDummyGroupApartWhenItsForceEntersAHolding)
{
    // The command type has to be known before a command of that name can be built for the step.
    RMDefineCommandType(*App(), RMCommandDefinition("enter", "enter", "Command_AI"));
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    RMGroupingHoldGround& goal = HoldGround({&a, &b});
    goal.UpdateGroup();
    RMBrigade* dummy = LeaderOf(goal);
    ASSERT_NE(nullptr, dummy);
    RMCity& city = AddCity(40);
    // The city belongs to the same faction as the brigades, so this is a force entering its own
    // holding.
    city.faction = static_cast<int32_t>(Wardens().GetIndex());
    city.SetPosition(VX5Vector(15.0f, 5.0f));
    const POILink target = Goal().AddObjectPOI(city.GetGameListLink(), false, nullptr, nullptr);
    auto* plan = new RMTestPlan(goal.GetSelf(), {1});
    plan->AddStep(new RMAISubPlan(goal.GetLeader(), Force().GetPOIs(RMFactionTaskForce::SideLand), target,
                                  Command("enter", VX5Vector(15.0f, 5.0f), &city).release(), false, 12.0f));
    ASSERT_TRUE(goal.ImplementPlan(Manager().AddPlan(plan, false)));
    EXPECT_TRUE(goal.IsPlanComplete());
    EXPECT_TRUE(dummy->deleted) << "the dummy goes";
    EXPECT_EQ(nullptr, Wardens().FindBrigade(dummy->GetID()));
    // The step held a single command for the whole group. With the dummy gone it could reach
    // nobody, so each brigade has to hold an "enter" order of its own, free of both the group and
    // the task force.
    for (RMBrigade* brigade : {&a, &b})
    {
        EXPECT_FALSE(brigade->IsInGroup(0));
        EXPECT_EQ(nullptr, brigade->taskForce.Get());
        ASSERT_NE(nullptr, brigade->currentCommand);
        EXPECT_EQ("enter", brigade->currentCommand->GetType()->GetSpec().typeName);
    }
}

TEST_F(RMAIHoldGroundGroupTest, ShouldLetTheFirstBrigadeLeadWhereNoDummyCanBeMade)
{
    RMBrigade& a = Soldier(1, VX5Vector(2.0f, 5.0f));
    RMBrigade& b = Soldier(2, VX5Vector(4.0f, 5.0f));
    b.SetCurrentCommand(MoveCommand().release());
    RMGroupingHoldGround& goal = HoldGround({&a, &b});
    // ImplementGroup gives an empty link when no dummy can be made. UpdateGroup must still end
    // with a leader, so it falls back to the first brigade and leaves the second loose with its
    // order.
    goal.makeLeader = nullptr;
    EXPECT_TRUE(goal.UpdateGroup());
    EXPECT_EQ(&a, LeaderOf(goal));
    EXPECT_FALSE(b.IsInGroup(0));
    EXPECT_NE(nullptr, b.currentCommand) << "no group formed, no order dropped";
    EXPECT_EQ(0u, CountDummies());
}
} // namespace
