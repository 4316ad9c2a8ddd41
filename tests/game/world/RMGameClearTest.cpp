// Tests of clearing the running game: what ClearGame empties with and without all, with and without a game scene, a second call, and the world scene's release.
#include "game/RMGameTestSupport.h"
#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMVectorMap.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "support/AITestWorld.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5FourCC.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <tuple>

namespace
{
template <class List> long CountOf(const List& list)
{
    return std::distance(list.begin(), list.end());
}

// All, and whether a game scene exists.
class RMGameClearTest : public RMGameFixture, public testing::WithParamInterface<std::tuple<bool, bool>>
{
protected:
    RMGameClearTest()
    {
        Game().GetBrigadeScheduler().SetBin(2, 0.5f);
        if (std::get<1>(GetParam()))
            m_scene = std::make_unique<RMEntityGameScene>(App());
        m_autoDestruct.SetAutoDestruct(true);
    }
    ~RMGameClearTest() override
    {
        Game().GetCargoPiles().clear();
        Game().GetBrigades().clear();
        delete m_dummy;
        m_scene.reset();
    }

    // The game as a campaign leaves it: brigades (one a dummy made for an object, one scheduled),
    // piles of both kinds, a faction, a selection, a boundary, a map region and a patch.
    void Fill()
    {
        m_scheduled = new RMSelfTypedBrigade(App());
        m_scheduled->CheckIDConflict(0x10001);
        m_scheduled->schedulerPriority = 2;
        Game().GetBrigadeScheduler().Add(2, m_scheduled->gameListLink);
        m_dummy = new RMSelfTypedBrigade(App());
        m_dummy->CheckIDConflict(0x10002);
        m_dummy->dummy = true;
        m_dummy->SetMadeForObject(true);
        m_autoDestruct.IncrementUseCount();
        auto* vanishing = new RMEntityCargoPile(&m_autoDestruct);
        Game().GetCargoPiles().push_back(vanishing);
        Game().GetCargoPiles().push_back(&m_lasting);
        AIAddFaction(*App(), Game(), "wardens");
        Game().GetSelection().push_back(VX5PtrListIterTypes::tracked_iterator<RMCmdObject>());
        Game().SetQuestRefresh(true);
        Game().SetLoadedBoundary(std::make_unique<VX5StaticPoly>(3));
        Game().SetBoundaryMessage(5);
        Game().SetSecondsSinceAutosave(120.0);
        auto region = std::make_unique<RMMapRegion>();
        region->id = 4;
        region->discovered = true;
        Game().GetMapRegions().push_back(std::move(region));
        Game().AddPathRegion(std::make_unique<RMPathRegion>(nullptr, 8));
        Game().AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, 3, 4));
        Game().QueuePatchRefresh(Game().FindGridCell(3, 4));
        if (m_scene != nullptr)
        {
            m_scene->AddLogMessage(std::make_unique<VX5XMLTree>(), 4, false);
            // What the last frame collected to draw, which points into the game's objects.
            m_scene->AddRenderObject(0, 1, 1, nullptr, nullptr, nullptr, RenderRecord{}, 0);
        }
    }

    // What every clear leaves, all or not.
    void ExpectCleared(bool all) const
    {
        EXPECT_TRUE(Game().GetSelection().empty());
        EXPECT_FALSE(Game().IsQuestRefreshPending());
        EXPECT_TRUE(Game().GetFactions().empty());
        EXPECT_EQ(Game().GetLoadedBoundary(), nullptr);
        EXPECT_EQ(Game().GetBoundaryMessage(), 0u);
        EXPECT_EQ(Game().GetSecondsSinceAutosave(), 0.0);
        EXPECT_TRUE(Game().GetPatchRefreshQueue().patches.empty());
        EXPECT_EQ(Game().GetPatchRefreshQueue().minimum[0], 1023);
        EXPECT_EQ(Game().GetPatchRefreshQueue().maximum[0], 0);
        EXPECT_EQ(Game().GetBrigadeScheduler().GetBin(2)->GetEntryCount(), 0u);
        // Only the pile whose type does not clear itself away stays.
        ASSERT_EQ(CountOf(Game().GetCargoPiles()), 1);
        EXPECT_EQ(*Game().GetCargoPiles().begin(), &m_lasting);
        if (all)
        {
            ASSERT_EQ(CountOf(Game().GetBrigades()), 1);
            EXPECT_EQ(*Game().GetBrigades().begin(), m_dummy);
            // The map stays, reset for the load.
            ASSERT_EQ(Game().GetMapRegions().size(), 1u);
            EXPECT_FALSE(Game().GetMapRegions()[0]->discovered);
            EXPECT_EQ(Game().GetWorldPatches().size(), 1u);
            EXPECT_EQ(Game().GetPathRegions().size(), 1u);
        }
        else
        {
            EXPECT_EQ(CountOf(Game().GetBrigades()), 0);
            EXPECT_TRUE(Game().GetMapRegions().empty());
            EXPECT_TRUE(Game().GetWorldPatches().empty());
            EXPECT_TRUE(Game().GetPathRegions().empty());
            EXPECT_EQ(Game().FindPathRegionById(8), nullptr);
        }
        if (m_scene != nullptr)
        {
            EXPECT_TRUE(m_scene->GetLogMessages().empty());
            for (uint32_t slot = 0; slot < RMEntityWorldScene::ShaderSlotCount; ++slot)
                EXPECT_TRUE(m_scene->GetRenderList(slot).GetObjects().empty()) << "slot " << slot;
        }
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
    RMEntityCargoPileType m_autoDestruct{App(), nullptr};
    RMEntityCargoPile m_lasting{App()};
    RMBrigade* m_dummy = nullptr;
    // Deleted by a clear with all; a clear without all only lets go of it.
    RMBrigade* m_scheduled = nullptr;
};

