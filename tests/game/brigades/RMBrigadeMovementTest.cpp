// Tests of the brigade as a mover: its answers, its requests with their object test, a failed way, and a walk along its path across a pressure plate.
#include "game/brigades/RMBrigade.h"

#include "game/RMPlateWorldSupport.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMTestMover.h"
#include "game/world/RMPressurePlateStatic.h"
#include "support/EntityTestSupport.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The plate world's regions as land, with the game's own path finder; a game day is 1000
// milliseconds.
class RMBrigadeMovementTest : public RMPlateWorldFixture
{
protected:
    RMBrigadeMovementTest()
    {
        // Marks the regions as land, the ground these walking brigades are to cross.
        for (const std::unique_ptr<RMPathRegion>& region : Game().GetPathRegions())
            region->SetFlags(RMPathRegion::FlagLand);
        // The game takes over the finder; the destructor takes it out again by setting null.
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        Game().GetGameTime().SetMsecInDay(1000.0f);
        // Each update of a brigade ends in the scheduler bin of its level.
        for (int32_t level = 0; level <= 4; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
    }
    // The brigades go first, because they may still hold path requests that came from the finder.
    ~RMBrigadeMovementTest() override
    {
        m_brigades.clear();
        Game().SetPathFinder(nullptr);
    }
    // A brigade that walks in a line formation (its path's width may narrow it).
    RMBrigade& Walker(uint32_t id, const VX5Vector& position, uint32_t slot = RMFormationManager::LocalTarget)
    {
        RMBrigade& brigade = Brigade(id, position);
        // The brigade takes over the formation, while its type stays with the fixture. The slot is
        // the brigade's own target unless a test asks for the group's.
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_line->CreateFormation(4)), slot);
        return brigade;
    }

    // Must stay declared before m_line, whose initializer reads this definition; members are
    // initialised in the order of their declaration.
    ParsedDefinition m_lineDefinition =
        ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
    std::unique_ptr<RMEntityFormationBoxType> m_line =
        std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);

    // One frame of 0.1 game days and the brigade's update, stamped as its scheduler does.
    void Frame(RMBrigade& brigade)
    {
        // 100 of the day's 1000 milliseconds. The clock moves before the update, which works on
        // the time since the last stamp; stamping any earlier would leave it no time to move in.
        Game().GetGameTime().Advance(100.0f);
        brigade.Update();
        brigade.StampUpdateTime();
    }
    // Orders the brigade to walk to the point of open ground: its think takes the goal from the
    // command.
    void Order(RMBrigade& brigade, const VX5Vector& goal)
    {
        // The type is built on the first order and kept for later ones. Commands refer to it by
        // plain pointer, so it has to live in the fixture and not in this method.
        if (m_walk == nullptr)
        {
            const std::unique_ptr<VX5ConfigNode> node =
                VX5ConfigNode::FromXMLText(App(), "<article>Command_Move</article><command>walk</command>");
            m_walk = std::make_unique<RMEntityCommandType>(App(), node.get());
        }
        // Handed to the brigade below and not deleted here.
        auto* command = new RMEntityCommand(m_walk.get());
        command->SetTargetOffset(goal);
        // A brigade without units drops its orders.
        if (brigade.units.empty())
            brigade.SetUnitCount(1);
        brigade.SetCurrentCommand(command);
    }

    const ScopedSampleGameStrings m_strings;
    // Empty until the first call of Order. It outlives the commands that point to it, because the
    // destructor's body clears the brigades before the members go.
    std::unique_ptr<RMEntityCommandType> m_walk;
};

TEST_F(RMBrigadeMovementTest, ShouldAnswerTheMoverFromItsOwnRecord)
{
    RMBrigade& brigade = Brigade(10, VX5Vector(1, 1));
    EXPECT_EQ(6.0f, brigade.GetSpeed());
    brigade.running = true;
    // Running doubles the walking speed of 6.
    EXPECT_EQ(12.0f, brigade.GetSpeed());
    // The limit is exclusive: at exactly 0.3, the path width checked below, no path is needed yet.
    EXPECT_TRUE(brigade.NeedsPath(0.31f));
    EXPECT_FALSE(brigade.NeedsPath(0.3f));
    EXPECT_EQ(0.3f, brigade.GetPathWidth()) << "no formation yet";
    EXPECT_FALSE(brigade.IsWaterborne());
    EXPECT_EQ(0, brigade.GetMovementClass());
    EXPECT_EQ(0.0f, brigade.QueryValue(1.0f));
    EXPECT_EQ(brigade.GetRegion(), Game().FindPathRegionById(1));
    brigade.dir = VX5Vector(1, 0);
    // Not a plain dot product: it is 0 straight ahead and grows as the direction turns away from
    // the facing.
    EXPECT_EQ(0.0f, brigade.GetDirectionDot(VX5Vector(1, 0)));
    EXPECT_EQ(1.0f, brigade.GetDirectionDot(VX5Vector(-1, 0))) << "width + 1 without a formation";
}

