// Tests of the pressure-plate callback of the quest subtasks: when it listens, what it accepts and its copies.
#include "game/quests/SubTaskPressurePlateCallback.h"

#include "game/quests/RMQuestTestSupport.h"
#include "game/world/RMPressurePlate.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SubTaskPressurePlateCallbackTest : public RMQuestFixture
{
protected:
    // Loads the objective without discovering it, so each test starts with a callback that must
    // not listen yet.
    SubTaskPressurePlateCallbackTest()
    {
        LoadQuests({WriteObjective("plate.xml", "<o><name>plate</name><task><name>t</name><testsimple><name>s</name>"
                                                "</testsimple></task></o>")});
    }
    // Looks the subtask up by its path of objective, task and subtask names on each call.
    RMQuestTestKinds::Simple& Watcher() const { return SubTask<RMQuestTestKinds::Simple>(L"plate.t.s"); }

    RMPressurePlate m_plate{L"gate"};
    RMPressurePlate m_otherPlate{L"bridge"};
};

TEST_F(SubTaskPressurePlateCallbackTest, ShouldListenOnlyWhileTheTaskIsDiscoveredAndTheSubtaskNotFinished)
{
    // Made once, before the discovery: the answers below change with the state of the quest, so
    // IsActive must read it at each call and not keep it from construction.
    const SubTaskPressurePlateCallback callback(&Watcher(), &m_plate);
    EXPECT_FALSE(callback.IsActive());
    DiscoverAll(L"plate");
    EXPECT_TRUE(callback.IsActive());
    Watcher().GetRecord()->complete = true;
    EXPECT_FALSE(callback.IsActive());
}

TEST_F(SubTaskPressurePlateCallbackTest, ShouldAskTheSubtaskOnItsOwnPlateAndRefuseAnother)
{
    SubTaskPressurePlateCallback callback(&Watcher(), &m_plate);
    callback.OnTrigger(RMPressurePlateTrigger{&m_plate, nullptr});
    // The subtask's counter shows that the trigger reached it.
    EXPECT_EQ(Watcher().considered, 1u);
    EXPECT_EQ(ErrorOf([&] { callback.OnTrigger(RMPressurePlateTrigger{&m_otherPlate, nullptr}); }),
              L"Pressure plate callback data doesn't match subtask plate.");
    // Still one: the refusal comes before the subtask is asked, so a wrong plate leaves no trace
    // in it.
    EXPECT_EQ(Watcher().considered, 1u);
}

TEST_F(SubTaskPressurePlateCallbackTest, ShouldCloneACallbackForTheSameSubtaskAndPlate)
{
    const SubTaskPressurePlateCallback callback(&Watcher(), &m_plate);
    // Clone returns a raw pointer that the caller owns.
    const std::unique_ptr<RMPressurePlateCallback> copy(callback.Clone());
    // Proves the type first, as the static_cast below relies on it.
    ASSERT_NE(dynamic_cast<SubTaskPressurePlateCallback*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<SubTaskPressurePlateCallback&>(*copy).GetSubTask(), &Watcher());
    // The plate has no getter used here, so the copy is triggered with it: a copy holding another
    // plate would refuse.
    copy->OnTrigger(RMPressurePlateTrigger{&m_plate, nullptr});
    EXPECT_EQ(Watcher().considered, 1u);
}
} // namespace
