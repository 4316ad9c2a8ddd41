// Tests of the game scene's selection overlays: which passes show them, and whose current paths they draw.
#include "game/hud/RMEntityGameScene.h"

#include "game/brigades/RMBrigadeFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "game/world/RMGame.h"
#include "support/AITestWorld.h"
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks two decisions of RMEntityGameScene without drawing anything. The pass table calls the
// static ShowsSelectionOverlays with plain numbers, so those cases need no game. The ribbon cases
// build a small world of two factions and seven brigades, select some of them by bit mask, and
// compare what CollectPathRibbonBrigades gathers with a second mask. Both masks are read against
// the same table of brigades, so the order of that table also fixes the order in which the result
// is expected.
struct PassCase
{
    const char* name;
    bool strategy;
    float blend;
    float cameraDistance;
    bool shown;
};

class RMEntityGameSceneOverlayPassTest : public testing::TestWithParam<PassCase>
{
};

TEST_P(RMEntityGameSceneOverlayPassTest, ShouldShowTheOverlaysOnlyNearTheViewOfThePass)
{
    const PassCase& c = GetParam();
    EXPECT_EQ(c.shown, RMEntityGameScene::ShowsSelectionOverlays(c.strategy, c.blend, c.cameraDistance))
        << c.name;
}

// The rows pin strict limits: the 3D pass shows overlays at blend 0.2499 and distance 199.9, but
// not at blend 0.25 or at distance 200. The strategy pass mirrors this, hidden at 0.75 and shown
// at 0.76.
INSTANTIATE_TEST_SUITE_P(Passes, RMEntityGameSceneOverlayPassTest,
                         testing::Values(PassCase{"ThreeDView", false, 0.0f, 100.0f, true},
                                         PassCase{"ThreeDJustBelowAQuarter", false, 0.2499f, 199.9f, true},
                                         PassCase{"ThreeDAtAQuarter", false, 0.25f, 100.0f, false},
                                         PassCase{"ThreeDHalfway", false, 0.5f, 100.0f, false},
                                         PassCase{"ThreeDCameraAtTheLimit", false, 0.0f, 200.0f, false},
                                         PassCase{"StrategyAtThreeQuarters", true, 0.75f, 100.0f, false},
                                         PassCase{"StrategyAboveThreeQuarters", true, 0.76f, 100.0f, true},
                                         PassCase{"StrategyInThe3DView", true, 0.0f, 100.0f, false},
                                         PassCase{"StrategyCameraTooHigh", true, 1.0f, 250.0f, false}),
                         [](const testing::TestParamInfo<PassCase>& info)
                         { return std::string(info.param.name); });

// The brigades of the table, by bit: a loose one of the player's, a member of the player's group
// that does not besiege, one of another faction, one of the player's without a path, one of the
// player's inside a holder.
enum Who : uint32_t
{
    // Each value is a separate bit, so one number names a set: Loose | Held is 17 and picks the
    // first and last rows of the table.
    Loose = 1,
    Member = 2,
    Foreign = 4,
    Pathless = 8,
    Held = 16,
};

// One row gives the two switches and two sets of Who bits, those selected and those whose paths
// must come out; 0 stands for nobody.
struct RibbonCase
{
    const char* name;
    bool showAll;
    bool debugMode;
    uint32_t selected;
    uint32_t drawn;
};

class RMEntityGameSceneRibbonTest : public RMBrigadeFixture, public testing::WithParamInterface<RibbonCase>
{
protected:
    // Leaves the brigade out of its faction's own list; the test adds it there later. Without a
    // path the brigade's path member is left as BrigadeOf made it.
    RMBrigade& Placed(int32_t faction, uint32_t id, bool withPath)
    {
        RMBrigade& brigade = BrigadeOf();
        brigade.faction = faction;
        brigade.CheckIDConflict(id);
        if (withPath)
        {
            auto line = std::make_unique<VX5LineSegment>();
            line->SetPoints(0.0f, 0.0f, 10.0f, 0.0f);
            brigade.path = std::move(line);
        }
        return brigade;
    }
};

TEST_P(RMEntityGameSceneRibbonTest, ShouldDrawThePathsOfTheBrigadesThePlayerFollows)
{
    const RibbonCase& c = GetParam();
    RMEntityFaction& player = AIAddFaction(*App(), Game(), "player");
    AIAddFaction(*App(), Game(), "other");
    RMBrigade& holder = Placed(0, 90, false);
    RMBrigade& leader = Placed(0, 91, false);
    RMBrigade& loose = Placed(0, 101, true);
    RMBrigade& member = Placed(0, 102, true);
    RMBrigade& foreign = Placed(1, 103, true);
    RMBrigade& pathless = Placed(0, 104, false);
    RMBrigade& held = Placed(0, 105, true);
    // This link is what makes the member part of a group, and the containerLink below is what puts
    // the held brigade inside the holder. Leader and holder stay out of the table, so a result
    // that contains either fails.
    leader.formationManager.Link(RMFormationManager::right, 0, member.GetAnchorLink());
    held.containerLink = holder.GetGameListLink();
    const std::vector<std::pair<Who, RMBrigade*>> table{
        {Loose, &loose}, {Member, &member}, {Foreign, &foreign}, {Pathless, &pathless}, {Held, &held}};
    for (const auto& [who, brigade] : table)
        if (brigade->faction == 0)
            player.AddBrigade(brigade->gameListLink);
    RMGame::CmdLinkList selection;
    for (const auto& [who, brigade] : table)
        if ((c.selected & who) != 0)
            selection.push_back(brigade->GetGameListLink());
    // In debug mode the brigades of any side may be selected, one side at a time.
    App()->SetDebugMode(c.debugMode);
    // Debug mode has to be set before this call, because it decides whether the foreign brigade
    // can be selected.
    Game().Select(selection, false, false);
    RMEntityGameScene scene(App());
    scene.SetShowingTargets(c.showAll);

    std::vector<RMBrigade*> drawn;
    scene.CollectPathRibbonBrigades(drawn);

    std::vector<RMBrigade*> expected;
    for (const auto& [who, brigade] : table)
        if ((c.drawn & who) != 0)
            expected.push_back(brigade);
    // Comparing vectors checks the order as well as the members: for Loose | Pathless, loose must
    // come first.
    EXPECT_EQ(expected, drawn) << c.name;
    App()->SetDebugMode(false);
    Game().ClearSelection();
}

// Pathless appears in the show-all results but not in the selected ones: with show-all off a
// brigade needs a path to be collected. The member comes out only in debug mode.
INSTANTIATE_TEST_SUITE_P(
    Brigades, RMEntityGameSceneRibbonTest,
    testing::Values(
        RibbonCase{"ShowAllTakesTheLooseBrigadesOfThePlayerSelectedOrNot", true, false, 0, Loose | Pathless},
        RibbonCase{"ShowAllIgnoresTheSelection", true, false, Foreign | Member, Loose | Pathless},
        RibbonCase{"SelectedOnly", false, false, Loose | Member | Foreign | Pathless | Held, Loose | Held},
        RibbonCase{"NothingSelected", false, false, 0, 0},
        RibbonCase{"DebugModeShowsMembers", false, true, Loose | Member | Pathless, Loose | Member},
        RibbonCase{"DebugModeShowsAForeignersPath", false, true, Foreign, Foreign},
        RibbonCase{"AForeignersPathIsNotShown", false, false, Foreign, 0}),
    [](const testing::TestParamInfo<RibbonCase>& info) { return std::string(info.param.name); });
} // namespace