// Only the attack with an engaged enemy does without a path. The other two cases change one
// condition each, the enemy or the command, and need one again.
TEST_F(RMBrigadeMovementTest, ShouldNeedNoPathWhileAttackingAnEngagedEnemy)
{
    // Builds a command type from its command word; the types differ in nothing else.
    const auto typeOf = [this](const std::string& command)
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
            App(), "<article>Command_Move</article><command>" + command + "</command>");
        return std::make_unique<RMEntityCommandType>(App(), node.get());
    };
    const std::unique_ptr<RMEntityCommandType> attack = typeOf("attack");
    const std::unique_ptr<RMEntityCommandType> walk = typeOf("walk");
    RMBrigade& brigade = Brigade(10, VX5Vector(1, 1));
    struct CommandCase
    {
        RMEntityCommandType* type;
        bool engaged;
        bool needsPath;
    };
    for (const CommandCase& c : {CommandCase{attack.get(), true, false}, CommandCase{attack.get(), false, true},
                                 CommandCase{walk.get(), true, true}})
    {
        auto* command = new RMEntityCommand(c.type);
        // The variable is set with an empty value, so it is its presence that marks the enemy as
        // engaged.
        if (c.engaged)
            command->SetVariable(RMEntityCommandType::VariableEngagedEnemy, {});
        brigade.SetCurrentCommand(command);
        // A distance of 1 is well beyond the limit of 0.3, so by distance alone a path would be
        // needed.
        EXPECT_EQ(c.needsPath, brigade.NeedsPath(1.0f)) << c.type->GetCommand() << " " << c.engaged;
    }
    // The command types are locals of this test, but the brigade lives until the fixture is
    // destroyed. Its command must go first, or it would point to a dead type.
    brigade.SetCurrentCommand(nullptr);
}

TEST_F(RMBrigadeMovementTest, ShouldRefuseAClosedPointAndOtherwiseMoveThere)
{
    RMBrigade& brigade = Brigade(10, VX5Vector(1, 1));
    // The point (20, 20) lies in no open region: the call answers 0 and the brigade stays where it
    // was.
    EXPECT_EQ(0, brigade.SetGoal(VX5Vector(20, 20)));
    EXPECT_EQ(VX5Vector(1, 1), brigade.pos);
    EXPECT_EQ(1, brigade.SetGoal(VX5Vector(5, 1)));
    // SetGoal puts the brigade there at once, without a walk over several frames.
    EXPECT_EQ(VX5Vector(5, 1), brigade.pos);
    VX5Vector position;
    EXPECT_EQ(VX5Vector(5, 1), brigade.GetPosition(position));
    // From x 1 to x 5; the refused goal added nothing.
    EXPECT_EQ(4.0f, brigade.moveAmount);
    // The region follows the position, from region 1 into region 2.
    EXPECT_EQ(Game().FindPathRegionById(2), brigade.GetRegion());
}

TEST_F(RMBrigadeMovementTest, ShouldNotMoveWhileHeldInAContainer)
{
    RMBrigade& ship = Brigade(11, VX5Vector(2, 2));
    RMBrigade& brigade = Brigade(10, VX5Vector(1, 1));
    EXPECT_TRUE(brigade.CanMove());
    // The link alone decides whether it can move, so it is set directly, without the ship really
    // taking the brigade in.
    brigade.containerLink = ship.GetGameListLink();
    EXPECT_FALSE(brigade.CanMove());
    // Set by hand, so it is also taken back by hand before the brigades are torn down.
    brigade.containerLink = RMCmdObject::Link();
}

TEST_F(RMBrigadeMovementTest, ShouldLeaveItsGroupWhenItsWayFails)
{
    RMBrigade& leader = Brigade(10, VX5Vector(1, 1));
    leader.dummy = true;
    RMBrigade& member = Walker(11, VX5Vector(2, 2), RMFormationManager::GroupTarget);
    // A brigade without units drops its requests with its orders.
    member.SetUnitCount(1);
    // Linking the member's front to the leader also gives the leader a link behind, which is why
    // both sides are checked at the end.
    member.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    ASSERT_EQ(&leader, member.GetLinkedBrigade(RMFormationManager::front, 0));
    RMPathRequest* request =
        Game().GetPathFinder()->CreatePath(VX5Vector(2, 2), VX5Vector(9, 2), false, 0.3f, true, true, true, "test");
    // Put in by hand, as if the brigade had asked for the way itself, so that its next update
    // finds the answer.
    member.pendingRequests.push_back(request);
    // True stands for failure, and there is no chain to follow; the walking test passes false and
    // a chain.
    request->Finish(true, nullptr);
    Frame(member);
    EXPECT_EQ(nullptr, member.GetLinkedBrigade(RMFormationManager::front, 0));
    EXPECT_EQ(nullptr, leader.GetLinkedBrigade(RMFormationManager::behind, 0));
    EXPECT_EQ(nullptr, member.currentCommand);
    // The brigade gave up its reference to the request when it dealt with the answer.
    EXPECT_EQ(0, request->GetRefCount());
}

