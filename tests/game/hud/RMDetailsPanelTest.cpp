// Tests of the selection details panel, the placement of floating boxes clear of the HUD panels, and the map-region label.
#include "game/hud/RMEntityGameScene.h"

#include "game/hud/RMHudTextFixture.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMMapRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// ---- FitBoxOnScreen

struct BoxCase
{
    const char* label;
    VX5Vector corner;
    float w;
    float h;
    VX5Vector scene;
    uint32_t shown;
    bool tooltip;
    VX5Vector expected;
};
class RMFitBoxTest : public testing::TestWithParam<BoxCase>
{
};

TEST_P(RMFitBoxTest, ShouldKeepTheBoxOnScreenAndClearOfTheShownPanels)
{
    const BoxCase& c = GetParam();
    // The tooltip's background, when shown, stands at (0.5, 0.5).
    const VX5Vector tooltip(0.5f, 0.5f);
    const VX5Vector at = RMEntityGameScene::FitBox(c.corner, c.w, c.h, c.scene, c.shown, c.tooltip ? &tooltip : nullptr);
    EXPECT_NEAR(at.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-6f);
}

constexpr float Wide = 1.3333f;
INSTANTIATE_TEST_SUITE_P(
    Cases, RMFitBoxTest,
    testing::Values(
        // x becomes W - w; 0.7 > 0.6 and x + w reaches into the command panel: onto the band's edge.
        BoxCase{"RightPanel", {1.2f, 0.7f}, 0.3f, 0.2f, {Wide, 1.0f}, 4, false, {Wide - 0.3f, 0.6f}},
        // The corrected x lies left of the command panel: the details panel lifts it.
        BoxCase{"MiddlePanel", {1.2f, 0.7f}, 0.3f, 0.2f, {Wide, 1.0f}, 2, false, {Wide - 0.3f, 0.6f}},
        // Left of the details panel, with the minimap hidden, a low box stays where it is.
        BoxCase{"LeftPanelHidden", {0.1f, 0.9f}, 0.1f, 0.05f, {Wide, 1.0f}, 6, false, {0.1f, 0.9f}},
        BoxCase{"LeftPanelShown", {0.1f, 0.9f}, 0.1f, 0.05f, {Wide, 1.0f}, 1, false, {0.1f, 0.75f}},
        // No shown panel under it: kept inside the screen's bottom edge.
        BoxCase{"BottomEdge", {0.5f, 0.98f}, 0.1f, 0.05f, {Wide, 1.0f}, 0, false, {0.5f, 0.95f}},
        // A box ending exactly on the band's edge is left alone.
        BoxCase{"OnTheBand", {0.5f, 0.6f}, 0.1f, 0.2f, {Wide, 1.0f}, 7, false, {0.5f, 0.6f}},
        // Negative corners come back to 0.
        BoxCase{"TopLeft", {-0.2f, -0.1f}, 0.1f, 0.1f, {Wide, 1.0f}, 7, false, {0.0f, 0.0f}},
        // Over the shown tooltip background: just above it, x as corrected.
        BoxCase{"AboveTooltip", {1.3f, 0.45f}, 0.3f, 0.1f, {Wide, 1.0f}, 7, true, {Wide - 0.3f, 0.4f}},
        BoxCase{"BesideTooltip", {0.1f, 0.1f}, 0.3f, 0.1f, {Wide, 1.0f}, 7, true, {0.1f, 0.1f}}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.label; });

// ---- UpdateGUI and UpdateMapRegion on a scene made by code

class RMDetailsPanelTest : public RMHudTextFixture
{
protected:
    RMDetailsPanelTest()
    {
        m_items = new VX5EntityGUIWindow(App());
        m_scene->AddChild(m_items, "Items", 0.5f);
        for (const char* name :
             {"DetailsTitle", "GUIIcons", "GUIPortraitIcons", "GUITitleIcons", "NearRightPillar", "MidRightPillar"})
            m_items->AddChild(std::make_unique<VX5EntityGUIWindow>(App()), name, 0.5f);
        g_detailsObjectId = 0;
    }
    ~RMDetailsPanelTest() override { g_detailsObjectId = 0; }
    VX5EntityGUIWindow& Item(const char* name) const
    {
        return *m_items->FindChild(name, VX5EntityBaseType::ClassId, false);
    }

    VX5EntityGUIWindow* m_items = nullptr;
};

TEST_F(RMDetailsPanelTest, ShouldEmptyAndHideThePanelAndAllowOnlyTheMinimapWithNothingSelected)
{
    g_detailsObjectId = 12;
    m_scene->SetPortraitScroll(2.0f);
    m_scene->UpdateGUI();
    EXPECT_EQ(g_detailsObjectId, 0u);
    EXPECT_EQ(m_scene->GetPanelsEnabled(), 1u);
    EXPECT_EQ(m_scene->GetPanelsShown() & ~1u, 0u);
    EXPECT_EQ(m_scene->GetPortraitScroll(), 0.0f);
    for (const char* name :
         {"DetailsTitle", "GUIIcons", "GUIPortraitIcons", "GUITitleIcons", "NearRightPillar", "MidRightPillar"})
        EXPECT_FALSE(Item(name).IsVisible()) << name;
    for (const char* name : {"GUIIcons", "GUIPortraitIcons", "GUITitleIcons"})
        EXPECT_TRUE(Item(name).IsDisabled()) << name;
    EXPECT_FALSE(Item("DetailsTitle").IsDisabled());
}

