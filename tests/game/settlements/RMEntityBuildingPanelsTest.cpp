// Tests of what the selection HUD shows of a building: its rollover panel, its pillar and details panels, and whether the command on it is in progress.
#include "game/settlements/RMEntityBuilding.h"

#include "game/factions/RMFactionBooksFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMPanelsFixture.h"
#include "game/settlements/RMEntityMine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/*
 The panels fixture's HUD (a scene 1.3333 wide, the sample's command types) with buildings of the
 Wardens, each of a plain type of its own named as the sample's plain building, in the game's
 building list.
*/
class RMEntityBuildingPanelsTest : public RMPanelsFixture
{
protected:
    ~RMEntityBuildingPanelsTest() override
    {
        // The buildings go before the brigades they hold: the brigades let them go first.
        for (auto& brigade : m_brigades)
            brigade->containerLink = RMCmdObject::Link();
        for (const auto& entry : m_entries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
    }

    template <class T = RMEntityBuilding> T& Building(float stage)
    {
        auto& made = static_cast<RMBooksBuilding<T>&>(
            *m_buildings.emplace_back(std::make_unique<RMBooksBuilding<T>>(App())));
        made.CheckIDConflict(0x700 + static_cast<uint32_t>(m_buildings.size()));
        made.faction = Wardens;
        made.GetBuildingType()->article = Index("Building_Plain");
        made.SetStage(stage);
        m_entries.push_back(Game().GetBuildings().Add(&made, false));
        return made;
    }
    // A rollover box as an earlier object left it: one sprite, the portrait hidden.
    void LeaveRolloverBox() const
    {
        Group("RolloverIcons").AddSprite(VX5Vector(), 0.1f, 0.1f, VX5Vector(), 0.1f, 0.1f, 0.0f,
                                         {1.0f, 1.0f, 1.0f, 1.0f});
        Item("RolloverPortrait").SetVisible(false);
    }

    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>> m_entries;
};

// The rollover box is empty until the building stands (a mine until past its first stage), and
// the command object's box after: its portrait placed and shown for the faction.
struct RolloverCase
{
    const char* name;
    bool mine;
    float stage;
    bool emptied;
};

class RMBuildingRolloverPanel : public RMEntityBuildingPanelsTest, public testing::WithParamInterface<RolloverCase>
{
};

TEST_P(RMBuildingRolloverPanel, ShouldEmptyTheBoxOfABuildingNotYetStanding)
{
    const RolloverCase& c = GetParam();
    RMEntityBuilding& building = c.mine ? Building<RMEntityMine>(c.stage) : Building(c.stage);
    LeaveRolloverBox();
    building.FillRolloverPanel(*m_scene);
    EXPECT_EQ(c.emptied, Group("RolloverIcons").GetQuads().empty());
    EXPECT_EQ(!c.emptied, Item("RolloverPortrait").IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Rollovers, RMBuildingRolloverPanel,
                         testing::Values(RolloverCase{"MineAtItsFirstStage", true, 1.0f, true},
                                         RolloverCase{"WorkingMine", true, 1.5f, false},
                                         RolloverCase{"PlainAtItsFirstStage", false, 1.0f, false},
                                         RolloverCase{"PlainBarelyBegun", false, 0.01f, false},
                                         RolloverCase{"Ruins", false, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMEntityBuildingPanelsTest, ShouldHideThePillarsAndSupplyButtonsOnAFullRefreshAndShowWhatItHolds)
{
    RMEntityBuilding& building = Building(1.0f);
    Hold(building, Brigade("guard", Wardens));
    const auto show = [&](bool visible) {
        for (const char* pillar : {"NearRightPillar", "MidRightPillar"})
            Item(pillar).SetVisible(visible);
        for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
            Hud(slot).SetVisible(visible);
    };
    show(true);
    building.FillPillarPanel(*m_scene);
    for (const char* pillar : {"NearRightPillar", "MidRightPillar"})
        EXPECT_FALSE(Item(pillar).IsVisible()) << pillar;
    for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
        EXPECT_FALSE(Hud(slot).IsVisible()) << slot;
    EXPECT_EQ(m_brigades[0].get(), m_scene->GetPortraitSlots()[0].GetObject().Get()) << "the strip of held objects";

    // Outside a full refresh the windows stay as they are.
    show(true);
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshPortraits | RMCmdObject::RefreshStatus);
    building.FillPillarPanel(*m_scene);
    EXPECT_TRUE(Item("NearRightPillar").IsVisible());
    EXPECT_TRUE(Hud(RMEntityGameScene::HudIncreaseStockpile).IsVisible());
}

// The status icons: one line (the construction) while under construction, none after; the icon
// group only on a status refresh.
TEST_F(RMEntityBuildingPanelsTest, ShouldLayOutTheStatusLinesOfItsKindIndexOnAStatusRefresh)
{
    RMEntityBuilding& building = Building(0.5f);
    for (uint32_t line = 0; line < 2; ++line)
        m_scene->GetStatText(line)->SetVisible(false);
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshPortraits);
    building.FillDetailsPanel(*m_scene);
    EXPECT_FALSE(m_scene->GetStatText(0)->IsVisible()) << "no status refresh";

    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshStatus);
    building.FillDetailsPanel(*m_scene);
    EXPECT_TRUE(m_scene->GetStatText(0)->IsVisible());
    EXPECT_FALSE(m_scene->GetStatText(1)->IsVisible());
    EXPECT_EQ(2u, Corners(Group("GUIIcons")).size()) << "the construction line's icon and its bar";

    building.SetStage(1.0f);
    building.FillDetailsPanel(*m_scene);
    EXPECT_FALSE(m_scene->GetStatText(0)->IsVisible()) << "a standing building shows no line";
    EXPECT_TRUE(Group("GUIIcons").GetQuads().empty());
}

// The command in progress, by the pending command's kind.
struct ProgressCase
{
    const char* name;
    const char* command;
    float daysUnattacked;
    bool contained;
    bool inProgress;
};

class RMBuildingCommandInProgress : public RMEntityBuildingPanelsTest, public testing::WithParamInterface<ProgressCase>
{
};

TEST_P(RMBuildingCommandInProgress, ShouldJudgeASiegeByTheLastAttackAndWorkByTheContainer)
{
    const ProgressCase& c = GetParam();
    ASSERT_TRUE(Type(c.command).ShowsTargetTag()) << c.command;
    RMEntityBuilding& building = Building(0.5f);
    building.daysUnattacked = c.daysUnattacked;
    PanelCity& city = AddCity(Wardens);
    if (c.contained)
        building.containerLink = city.GetGameListLink();
    building.SetPendingCommand(Command(c.command).release());
    EXPECT_EQ(c.inProgress, building.ShowsCommandTag());
}

// The sample's work was never reported, so the command object's own answer is false.
INSTANTIATE_TEST_SUITE_P(
    Commands, RMBuildingCommandInProgress,
    testing::Values(ProgressCase{"SiegeJustAttacked", "siege", 0.19f, false, true},
                    ProgressCase{"SiegeAttackedLongAgo", "siege", 0.2f, false, false},
                    ProgressCase{"ConstructionOnItsOwn", "construct", 30.0f, false, true},
                    ProgressCase{"ConstructionInACity", "construct", 30.0f, true, false},
                    ProgressCase{"DismantlingOnItsOwn", "destruct", 30.0f, false, true},
                    ProgressCase{"OtherCommandAsTheCommandObject", "capture", 0.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMEntityBuildingPanelsTest, ShouldAnswerAsTheCommandObjectForACommandThatShowsNoTag)
{
    const std::unique_ptr<RMEntityCommandType> hidden =
        TypeFrom("<command>Siege</command><article>Command_Siege</article><showtargettag>0</showtargettag>");
    RMEntityBuilding& building = Building(1.0f);
    building.daysUnattacked = 0.0f;
    building.SetPendingCommand(RMEntityCommand::CreateOfType(hidden.get()).release());
    EXPECT_FALSE(building.ShowsCommandTag());
    building.SetPendingCommand(nullptr);
}
} // namespace