TEST_F(RMBrigadeMovementTest, ShouldWalkItsPathAcrossAPlateAndTriggerItOnce)
{
    auto plate = std::make_unique<RMPressurePlateStatic>(L"well", 1.0f);
    // On the straight line from (1, 2) to (10.5, 2), so the walk has to cross it.
    plate->SetOrigin(VX5Vector(6, 2));
    Game().GetPressurePlates().AddPlate(std::move(plate));
    // The unique pointer was moved away above and is empty now, so the plate is looked up by its
    // name.
    Game().GetPressurePlates().GetPlate(L"well").plate->GetCallbacks().push_back(new RMRecordingPlateCallback(&m_log));
    RMBrigade& brigade = Walker(10, VX5Vector(1, 2));
    brigade.StampUpdateTime();
    Order(brigade, VX5Vector(10.5f, 2));

    // The first frame only turns the order into a path request; the goal is 9.5 away, far beyond
    // the 0.3 that needs no path.
    Frame(brigade);
    ASSERT_EQ(1u, brigade.pendingRequests.size());
    RMPathRequest* request = brigade.pendingRequests.front();
    EXPECT_EQ("Mobile Obj", request->GetLabel());
    // The request carries a plain function with the brigade as its context, so the finder can ask
    // this brigade about regions.
    EXPECT_EQ(&RMBrigade::TestPathRegion, request->GetObjectTest().function);
    EXPECT_EQ(&brigade, request->GetObjectTest().context);
    EXPECT_EQ(0.0f, brigade.speed) << "it waits for its way";

    // The finder's answer, as segment building would give it.
    request->Finish(false, LineChain({VX5Vector(1, 2), VX5Vector(10.5f, 2)}));
    // Counts the frames after the plate was stepped on and before it was left. It would stay at
    // zero if the brigade jumped across within one frame.
    size_t onPlate = 0;
    // 40 frames are four game days, enough to arrive and then stand at the goal.
    for (uint32_t frame = 0; frame < 40; ++frame)
    {
        Frame(brigade);
        if (m_log.size() == 1)
            ++onPlate;
    }
    EXPECT_GT(onPlate, 0u);
    EXPECT_EQ(m_log, (RMPlateTriggerLog{{L"well", 10}, {L"well", 10}})) << "on once, off once";
    EXPECT_NEAR(10.5f, brigade.pos.x, 1e-4f);
    EXPECT_EQ(2.0f, brigade.pos.y);
    EXPECT_EQ(Game().FindPathRegionById(3), brigade.GetRegion());
    EXPECT_EQ(0.0f, brigade.moveAmount) << "its think refreshed the neighbourhood with the distance walked";
    EXPECT_GT(brigade.neighbourhoodTime, 0.0f);
    EXPECT_EQ(0.0f, brigade.speed) << "at its goal it stands";
}

TEST_F(RMBrigadeMovementTest, ShouldWalkTheWayTheFinderBuildsAroundTheCornerIntoItsGoalRegion)
{
    // From region 1 to region 4 the straight line leaves the map; the way turns through region 2.
    RMBrigade& brigade = Walker(10, VX5Vector(1, 2));
    brigade.StampUpdateTime();
    Order(brigade, VX5Vector(6, 6));
    bool followed = false;
    for (uint32_t frame = 0; frame < 60; ++frame)
    {
        // Runs before the brigade's frame, so a request made in one frame can be answered from the
        // next one on. The test above gives the answer by hand instead.
        Game().GetPathFinder()->UpdateRequests(100.0f);
        Frame(brigade);
        // Remembered across the frames, because the path may be gone once the brigade has arrived.
        followed = followed || brigade.path != nullptr;
        // Checked in each frame and not just at the end: a brigade that cut the corner would leave
        // the map on its way and still arrive.
        ASSERT_NE(nullptr, Game().FindPathRegionAt(brigade.pos)) << "off the map at frame " << frame;
    }
    EXPECT_TRUE(followed) << "it moved along the finder's chain";
    EXPECT_NEAR(6.0f, brigade.pos.x, 1e-3f);
    EXPECT_NEAR(6.0f, brigade.pos.y, 1e-3f);
    EXPECT_EQ(Game().FindPathRegionById(4), brigade.GetRegion());
}
} // namespace