TEST_F(RMDetailsPanelTest, ShouldSendThePortraitRowsBackToTheTopOnlyForAnotherObject)
{
    RMCity city(App());
    city.CheckIDConflict(3);
    const auto entry = Game().GetCities().Add(&city, true);
    Game().GetSelection().push_back(city.GetListLink());
    m_scene->SetPortraitScroll(2.0f);
    m_scene->UpdateGUI();
    EXPECT_EQ(g_detailsObjectId, city.GetID());
    EXPECT_EQ(m_scene->GetPortraitScroll(), 0.0f) << "another object starts at the top";
    EXPECT_EQ(m_scene->GetPanelsEnabled(), 7u);
    EXPECT_EQ(m_scene->GetPanelsWanted(), 7u) << "a selected object asks for all three panels";
    EXPECT_EQ(m_scene->GetPanelsShown(), 7u) << "on the same refresh, not the next one";
    m_scene->SetPortraitScroll(2.0f);
    m_scene->UpdateGUI();
    EXPECT_EQ(m_scene->GetPortraitScroll(), 2.0f) << "the same object keeps its rows";
    Game().ClearSelection();
    m_scene.reset();
    if (entry.IsValid())
        Game().GetCities().Remove(entry);
}

class RMMapRegionLabelTest : public RMDetailsPanelTest
{
protected:
    RMMapRegionLabelTest()
    {
        m_label = &AddPage(*m_items, "MapRegion");
        // The view's centre is the map's origin while the game has no camera.
        Game().GetMapRegions().push_back(Region("Gallia", 0.0f));
    }
    ~RMMapRegionLabelTest() override { Game().GetMapRegions().clear(); }
    static std::unique_ptr<RMMapRegion> Region(const char* name, float left)
    {
        auto region = std::make_unique<RMMapRegion>();
        region->name = name;
        for (const VX5Vector& point : {VX5Vector(left - 10.0f, -10.0f), VX5Vector(left + 10.0f, -10.0f),
                                       VX5Vector(left + 10.0f, 10.0f), VX5Vector(left - 10.0f, 10.0f)})
            region->outline.AddPoint(point);
        return region;
    }
    void Frame(float milliseconds)
    {
        Game().GetGameTime().Advance(milliseconds);
        m_scene->UpdateMapRegion();
    }
    std::wstring Label() const { return Texts(m_label->GetDocument()); }
    // Something the next rewrite would replace.
    void Mark() const { m_label->GetDocument().AddChild(new VX5XMLCData(L"*")); }

    VX5EntityGUIPageLayout* m_label = nullptr;
};

TEST_F(RMMapRegionLabelTest, ShouldNameTheRegionAtOnceAndRewriteTheLabelOnlyOnAChange)
{
    Frame(16.0f);
    EXPECT_EQ(Label(), L"Gallia") << "the first frame looks at once";
    Mark();
    Frame(1100.0f);
    EXPECT_EQ(Label(), L"Gallia*") << "the same region leaves the label alone";
    // Another region comes under the view's centre: within about a second.
    Game().GetMapRegions().insert(Game().GetMapRegions().begin(), Region("Belgica", 5.0f));
    Frame(500.0f);
    EXPECT_EQ(Label(), L"Gallia*");
    Frame(600.0f);
    EXPECT_EQ(Label(), L"Belgica");
}

TEST_F(RMMapRegionLabelTest, ShouldEmptyTheLabelForARegionThatDoesNotShowItsName)
{
    Game().GetMapRegions().front()->showName = false;
    Mark();
    Frame(16.0f);
    EXPECT_EQ(Label(), L"");
    EXPECT_EQ(m_scene->GetLabelRegion(), Game().GetMapRegions().front().get());
}

TEST_F(RMMapRegionLabelTest, ShouldRewriteTheLabelAfterADiscoveryInTheSameRegion)
{
    Frame(16.0f);
    Mark();
    // What a discovery of the region does to the scene.
    m_scene->SetLabelRegion(nullptr);
    Frame(1100.0f);
    EXPECT_EQ(Label(), L"Gallia");
}

TEST_F(RMMapRegionLabelTest, ShouldRememberTheRegionAlsoWithoutTheLabel)
{
    m_label->SetName("Elsewhere");
    Frame(16.0f);
    EXPECT_EQ(m_scene->GetLabelRegion(), Game().GetMapRegions().front().get());
    EXPECT_EQ(Label(), L"");
}
} // namespace