TEST_P(RMGameClearTest, ShouldEmptyWhatTheGameFilledAndKeepWhatStays)
{
    const bool all = std::get<0>(GetParam());
    Fill();
    const uint32_t resets = Game().GetQuestManager().GetClearCount();
    EXPECT_EQ(Game().ClearGame(all), 1u);
    ExpectCleared(all);
    EXPECT_EQ(Game().GetQuestManager().GetClearCount(), resets + 1);
    if (!all)
        delete m_scheduled;
}

TEST_P(RMGameClearTest, ShouldChangeNothingOnASecondCall)
{
    const bool all = std::get<0>(GetParam());
    Fill();
    Game().ClearGame(all);
    EXPECT_EQ(Game().ClearGame(all), 1u);
    ExpectCleared(all);
    if (!all)
        delete m_scheduled;
}

INSTANTIATE_TEST_SUITE_P(AllAndScene, RMGameClearTest, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "All" : "NotAll") +
                                    (std::get<1>(info.param) ? "WithScene" : "WithoutScene");
                         });
} // namespace

namespace
{
// The world scene: its release clears the game for the next scenario while a game exists, and an
// application that goes with a world scene clears its game once, as the game goes.
class RMWorldSceneClearTest : public RMLoadingFixture
{
protected:
    VX5EntityBase* MakeWorldScene() const
    {
        VX5EntityManager* entities = App()->GetEntityManager();
        const VX5EntitySpec* spec = entities->DefineType({.className = "RMWorldScene", .typeName = "world"});
        return entities->CreateFromType(entities->FindType(*spec, VX5FourCC("UNKN")));
    }
};

TEST_F(RMWorldSceneClearTest, ShouldClearTheGameWithAllWhenTheSceneGoes)
{
    std::unique_ptr<VX5EntityBase> scene(MakeWorldScene());
    ASSERT_NE(dynamic_cast<RMEntityWorldScene*>(scene.get()), nullptr);
    Game().SetBoundaryMessage(3);
    const uint32_t resets = Game().GetQuestManager().GetClearCount();
    scene.reset();
    EXPECT_EQ(Game().GetQuestManager().GetClearCount(), resets + 1);
    EXPECT_EQ(Game().GetBoundaryMessage(), 0u);
}

TEST_F(RMWorldSceneClearTest, ShouldGoWithTheApplicationAfterTheGameWithoutClearingItAgain)
{
    // The scene lives in the window tree, which the application lets go after its game when the
    // fixture ends; the sanitizers catch a clear of a game that is gone.
    App()->VX5App::Init();
    ASSERT_NE(App()->GetRootWindow(), nullptr);
    auto* scene = static_cast<VX5EntityGUIWindow*>(MakeWorldScene());
    // Without a display the scene is not ready, but the root window holds it all the same.
    App()->GetRootWindow()->AddChild(scene, "world", 0.0f);
    EXPECT_EQ(App()->GetRootWindow()->GetChildren().size(), 1u);
}

} // namespace
