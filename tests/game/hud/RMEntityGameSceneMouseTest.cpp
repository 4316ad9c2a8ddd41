// Tests of the game scene's press and release over the map: the press states of the modes, the
// selecting click and the move order of a drag from the player's brigade.
#include "game/hud/RMEntityGameScene.h"

#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "support/ScopedSampleGameStrings.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A game scene whose pointer the tests place themselves.
class PointedGameScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    void PointAt(const VX5Vector& mapPoint, bool overWorld)
    {
        mouseMap.mapPoint = mapPoint;
        mouseOverWorld = overWorld;
    }
};

class RMEntityGameSceneMouseTest : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("move", "Move", "Command_Move")));
        m_scene = std::make_unique<PointedGameScene>(App());
    }
    void TearDown() override
    {
        // The brigades leave the game's list before the scene clears the game.
        m_brigades.clear();
        m_scene.reset();
    }
    RMBrigade& AddBrigade(int32_t faction)
    {
        m_brigades.push_back(std::make_unique<RMSelfTypedBrigade>(App()));
        m_brigades.back()->faction = faction;
        m_brigades.back()->discovered = 1;
        m_brigades.back()->fogHidden = 0;
        return *m_brigades.back();
    }
    void SelectAlone(RMBrigade& brigade) const
    {
        Game().Select(RMGame::CmdLinkList{brigade.GetGameListLink()}, false, true);
    }

    // The command's article is a string of the game.
    ScopedSampleGameStrings m_strings;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::unique_ptr<PointedGameScene> m_scene;
};
} // namespace

struct PressCase
{
    uint32_t mode;
    uint32_t pressState;
};

class RMEntityGameScenePressTest : public RMEntityGameSceneMouseTest, public testing::WithParamInterface<PressCase>
{
};

TEST_P(RMEntityGameScenePressTest, ShouldArmOrStartTheDragOfTheMode)
{
    m_scene->GetMouseAction().mode = GetParam().mode;
    m_scene->PointAt(VX5Vector(10.0f, 10.0f), true);
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(GetParam().pressState, m_scene->GetMouseAction().dragState);
    // Over the HUD no press starts.
    m_scene->PointAt(VX5Vector(10.0f, 10.0f), false);
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->GetMouseAction().dragState);
}

INSTANTIATE_TEST_SUITE_P(Modes, RMEntityGameScenePressTest,
                         testing::Values(PressCase{0, 1}, PressCase{1, 1}, PressCase{2, 2}, PressCase{3, 2},
                                         PressCase{4, 2}, PressCase{5, 2}, PressCase{7, 2}));

TEST_F(RMEntityGameSceneMouseTest, ShouldOrderTheSelectedBrigadesOfThePlayerToThePointAfterADrag)
{
    RMBrigade& own = AddBrigade(0);
    RMBrigade& other = AddBrigade(0);
    SelectAlone(own);
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    m_scene->PointAt(VX5Vector(12.0f, 14.0f), true);
    m_scene->BeginMouseAction(0);
    m_scene->GetMouseAction().dragState = RMEntityWorldScene::PressDragging;
    m_scene->PointAt(VX5Vector(40.0f, 30.0f), true);
    m_scene->EndMouseAction(false);
    ASSERT_NE(nullptr, own.currentCommand);
    EXPECT_EQ(RMEntityCommandType::CommandMove, own.currentCommand->GetCommand());
    EXPECT_FLOAT_EQ(40.0f, own.currentCommand->GetTargetPoint().x);
    EXPECT_FLOAT_EQ(30.0f, own.currentCommand->GetTargetPoint().y);
    EXPECT_EQ(nullptr, other.currentCommand);
    EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->GetMouseAction().dragState);
}

TEST_F(RMEntityGameSceneMouseTest, ShouldOrderNothingForAClickAReleaseOverTheHudOrAForeignBrigade)
{
    RMBrigade& own = AddBrigade(0);
    SelectAlone(own);
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    // A click: the press never became a drag.
    m_scene->PointAt(VX5Vector(12.0f, 14.0f), true);
    m_scene->BeginMouseAction(0);
    m_scene->EndMouseAction(false);
    EXPECT_EQ(nullptr, own.currentCommand);
    // A drag that ends over the HUD.
    m_scene->BeginMouseAction(0);
    m_scene->GetMouseAction().dragState = RMEntityWorldScene::PressDragging;
    m_scene->PointAt(VX5Vector(40.0f, 30.0f), false);
    m_scene->EndMouseAction(false);
    EXPECT_EQ(nullptr, own.currentCommand);
    // A brigade of another faction, selected under the debug switch.
    RMBrigade& foreign = AddBrigade(1);
    App()->SetDebugMode(true);
    SelectAlone(foreign);
    App()->SetDebugMode(false);
    EXPECT_EQ(0u, m_scene->OrderSelectionToPoint(VX5Vector(1.0f, 1.0f), false));
    EXPECT_EQ(nullptr, foreign.currentCommand);
}
