// Tests of what a moving brigade tells the goals that plan around it: its change stamp and its movement callbacks, run by its own update.
#include "game/RMPlateWorldSupport.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMPathFinder.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The plate world (its regions are land) with the scheduler bins that a brigade's update ends
// in and the game's own path finder; a game day is 1000 milliseconds.
class RMAIWatchedBrigadeTest : public RMPlateWorldFixture
{
protected:
    RMAIWatchedBrigadeTest()
    {
        for (int32_t level = 0; level <= 4; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
        Game().GetGameTime().SetMsecInDay(1000.0f);
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
    }
    ~RMAIWatchedBrigadeTest() override
    {
        // The brigades go while the path finder that may hold their requests is there.
        m_brigades.clear();
        Game().SetPathFinder(nullptr);
    }

    // One update 0.1 game days on, after the brigade was carried that far since its last
    // neighbourhood refresh.
    void MovedBy(RMBrigade& brigade, float distance)
    {
        brigade.StampUpdateTime();
        Game().GetGameTime().Advance(100.0f);
        brigade.moveAmount = distance;
        brigade.Update();
    }

    // Sends the brigade on its way to the point; it waits for the path finder, which does not
    // answer here, so it stays on its way.
    void SendTo(RMBrigade& brigade, const VX5Vector& point)
    {
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(App(), "<article>Command_Move</article><command>walk</command>");
        m_walk = std::make_unique<RMEntityCommandType>(App(), node.get());
        auto* command = new RMEntityCommand(m_walk.get());
        command->SetTargetOffset(point);
        brigade.SetUnitCount(1);
        brigade.SetCurrentCommand(command);
    }

    static int32_t Moved(void* argument, void*, RMCmdObject& object)
    {
        static_cast<std::vector<uint32_t>*>(argument)->push_back(object.GetID());
        return 0;
    }

    const ScopedSampleGameStrings m_strings;
    std::unique_ptr<RMEntityCommandType> m_walk;
};

TEST_F(RMAIWatchedBrigadeTest, ShouldStampAndReportAMoveFarEnoughToRefreshItsNeighbourhood)
{
    RMBrigade& brigade = Brigade(10, VX5Vector(1, 1));
    // Still on its way, so that standing at its goal does not settle the distance first.
    SendTo(brigade, VX5Vector(10.5f, 2));
    std::vector<uint32_t> moved;
    brigade.AddCallback(RMCmdObject::CallbackMoved, &Moved, &moved, nullptr);

    MovedBy(brigade, 0.25f);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(0.0f, brigade.changeStamp);

    MovedBy(brigade, 0.5f);
    EXPECT_EQ(std::vector<uint32_t>{10}, moved);
    EXPECT_GT(brigade.changeStamp, 0.0f);
    EXPECT_EQ(brigade.neighbourhoodTime, brigade.changeStamp);
}
} // namespace
