// Tests of the shared siege plan: the march to the line, the line filled by rank and width, the catapults' shots, the line joined when the plan is carried out, and a step's found path handed to its brigade.
#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAICombatFixture.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/settlements/RMCity.h"
#include "support/AIGroupSupport.h"
#include "support/AIPlanSteps.h"
#include "vx5/2d/VX5PathSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace
{
using POILink = RMAIGoal::POILink;
using Candidate = RMAIGoal::SiegeCandidate;
using SiegeGoal = AITestLeaders<RMTestGoal>;

// Asks an AI goal to besiege city 50 and checks what comes back. Most tests give the city a siege
// leader with a straight path, gather brigades into a task force and call MakeSiegePlan, which
// answers with one of the three numbers below. A finished plan lands in the goal's pending plans,
// where its name, steps, agents and members are read. Other tests call FillSiegeLine with bare
// widths, or run ImplementPlan and ImplementGroup to see brigades joined to the leader. With the
// approach switched on the first answer is Pending, so those tests call FinishRequests and then
// plan a second time.
constexpr int32_t Pending = 0;
constexpr int32_t Done = 1;
constexpr int32_t Failed = 2;
constexpr uint32_t CityId = 50;
constexpr uint32_t LeaderId = 60;
constexpr uint32_t SiegeFormation = 15;

// Handed to MakeSiegePlan as its callback. It leaves the plan untouched and answers Done at once,
// so the steps a test reads come from the planning itself.
int32_t ScoreNothing(RMAIPlan*)
{
    return Done;
}

// --- The line filled from the ranked candidates ---

struct FillCase
{
    const char* name;
    // Widths in ranked order, best first; the fill takes them from the front.
    std::vector<float> widths;
    // Brigades in the line already, and the length they take.
    size_t inLine;
    float lineLength;
    float pathLength;
    // How many candidates are expected to join, counted from the front and without those already
    // in the line.
    size_t taken;
};

class RMAISiegeLineFill : public testing::TestWithParam<FillCase>
{
};

TEST_P(RMAISiegeLineFill, ShouldTakeTheBestWhileTheLineAndItsSpareStayBelowThePath)
{
    const FillCase& c = GetParam();
    std::list<Candidate> candidates;
    // Point and score stay empty because the fill goes by list order and width; ranking has to
    // happen before it.
    for (float width : c.widths)
        candidates.push_back({POILink(), 0.0f, width});
    // Empty links stand for the brigades already in line. Their number tells the fill that the
    // line is not empty, while the length they take is passed separately.
    std::list<POILink> line(c.inLine);
    RMAIGoal::FillSiegeLine(candidates, line, c.lineLength, c.pathLength);
    EXPECT_EQ(c.inLine + c.taken, line.size());
}

// The path of the exact case is written as the float sum itself and not as 2.65, since the case
// depends on equality and a rounded literal could land on either side of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAISiegeLineFill,
    testing::Values(FillCase{"AnEmptyLineTakesOneWiderThanThePath", {2.4f, 1.2f}, 0, 0.0f, 1.0f, 1},
                    FillCase{"ASecondIsRefusedWhenItReachesThePathExactly", {1.2f, 1.2f}, 0, 0.0f,
                             1.2f + 1.2f + 0.25f, 1},
                    FillCase{"ASecondFitsJustBelow", {1.2f, 1.2f}, 0, 0.0f, 2.66f, 2},
                    FillCase{"TheFirstMisfitEndsTheChoice", {1.2f, 2.4f, 1.2f}, 0, 0.0f, 3.0f, 1},
                    FillCase{"AFullLineTakesNobody", {1.2f}, 1, 3.0f, 3.0f, 0},
                    FillCase{"ALineWithRoomTakesNoneThatReachesTheEnd", {1.2f}, 1, 2.4f, 3.0f, 0}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

/*
 The Wardens besiege the Raiders' city 50 on the city's ground east of the home region, left
 through the home region's east side (x -900); its land siege leader 60 holds a straight path 5
 south of it. The Wardens' brigades stand 5 west of that side unless a test moves them; the
 goal's new groups are led by the world's dummies.
*/
class RMAISiegePlanTest : public RMAICombatWorld
{
protected:
    // Members are built in the order they are declared, so the regions and the city exist before
    // the goal, and all three are ready when this body runs. The fixture keeps a bare reference to
    // the goal and does not delete it.
    RMAISiegePlanTest() : goal(*new SiegeGoal(DummyMaker(), &Wardens()))
    {
        for (const char* type : {"siege", "construct"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
        OnCityGround(city);
        city.faction = static_cast<int32_t>(Raiders().GetIndex());
        m_regions.Add(Game(), {&Home(), &CityGround()});
    }

    // Turns a brigade of the fixture into one of the Wardens. The faction is set before the
    // brigade is formed up, and the same object is returned so that calls can be nested.
    RMBrigade& Ours(RMBrigade& brigade)
    {
        brigade.faction = static_cast<int32_t>(Wardens().GetIndex());
        FormUp(brigade);
        return brigade;
    }
    // The siege weight is written to the brigade's type, not to the brigade itself; the ranking in
    // a true siege reads it from there.
    RMBrigade& Soldier(uint32_t id, uint32_t units = 1, float siegeWeight = 0.0f)
    {
        RMBrigade& brigade = Ours(Fighter(id, Near, units));
        TypeOf(brigade).siegeweight = siegeWeight;
        return brigade;
    }
    // The goal's task force of the brigades, its land side led by the first one's point.
    RMFactionTaskForce& Besiegers(const std::list<RMBrigade*>& brigades)
    {
        RMFactionTaskForce& force = *Force(brigades).Get();
        force.SetGoal(goal.GetSelf());
        // Takes the front of the land side's points, so the list of brigades must not be empty.
        force.SetLeader(RMFactionTaskForce::SideLand, force.GetPOIs(RMFactionTaskForce::SideLand).front());
        return force;
    }
    // Asked for anew at each use. The march test looks up the planned route through a second call,
    // so repeated calls must lead to the same point for the same city.
    POILink CityPOI() { return goal.AddObjectPOI(Link(city), false, nullptr, nullptr); }
    // The default flag skips the approach, so one call answers at once. With flags of 0 the goal
    // first asks for a route and answers Pending until the requests are finished.
    int32_t Plan(RMFactionTaskForce& force, const std::string& command = "siege",
                 int32_t flags = RMAIGoal::PlanNoApproach)
    {
        return goal.MakeSiegePlan(force.GetSelf(), CityPOI(), command, flags, &ScoreNothing, 0);
    }

    // Gives null both for no plan and for more than one, so a check against null also checks that
    // exactly one plan is waiting.
    RMAIPlan* OnlyPlan()
    {
        return goal.GetPendingPlans().size() == 1 ? goal.GetPendingPlans().front().Get() : nullptr;
    }
    static std::string CommandOf(const RMAISubPlan& step) { return AIStepCommandName(step); }
    static std::vector<uint32_t> MemberIds(const RMAISubPlan& step) { return AIStepMemberIds(step); }
    // Answers 0 when the step has no agent or the agent's point has no object, so 0 must not be
    // used as a brigade's id here.
    static uint32_t AgentId(const RMAISubPlan& step)
    {
        const RMAIPointOfInterest* agent = step.GetAgent().Get();
        return agent != nullptr && agent->GetObject().Get() != nullptr ? agent->GetObject()->GetID() : 0;
    }

    RMAITargetManager& TargetManager() const { return *App()->GetAITargetManager(); }

    // Where the brigades stand: 5 short of the city's way out.
    const VX5Vector Near = At(45.0f, 0.0f);
    AIRegionIndex m_regions;

    RMCity& city = AddCity(CityId);
    SiegeGoal& goal;
};

// No siege leader is set up for the city here. Having nothing to plan counts as Done, not Failed,
// so the empty list is what tells this apart from a plan that was made.
TEST_F(RMAISiegePlanTest, ShouldAnswerDoneWithoutAPlanForAHoldingWithoutALandSiegeLeader)
{
    RMFactionTaskForce& force = Besiegers({&Soldier(10)});
    EXPECT_EQ(Done, Plan(force));
    EXPECT_TRUE(goal.GetPendingPlans().empty());
}

TEST_F(RMAISiegePlanTest, ShouldFailWithoutATargetOrWhenAnotherFactionBesiegesIt)
{
    RMBrigade& leader = SiegeLeader(city, LeaderId, 10.0f);
    RMFactionTaskForce& force = Besiegers({&Soldier(10)});
    // An empty target link fails even though the city has its siege leader by now, so the target
    // is the sole cause.
    EXPECT_EQ(Failed, goal.MakeSiegePlan(force.GetSelf(), POILink(), "siege", RMAIGoal::PlanNoApproach,
                                         &ScoreNothing, 0));
    // A brigade of the Nameless heads the line.
    RMBrigade& other = Fighter(30, At(45.0f, -5.0f));
    other.faction = static_cast<int32_t>(AddFaction("Nameless").GetIndex());
    // The line is linked by hand in both directions: the leader has the other brigade behind it,
    // and that brigade has the leader in front.
    GroupLink(leader, RMFormationManager::behind, other);
    GroupLink(other, RMFormationManager::front, leader);
    EXPECT_EQ(Failed, Plan(force));
    EXPECT_TRUE(goal.GetPendingPlans().empty());
}

// Brigades 11 and 12 tie on a weight of 1.0 and beat 10 with its 0. The path of 2.0 has room for
// one, since a second would need 1.2 + 1.2 + 0.25 = 2.65, so the member list shows who ranked
// first: 12, the later of the equals.
TEST_F(RMAISiegePlanTest, ShouldRankATrueSiegesBrigadesByTheirSiegeWeightTheLaterOfEqualsFirst)
{
    SiegeLeader(city, LeaderId, 2.0f);
    // A path of 2.0 takes one brigade of 1.2.
    RMFactionTaskForce& force = Besiegers({&Soldier(10, 1, 0.0f), &Soldier(11, 1, 1.0f), &Soldier(12, 1, 1.0f)});
    ASSERT_EQ(Done, Plan(force));
    RMAIPlan* plan = OnlyPlan();
    ASSERT_NE(nullptr, plan);
    EXPECT_EQ("target siege", plan->GetName());
    ASSERT_EQ(1u, plan->GetSteps().size());
    const RMAISubPlan& step = *plan->GetSteps().front();
    EXPECT_EQ("siege", CommandOf(step));
    // The step's agent is the siege leader, which holds the line, while its command aims at the
    // city.
    EXPECT_EQ(LeaderId, AgentId(step));
    EXPECT_EQ(std::vector<uint32_t>{12}, MemberIds(step));
    EXPECT_EQ(&city, step.GetCommand()->GetTarget().Get());
}

// With construct the worker outranks the soldier. The path of 2.0 leaves room for one brigade, so
// the single member is the best ranked one.
TEST_F(RMAISiegePlanTest, ShouldPutLabourFirstOutsideATrueSiegeAndLeaveGeneralsOut)
{
    SiegeLeader(city, LeaderId, 2.0f);
    RMBrigade& worker = Ours(Worker(13, Near));
    RMBrigade& general = Ours(General(14, Near));
    RMFactionTaskForce& force = Besiegers({&Soldier(10), &worker, &general});
    ASSERT_EQ(Done, Plan(force, "construct"));
    RMAIPlan* plan = OnlyPlan();
    ASSERT_NE(nullptr, plan);
    ASSERT_EQ(1u, plan->GetSteps().size());
    EXPECT_EQ("construct", CommandOf(*plan->GetSteps().front()));
    EXPECT_EQ(std::vector<uint32_t>{13}, MemberIds(*plan->GetSteps().front()));
}

struct InLineCase
{
    const char* name;
    float pathLength;
    // Expected members of the step, with the brigade already in the line ahead of the newcomer.
    std::vector<uint32_t> line;
};

class RMAISiegeLineMembers : public RMAISiegePlanTest, public testing::WithParamInterface<InLineCase>
{
};

// The brigade in the line has 40 units (2.4); the newcomer one (1.2): with the spare, 3.85.
TEST_P(RMAISiegeLineMembers, ShouldCountTheBrigadesInTheLineAlreadyAndFillItsRest)
{
    RMBrigade& leader = SiegeLeader(city, LeaderId, GetParam().pathLength);
    RMBrigade& inLine = Soldier(10, 40);
    GroupLink(leader, RMFormationManager::behind, inLine);
    GroupLink(inLine, RMFormationManager::front, leader);
    // Brigade 10 is both in the line and in the task force. It must be counted once: a second 2.4
    // would leave no room for brigade 11 on a path of 3.9.
    RMFactionTaskForce& force = Besiegers({&inLine, &Soldier(11)});
    ASSERT_EQ(Done, Plan(force));
    ASSERT_NE(nullptr, OnlyPlan());
    // The step names the brigades already in the line as well as the newcomers, so 10 is listed
    // even where nobody new fits.
    EXPECT_EQ(GetParam().line, MemberIds(*OnlyPlan()->GetSteps().front()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAISiegeLineMembers,
                         testing::Values(InLineCase{"NewcomerReachesTheEnd", 3.85f, {10}},
                                         InLineCase{"NewcomerFits", 3.9f, {10, 11}}),
                         [](const testing::TestParamInfo<InLineCase>& info) { return std::string(info.param.name); });

// A catapult takes no place in the line. Under construct it may not shoot either, yet the answer
// is Done and a plan without steps is handed over, so whoever reads such a plan must not assume a
// first step. Under siege the same catapult gets an attackrange step of its own.
TEST_F(RMAISiegePlanTest, ShouldLetCatapultsShootOnlyInATrueSiege)
{
    SiegeLeader(city, LeaderId, 10.0f);
    RMBrigade& catapult = Ours(Catapult(15, Near));
    RMFactionTaskForce& force = Besiegers({&catapult});
    ASSERT_EQ(Done, Plan(force, "construct"));
    ASSERT_NE(nullptr, OnlyPlan());
    EXPECT_EQ("target siege", OnlyPlan()->GetName());
    EXPECT_TRUE(OnlyPlan()->GetSteps().empty()) << "handed over without steps";

    // The first plan has to go, because OnlyPlan gives null as soon as two are waiting.
    goal.GetPendingPlans().clear();
    ASSERT_EQ(Done, Plan(force, "siege"));
    ASSERT_NE(nullptr, OnlyPlan());
    ASSERT_EQ(1u, OnlyPlan()->GetSteps().size());
    const RMAISubPlan& step = *OnlyPlan()->GetSteps().front();
    EXPECT_EQ("attackrange", CommandOf(step));
    EXPECT_EQ(std::vector<uint32_t>{15}, MemberIds(step));
    EXPECT_EQ(15u, AgentId(step)) << "one catapult is its own group";
}

// The siege leader is present and the path is long, so the refusal comes from the brigades:
// neither the worker nor the general may stand in the line, and there is no catapult whose shot
// could give the plan a step.
TEST_F(RMAISiegePlanTest, ShouldFailWhenNoBrigadeMayStandInTheLineAndNoCatapultShoots)
{
    SiegeLeader(city, LeaderId, 10.0f);
    RMBrigade& worker = Ours(Worker(13, Near));
    RMFactionTaskForce& force = Besiegers({&worker, &Ours(General(14, Near))});
    EXPECT_EQ(Failed, Plan(force, "siege")) << "a worker cannot fight in a true siege";
    EXPECT_TRUE(goal.GetPendingPlans().empty());
}

TEST_F(RMAISiegePlanTest, ShouldMarchToTenBeforeTheEndOfARouteLongerThanFifteenFirst)
{
    SiegeLeader(city, LeaderId, 10.0f);
    RMBrigade& far = Soldier(10);
    // Soldier puts the brigade 5 short of the way out; this takes it back to 40 short, which makes
    // the route longer than 15. The pos field is then brought in line with the new position.
    far.SetPosition(At(10.0f, 0.0f));
    far.pos = far.GetWorldPosition();
    RMFactionTaskForce& force = Besiegers({&far});
    EXPECT_EQ(Pending, Plan(force, "siege", 0)) << "the route is asked for first";
    EXPECT_TRUE(goal.GetPendingPlans().empty());
    FinishRequests();
    ASSERT_EQ(Done, Plan(force, "siege", 0));
    RMAIPlan* plan = OnlyPlan();
    ASSERT_NE(nullptr, plan);
    EXPECT_EQ("move to siege", plan->GetName());
    const RMAISubPlan& step = *plan->GetSteps().front();
    EXPECT_EQ("move", CommandOf(step));
    // The march aims at a spot on the ground, so the command carries an offset and no target
    // object.
    EXPECT_EQ(nullptr, step.GetCommand()->GetTarget().Get());
    const RMPOIRoute& route = force.GetLeader(RMFactionTaskForce::SideLand)->GetRoute(CityPOI(), false);
    ASSERT_NE(nullptr, route.GetPathSegments());
    const float length = route.GetPathSegments()->GetChainLength();
    VX5Vector expected;
    // The end of the march is worked out from the route itself: a route of length 45, for
    // instance, is left at 35. The lookup answers 0 when it finds no point, so the result is
    // checked before it is compared.
    ASSERT_NE(0u, route.GetPathSegments()->FindPointAtDistance(length - 10.0f, expected));
    EXPECT_NEAR(expected.x, step.GetCommand()->GetTargetOffset().x, 1e-3f);
    EXPECT_NEAR(expected.y, step.GetCommand()->GetTargetOffset().y, 1e-3f);
    EXPECT_EQ(std::vector<uint32_t>{10}, MemberIds(step));
}

TEST_F(RMAISiegePlanTest, ShouldGoStraightToTheLineFromFifteenOrCloser)
{
    SiegeLeader(city, LeaderId, 10.0f);
    RMFactionTaskForce& force = Besiegers({&Soldier(10)});
    ASSERT_EQ(Pending, Plan(force, "siege", 0));
    FinishRequests();
    const RMPOIRoute& route = force.GetLeader(RMFactionTaskForce::SideLand)->GetRoute(CityPOI(), false);
    ASSERT_EQ(Done, Plan(force, "siege", 0));
    ASSERT_NE(nullptr, route.GetPathSegments());
    // Checks the premise of the test: if the route were longer than 15, a march would be the right
    // plan and the name checked below would prove nothing.
    ASSERT_LE(route.GetPathSegments()->GetChainLength(), 15.0f);
    ASSERT_NE(nullptr, OnlyPlan());
    EXPECT_EQ("target siege", OnlyPlan()->GetName());
}

TEST_F(RMAISiegePlanTest, ShouldJoinTheChosenBrigadeToTheSiegeLineWhenCarriedOut)
{
    RMBrigade& leader = SiegeLeader(city, LeaderId, 10.0f);
    RMBrigade& soldier = Soldier(10);
    // In the line it stands in its siege formation, a line here too.
    TypeOf(soldier).formation[SiegeFormation] = TypeOf(soldier).formation[1];
    RMFactionTaskForce& force = Besiegers({&soldier});
    ASSERT_EQ(Done, Plan(force));
    ASSERT_NE(nullptr, OnlyPlan());
    // The link is copied out of the pending list, so it stays valid whatever carrying out the plan
    // does to that list.
    const RMAIGoal::PlanLink plan = goal.GetPendingPlans().front();
    ASSERT_TRUE(goal.ImplementPlan(plan));
    EXPECT_EQ(&leader, soldier.GetGroupLeader(0));
    // The siege command ends up with the leader of the line; the soldier is checked through its
    // group leader instead.
    ASSERT_NE(nullptr, leader.currentCommand);
    EXPECT_EQ("siege", leader.currentCommand->GetType()->GetSpec().typeName);
}

TEST_F(RMAISiegePlanTest, ShouldRefuseToJoinAnotherFactionsSiegeLine)
{
    RMBrigade& leader = SiegeLeader(city, LeaderId, 10.0f);
    RMBrigade& other = Fighter(30, At(45.0f, -5.0f));
    other.faction = static_cast<int32_t>(Raiders().GetIndex());
    GroupLink(leader, RMFormationManager::behind, other);
    GroupLink(other, RMFormationManager::front, leader);
    RMBrigade& soldier = Soldier(10);
    const POILink leaderPOI = goal.AddObjectPOI(Link(leader), false, nullptr, nullptr);
    const POILink soldierPOI = goal.AddObjectPOI(Link(soldier), false, nullptr, nullptr);
    // Calls the joining step directly, so no check made while planning can refuse first. A refusal
    // gives a null link, where a successful join gives back the leader's point.
    EXPECT_EQ(nullptr, goal.ImplementGroup(leaderPOI, {soldierPOI}, 0.0f).Get());
    EXPECT_NE(&leader, soldier.GetGroupLeader(0));
}

// A newcomer joins the dummy's line where the siege path passes closest to it; the open row then
// keeps its whole width on the path.
struct JoinOffsetCase
{
    const char* name;
    // Where the brigade stands along x from the city, 2 beyond the path.
    float along;
    // Expected distance from the start of the path, before the width is allowed for. The path of
    // 10 is centred on the city, so this is along + 5, held between 0 and 10: -3 gives 2, 4 gives
    // 9, and 12 gives 17, cut to 10.
    float offset;
};

class RMAISiegeLineJoin : public RMAISiegePlanTest, public testing::WithParamInterface<JoinOffsetCase>
{
};

TEST_P(RMAISiegeLineJoin, ShouldPlaceTheNewcomerAtThePathPointNearestIt)
{
    const JoinOffsetCase& c = GetParam();
    constexpr float PathLength = 10.0f;
    RMBrigade& leader = SiegeLeader(city, LeaderId, PathLength);
    const VX5Vector at = city.GetWorldPosition();
    // The path runs 5 south of the city, so 7 south is 2 beyond it. The distance across does not
    // change which point of the path is nearest.
    RMBrigade& soldier = Ours(Fighter(10, VX5Vector(at.x + c.along, at.y - 7.0f), 1));
    TypeOf(soldier).formation[SiegeFormation] = TypeOf(soldier).formation[1];
    const POILink leaderPOI = goal.AddObjectPOI(Link(leader), false, nullptr, nullptr);
    const POILink soldierPOI = goal.AddObjectPOI(Link(soldier), false, nullptr, nullptr);
    ASSERT_EQ(leaderPOI.Get(), goal.ImplementGroup(leaderPOI, {soldierPOI}, 0.0f).Get());
    EXPECT_EQ(&leader, soldier.GetGroupLeader(0));
    const RMEntityFormation* formation = soldier.formationManager.GetFormation(RMFormationManager::GroupTarget);
    ASSERT_NE(nullptr, formation);
    // The offset marks the middle of the formation, so half its width must stay free at both ends.
    // With a width of 1.2, an offset of 0 becomes 0.6 and 10 becomes 9.4, while 5 stays as it is.
    const float half = formation->GetWidth() / 2.0f;
    EXPECT_NEAR(std::clamp(c.offset, half, PathLength - half),
                soldier.formationManager.GetGroupOffset(RMFormationManager::GroupTarget).x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAISiegeLineJoin,
                         testing::Values(JoinOffsetCase{"NearTheStart", -3.0f, 2.0f},
                                         JoinOffsetCase{"AtTheMiddle", 0.0f, 5.0f},
                                         JoinOffsetCase{"NearTheEnd", 4.0f, 9.0f},
                                         JoinOffsetCase{"BeyondTheStart", -9.0f, 0.0f},
                                         JoinOffsetCase{"BeyondTheEnd", 12.0f, 10.0f}),
                         [](const testing::TestParamInfo<JoinOffsetCase>& info) { return info.param.name; });

// --- A step's found path goes to its brigade ---

TEST_F(RMAISiegePlanTest, ShouldHandTheStepsFoundPathToItsBrigadeUnlessItFindsOneOfItsOwn)
{
    // Each round uses a brigade of its own, 10 and then 11, so no request left with the first can
    // affect the second.
    for (const bool ownRequest : {false, true})
    {
        SCOPED_TRACE(ownRequest);
        RMBrigade& soldier = Soldier(10 + static_cast<uint32_t>(ownRequest));
        const POILink agent = goal.AddObjectPOI(Link(soldier), false, nullptr, nullptr);
        const POILink target = goal.AddPOI(At(20.0f, 0.0f), &Home(), false, nullptr, nullptr);
        RMPOIRoute& route = agent->GetRoute(target, false);
        ASSERT_EQ(Pending, route.RequestPath(Game(), 1.0f));
        FinishRequests();
        ASSERT_EQ(Done, route.RequestPath(Game(), 1.0f));
        // Remembered before the plan runs, because the route may give the request away and could
        // not be asked for it afterwards.
        RMPathRequest* found = route.GetRequest();
        if (ownRequest)
        {
            // The brigade now has a request of its own pending, and that keeps the route's path
            // from being handed over.
            RMPathRequest* own = Game().GetPathFinder()->CreatePath(soldier.GetWorldPosition(), At(10.0f, 0.0f), false, 1.0f, true,
                                                     true, true, "own");
            soldier.pendingRequests.push_back(own);
        }
        auto* plan = new RMTestPlan(goal.GetSelf(), {1});
        plan->AddStep(new RMAISubPlan(agent, target, Command("move", At(20.0f, 0.0f)).release(), false, 1.0f));
        ASSERT_TRUE(goal.ImplementPlan(TargetManager().AddPlan(plan, false)));
        if (ownRequest)
            EXPECT_EQ(found, route.GetRequest()) << "the route keeps its path";
        else
        {
            EXPECT_EQ(nullptr, route.GetRequest()) << "the route starts again";
            // The very same request moves across, with no copy and no second search, and it is the
            // one request the brigade holds.
            EXPECT_EQ(std::list<RMPathRequest*>{found}, soldier.pendingRequests);
        }
    }
}
} // namespace
