// Tests of what the selection HUD shows of a farm and a fort: their kind indices, rollover rows, pillar panels and status icons.
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"

#include "game/factions/RMFactionBooksFixture.h"
#include "game/objects/RMPanelsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/*
 The panels fixture's HUD (a scene 1.3333 wide) with a farm and forts of the Wardens, each of a
 plain type of its own, in the game's building list.
*/
class RMFarmFortPanelsTest : public RMPanelsFixture
{
protected:
    ~RMFarmFortPanelsTest() override
    {
        // The buildings go before the brigades they hold: the brigades let them go first.
        for (auto& brigade : m_brigades)
            brigade->containerLink = RMCmdObject::Link();
        for (const auto& entry : m_entries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
    }

    template <class T> T& Building(float stage)
    {
        auto& made = static_cast<RMBooksBuilding<T>&>(
            *m_buildings.emplace_back(std::make_unique<RMBooksBuilding<T>>(App())));
        made.CheckIDConflict(0x780 + static_cast<uint32_t>(m_buildings.size()));
        made.faction = Wardens;
        made.GetBuildingType()->article = Index("Building_Plain");
        made.SetStage(stage);
        m_entries.push_back(Game().GetBuildings().Add(&made, false));
        return made;
    }
    void ShowPillarsAndButtons() const
    {
        for (const char* pillar : {"NearRightPillar", "MidRightPillar"})
            Item(pillar).SetVisible(true);
        for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
            Hud(slot).SetVisible(true);
    }
    bool ButtonsShown() const
    {
        return Hud(RMEntityGameScene::HudIncreaseStockpile).IsVisible() ||
               Hud(RMEntityGameScene::HudDecreaseStockpile).IsVisible();
    }

    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>> m_entries;
};

// The kind index counts the status lines of the details panel, the capped one those of its first
// row; the rollover box shows one bar (the fort's only once complete).
struct KindCase
{
    const char* name;
    bool fort;
    float stage;
    uint32_t kindIndex;
    uint32_t capped;
    uint32_t rolloverIcon; // 0: no row
    uint32_t rolloverBar;
};

class RMFarmFortKindIndex : public RMFarmFortPanelsTest, public testing::WithParamInterface<KindCase>
{
};

TEST_P(RMFarmFortKindIndex, ShouldCountItsLinesByKindAndShowItsRolloverBar)
{
    const KindCase& c = GetParam();
    RMCmdObject& object = c.fort ? static_cast<RMCmdObject&>(Building<RMEntityFort>(c.stage))
                                 : static_cast<RMCmdObject&>(Building<RMEntityFarm>(c.stage));
    EXPECT_EQ(c.kindIndex, object.GetStatusIconCount());
    EXPECT_EQ(c.capped, object.GetShownStatusIconCount());
    RMCmdObject::RolloverRow rows[RMCmdObject::RolloverRowCount];
    const uint32_t count = object.GetRolloverRows(rows);
    ASSERT_EQ(c.rolloverIcon != 0 ? 1u : 0u, count);
    if (count == 1)
    {
        EXPECT_EQ(c.rolloverIcon, rows[0].icon);
        EXPECT_EQ(c.rolloverBar, rows[0].barCell);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RMFarmFortKindIndex,
                         testing::Values(KindCase{"Farm", false, 1.0f, 3, 2, 191, 159},
                                         KindCase{"RuinedFort", true, 0.0f, 0, 1, 0, 0},
                                         KindCase{"HalfBuiltFort", true, 0.5f, 2, 1, 0, 0},
                                         KindCase{"CompleteFort", true, 1.0f, 2, 2, 277, 156}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMFarmFortPanelsTest, ShouldFillTheFortsRolloverBarWithItsDefence)
{
    auto& fort = Building<RMEntityFort>(1.0f);
    fort.GetBuildingType()->consthitpoints = 100.0f;
    // Without a garrison the defence cap is a tenth of the hit points.
    fort.hitpoints = 5.0f;
    RMCmdObject::RolloverRow rows[RMCmdObject::RolloverRowCount];
    ASSERT_EQ(1u, fort.GetRolloverRows(rows));
    uint32_t code = 0;
    EXPECT_FLOAT_EQ(fort.GetAmountFor(0, code), rows[0].fraction);
    EXPECT_GT(rows[0].fraction, 0.0f);
}

TEST_F(RMFarmFortPanelsTest, ShouldHideBothPillarsAndTheSupplyButtonsOfAFarmOnAFullRefresh)
{
    auto& farm = Building<RMEntityFarm>(1.0f);
    Hold(farm, Brigade("guard", Wardens));
    ShowPillarsAndButtons();
    farm.FillPillarPanel(*m_scene);
    for (const char* pillar : {"NearRightPillar", "MidRightPillar"})
        EXPECT_FALSE(Item(pillar).IsVisible()) << pillar;
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(m_brigades[0].get(), m_scene->GetPortraitSlots()[0].GetObject().Get()) << "the strip of held objects";
}

// A fort shows the middle pillar; only a ruin hides the supply buttons.
struct FortPillarCase
{
    const char* name;
    float stage;
    bool buttonsShown;
};

class RMFortPillarPanel : public RMFarmFortPanelsTest, public testing::WithParamInterface<FortPillarCase>
{
};

TEST_P(RMFortPillarPanel, ShouldShowTheMiddlePillarAndHideTheButtonsOfARuinOnly)
{
    auto& fort = Building<RMEntityFort>(GetParam().stage);
    Hold(fort, Brigade("guard", Wardens));
    ShowPillarsAndButtons();
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
    fort.FillPillarPanel(*m_scene);
    EXPECT_FALSE(Item("NearRightPillar").IsVisible());
    EXPECT_TRUE(Item("MidRightPillar").IsVisible());
    EXPECT_EQ(GetParam().buttonsShown, ButtonsShown()) << "a ruin hides the supply buttons";
    EXPECT_EQ(m_brigades[0].get(), m_scene->GetPortraitSlots()[0].GetObject().Get()) << "the held brigades";
}

INSTANTIATE_TEST_SUITE_P(Stages, RMFortPillarPanel,
                         testing::Values(FortPillarCase{"Ruin", 0.0f, false}, FortPillarCase{"Complete", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The details panel: the lines of the kind index on a status refresh, the group taking no input,
// and the stock lines (with their buttons) only once the fort is complete.
TEST_F(RMFarmFortPanelsTest, ShouldLayOutTheFortsLinesAndItsStockOnceComplete)
{
    auto& fort = Building<RMEntityFort>(0.5f);
    for (uint32_t line = 0; line < RMEntityGameScene::StatTextCount; ++line)
        m_scene->GetStatText(line)->SetVisible(false);
    Hud(RMEntityGameScene::HudIncreaseStockpile).SetVisible(false);
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshStatus);
    fort.FillDetailsPanel(*m_scene);
    EXPECT_TRUE(m_scene->GetStatText(0)->IsVisible());
    EXPECT_TRUE(m_scene->GetStatText(1)->IsVisible());
    EXPECT_FALSE(m_scene->GetStatText(2)->IsVisible());
    EXPECT_FALSE(m_scene->GetStatText(6)->IsVisible()) << "no stock lines while unfinished";
    EXPECT_TRUE(Group("GUIIcons").IsDisabled());

    fort.SetStage(1.0f);
    fort.FillDetailsPanel(*m_scene);
    EXPECT_TRUE(m_scene->GetStatText(6)->IsVisible());
    EXPECT_TRUE(m_scene->GetStatText(9)->IsVisible());
    EXPECT_TRUE(Hud(RMEntityGameScene::HudIncreaseStockpile).IsVisible());
}

TEST_F(RMFarmFortPanelsTest, ShouldLayOutTheFarmsThreeLinesOnAStatusRefresh)
{
    auto& farm = Building<RMEntityFarm>(1.0f);
    for (uint32_t line = 0; line < 4; ++line)
        m_scene->GetStatText(line)->SetVisible(false);
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshStatus);
    farm.FillPillarPanel(*m_scene);
    for (uint32_t line = 0; line < 3; ++line)
        EXPECT_TRUE(m_scene->GetStatText(line)->IsVisible()) << line;
    EXPECT_FALSE(m_scene->GetStatText(3)->IsVisible());
}
} // namespace
