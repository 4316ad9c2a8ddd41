// Tests of the game scene's hovered quest task and highlighted objective across a cleared game: both point into the quests, which the clearing destroys.
#include "game/hud/RMEntityGameScene.h"

#include "game/RMGameTestSupport.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A game scene whose hovered task and highlighted objective the test sets as a highlight step would.
class HoveringGameScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    void Hover(RMQuestObjective& objective, RMQuestTask& task)
    {
        highlightedObjective = &objective;
        hoveredQuestTask = &task;
    }
};

class RMQuestHoveredTaskClearTest : public RMGameFixture
{
};

TEST_F(RMQuestHoveredTaskClearTest, ShouldForgetTheHoveredTaskAndObjectiveWhenTheGameIsCleared)
{
    HoveringGameScene scene(App());
    RMQuestObjective objective;
    RMQuestTask task;
    scene.Hover(objective, task);
    ASSERT_EQ(&task, scene.GetHoveredQuestTask());
    scene.ClearGameLists();
    EXPECT_EQ(nullptr, scene.GetHoveredQuestTask());
    EXPECT_EQ(nullptr, scene.GetHighlightedObjective());
}
} // namespace
