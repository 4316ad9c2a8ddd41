// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample HUD layout's tooltip, alert lights and alert panel drawn and read back:
// the tooltip's text beside a cursor resting on the "Pause" button, the three lights lit with only the new
// one's brightness changing from frame to frame, the panel's text below the light the cursor is on; and
// the tooltip of a buff icon of the details title answering over each icon where the title drew it,
// and not in the gap after it (the title's anchor has a height only on a real screen); and an alert's
// icon on the minimap where its object stands.
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/hud/RMAlertManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMHudOnDisplay.h"
#include "game/hud/RMTooltipBox.h"
#include "game/hud/RMTooltipChooser.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "support/AITestWorld.h"
#include "support/FrameReadBack.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/VX5CursorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A square screen: the scene is one unit wide and high, 600 pixels to the unit.
constexpr int32_t Size = 600;
constexpr uint32_t Wardens = 0;
constexpr uint32_t Raiders = 1;
// Where the layout puts the tooltip's windows before the scene places them.
constexpr std::array<float, 4> Unplaced{0.0f, 0.0f, 0.475f, 0.225f};

bool IsWhiteish(const PlatformRGBA& pixel)
{
    return pixel.r > 150 && pixel.g > 150 && pixel.b > 150;
}

// A brigade of the test's own type; one in melee (its melee timer at 0) stays in combat.
class FieldBrigade : public RMSelfTypedBrigade
{
public:
    explicit FieldBrigade(RMApp* application) : RMWorldObject(application), RMSelfTypedBrigade(application) {}
};

/*
 The HUD-only game scene on a real square display with the layout's tooltip, "Pause" button, three alert
 lights and alert panel made from those types where the layout puts them; the factions "Wardens" and "Raiders"
 (the player's) and one world patch of the region "Fellmarch" under the alerted brigades.
*/
class RMHudTooltipsOnDisplay : public RMHudOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpHud(Size, Size))
            return;
        AIEntities(*App());
        AIAddFaction(*App(), Game(), "Wardens");
        AIAddFaction(*App(), Game(), "Raiders");
        Game().SetPlayerFaction("Raiders");

        m_tooltip = dynamic_cast<VX5EntityGUIPageLayout*>(
            Place(*m_scene, "guipage", "gamescenetooltip", "Tooltip", Unplaced, 1.0f));
        ASSERT_NE(nullptr, m_tooltip);
        Place(*m_scene, "guisprite", "gamescenepanel", "TooltipBackground", Unplaced, 2.0f);
        m_pause = Place(*m_items, "guibutton", "hudpause", "Pause", {0.46f, 0.69f, 0.05f, 0.05f}, 5.0f);
        m_scene->SetHudWindow(RMEntityGameScene::HudPause, m_pause);
        for (uint32_t k = 0; k < RMAlertManager::LightCount; ++k)
            m_lights[k] = Place(*m_items, "guibutton", "hudlight", LightNames[k],
                                {0.8f + 0.05f * static_cast<float>(k), 0.02f, 0.04f, 0.04f}, 5.0f);
        Place(*m_items, "guisprite", "gamescenepanel", "AlertBackground", {0.58f, 0.07f, 0.4f, 0.2f}, 7.0f);
        m_alertText =
            Place(*m_items, "guipage", "gamescenesmalltext", "AlertText", {0.58f, 0.07f, 0.4f, 0.2f}, 6.0f);
        m_scene->GetAlertManager().Init();

        m_patch = Game().AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, 0, 0));
        m_region.id = 3;
        m_region.name = "Fellmarch";
        m_region.centre = VX5Vector(500.0f, 500.0f);
        m_patch->SetMapRegion(&m_region);
        Game().GetGameTime().SetMsecInDay(1000.0f);
    }
    void TearDown() override
    {
        if (m_scene != nullptr)
            m_scene->GetAlertManager().Reset();
        DestroyHud();
        Game().ClearSelection();
        for (auto& brigade : m_brigades)
        {
            for (auto& [kind, buff] : brigade->buffs)
                delete buff;
            brigade->buffs.clear();
        }
        m_brigades.clear();
        m_buffTypes.clear();
        RMCmdObject::SetRefreshMask(0);
        Game().GetFactions().clear();
    }
    // A window of the layout's type under the parent, at the place.
    VX5EntityGUIWindow* Place(VX5EntityGUIWindow& parent, const char* className, const char* typeName,
                              const char* name, const std::array<float, 4>& rect, float depth)
    {
        auto* window = dynamic_cast<VX5EntityGUIWindow*>(App()->GetEntityManager()->AddEntity(
            {.className = className, .typeName = typeName}, VX5EntityBaseType::ClassId));
        EXPECT_NE(nullptr, window) << typeName;
        if (window == nullptr)
            return nullptr;
        parent.AddChild(window, name, depth);
        window->SetRect(rect[0], rect[1], rect[2], rect[3]);
        return window;
    }
    FieldBrigade& At(const VX5Vector& place, uint32_t faction, uint32_t id)
    {
        FieldBrigade& brigade = *m_brigades.emplace_back(std::make_unique<FieldBrigade>(App()));
        brigade.CheckIDConflict(id);
        brigade.faction = static_cast<int32_t>(faction);
        brigade.centre = place;
        brigade.fogHidden = 0;
        return brigade;
    }
    // The cursor on the scene point (scene units are screen units here); answers it as the scene sees it.
    VX5Vector PointAt(float x, float y) const
    {
        App()->GetCursorManager().SetPixelPosition(
            VX5Vector(static_cast<float>(Pixel(x)), static_cast<float>(Pixel(y))));
        return m_scene->ScreenToLocal(App()->GetCursorManager().GetCursorPosition());
    }
    VX5Vector Cursor() const { return App()->GetCursorManager().GetCursorPosition(); }
    // A frame as the game makes it: the windows' think, then the HUD's updates (the tooltip, the alert
    // lights, the minimap), then the drawing.
    using RMHudOnDisplayFixture::Frame;
    PlatformImage Frame(const std::function<void()>& hud) const
    {
        App()->Think(16.0f);
        if (hud)
            hud();
        return RMDrawScreen(*App(), 16.0f);
    }
    // The area in units, cut to the screen.
    PixelArea Area(float left, float top, float width, float height) const
    {
        const int32_t x = std::max(Pixel(left), 0);
        const int32_t y = std::max(Pixel(top), 0);
        return PixelArea{x, y, std::min(Pixel(left + width), Size) - x,
                         std::min(Pixel(top + height), Size) - y};
    }
    // The mean of the red, green and blue of the window's middle half.
    float Brightness(const PlatformImage& image, const VX5EntityGUIWindow& window) const
    {
        const VX5Vector& at = window.GetPosition();
        const VX5Vector& size = window.GetSize();
        const PixelArea area =
            Area(at.x + 0.25f * size.x, at.y + 0.25f * size.y, 0.5f * size.x, 0.5f * size.y);
        float sum = 0.0f;
        for (int32_t y = area.top; y < area.top + area.height; ++y)
            for (int32_t x = area.left; x < area.left + area.width; ++x)
            {
                const PlatformRGBA pixel = image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                sum += static_cast<float>(pixel.r + pixel.g + pixel.b) / 3.0f;
            }
        return sum / static_cast<float>(std::max(area.Size(), 1));
    }

    static constexpr std::array<const char*, RMAlertManager::LightCount> LightNames{
        "BuildingLight", "UnitAttackLight", "UnitVisibleLight"};
    VX5EntityGUIPageLayout* m_tooltip = nullptr;
    VX5EntityGUIWindow* m_pause = nullptr;
    std::array<VX5EntityGUIWindow*, RMAlertManager::LightCount> m_lights{};
    VX5EntityGUIWindow* m_alertText = nullptr;
    RMWorldPatch* m_patch = nullptr;
    RMMapRegion m_region;
    std::vector<std::unique_ptr<FieldBrigade>> m_brigades;
    std::vector<std::unique_ptr<RMEntityBuffType>> m_buffTypes;
};

TEST_F(RMHudTooltipsOnDisplay, ShouldShowTheTooltipBesideTheCursorRestingOnTheButton)
{
    const VX5Vector cursor = PointAt(0.485f, 0.715f);
    m_scene->UpdateTooltipFor(0.1f);
    const PlatformImage before = Frame();
    ASSERT_FALSE(m_tooltip->IsVisible()) << "the first frame over the button only notes the cursor";
    // At rest: it opens and fades in over half a second.
    for (int frame = 0; frame < 8; ++frame)
        m_scene->UpdateTooltipFor(0.1f);
    ASSERT_TRUE(m_tooltip->IsVisible());
    ASSERT_FLOAT_EQ(1.0f, m_tooltip->GetAlpha());
    const auto tooltip = [this] { m_scene->UpdateTooltipFor(0.1f); };
    PlatformImage image = Frame(tooltip);
    image = Frame(tooltip);

    // The box stands beside the cursor: its text starts at the cursor's column, below or above it.
    const VX5Vector& at = m_tooltip->GetPosition();
    const VX5Vector text = m_tooltip->GetTextSize();
    EXPECT_NEAR(cursor.x, at.x, 1e-5f);
    const bool below = std::abs(at.y - (cursor.y + RMTooltipBox::CursorGap)) < 1e-5f;
    const bool above = std::abs(at.y + text.y + 2.0f * RMTooltipBox::FollowingMargin - cursor.y) < 1e-4f;
    EXPECT_TRUE(below || above) << "the box at " << at.y << " for the cursor at " << cursor.y;
    const PixelArea box = Area(at.x, at.y, std::min(RMTooltipBox::Width, 1.0f - at.x), text.y);
    ASSERT_GT(box.Size(), 0);
    const int32_t shown = CountPixelsIn(image, box, IsWhiteish);
    EXPECT_GT(shown, CountPixelsIn(before, box, IsWhiteish) + 50) << "the tooltip's text where the box is";
    // Nothing of it on the far side of the screen.
    EXPECT_EQ(0, CountPixelsIn(image, Area(0.0f, 0.05f, 0.3f, 0.3f), IsWhiteish));
}

TEST_F(RMHudTooltipsOnDisplay, ShouldLightTheThreeAlertsBlinkTheNewOneAndOpenThePanelBesideItsLight)
{
    FieldBrigade& hungry = At(VX5Vector(300.0f, 300.0f), Raiders, 21);
    FieldBrigade& fighting = At(VX5Vector(400.0f, 600.0f), Raiders, 22);
    fighting.meleeTimer = 0.0f;
    FieldBrigade& enemy = At(VX5Vector(700.0f, 500.0f), Wardens, 23);
    RMAlertManager& alerts = m_scene->GetAlertManager();
    alerts.TrackSupplyObject(hungry.GetGameListLink());
    alerts.TrackObject(RMAlertManager::CombatLight, fighting.GetGameListLink());
    // The cursor passes over the first two lights: they are seen and stay steady.
    for (uint32_t k : {RMAlertManager::SupplyLight, RMAlertManager::CombatLight})
    {
        const VX5Vector& light = m_lights[k]->GetPosition();
        PointAt(light.x + 0.02f, light.y + 0.02f);
        alerts.UpdateTracker(Cursor(), 0.0f);
    }
    alerts.TrackEnemyObject(enemy.GetGameListLink());
    PointAt(0.5f, 0.5f);
    for (uint32_t k = 0; k < RMAlertManager::LightCount; ++k)
        ASSERT_EQ(1u, alerts.GetTracked(k).size()) << k;

    std::array<std::array<float, RMAlertManager::LightCount>, 2> seen{};
    for (auto& frame : seen)
    {
        const PlatformImage image = Frame([&] { alerts.UpdateTracker(Cursor(), 0.125f); });
        for (uint32_t k = 0; k < RMAlertManager::LightCount; ++k)
            frame[k] = Brightness(image, *m_lights[k]);
    }
    for (uint32_t k = 0; k < RMAlertManager::LightCount; ++k)
        EXPECT_GT(seen[0][k], 20.0f) << "light " << k << " lit";
    EXPECT_NEAR(seen[0][RMAlertManager::SupplyLight], seen[1][RMAlertManager::SupplyLight], 1.0f) << "steady";
    EXPECT_NEAR(seen[0][RMAlertManager::CombatLight], seen[1][RMAlertManager::CombatLight], 1.0f) << "steady";
    // Half and then full brightness on its triangle.
    EXPECT_GT(seen[1][RMAlertManager::EnemyLight], seen[0][RMAlertManager::EnemyLight] + 15.0f) << "blinking";

    // No panel yet; the cursor on the supply light opens its panel below it.
    const PixelArea panel = Area(0.8125f, 0.0725f, 0.1875f, 0.1f);
    const auto tracker = [&] { alerts.UpdateTracker(Cursor(), 0.0f); };
    EXPECT_EQ(0, CountPixelsIn(Frame(tracker), panel, IsWhiteish));
    const VX5Vector& light = m_lights[RMAlertManager::SupplyLight]->GetPosition();
    PointAt(light.x + 0.02f, light.y + 0.02f);
    PlatformImage image = Frame(tracker);
    ASSERT_EQ(static_cast<int32_t>(RMAlertManager::SupplyLight), alerts.GetShownLight());
    EXPECT_NEAR(light.x + 0.0125f, m_alertText->GetPosition().x, 1e-5f);
    image = Frame(tracker);
    EXPECT_GT(CountPixelsIn(image, panel, IsWhiteish), 50) << "the panel's text below its light";
    EXPECT_EQ(0, CountPixelsIn(image, Area(0.3f, 0.0725f, 0.2f, 0.1f), IsWhiteish)) << "and not left of it";
}

TEST_F(RMHudTooltipsOnDisplay, ShouldAnswerOverEachBuffIconOfTheDetailsTitleWhereItIsDrawn)
{
    VX5EntityGUIWindow* title =
        Place(*m_items, "guipage", "gamescenesmalltext", "DetailsTitle", Unplaced, 0.5f);
    auto* icons = dynamic_cast<VX5EntityGUISpriteGroup*>(
        Place(*m_items, "guispritegroup", "gamesceneicons", "GUITitleIcons", {0.0f, 0.0f, 1.0f, 1.0f}, 4.0f));
    ASSERT_NE(nullptr, title);
    ASSERT_NE(nullptr, icons);
    // A brigade with two buffs that show in the title, both with an article; of no faction, whose name
    // the title would need.
    FieldBrigade& brigade = At(VX5Vector(300.0f, 300.0f), Raiders, 31);
    brigade.faction = -1;
    for (const auto& [kind, number] : {std::pair{"routing", 1u}, std::pair{"moralebuff", 10u}})
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
            App(), std::string("<class>buff</class><type>") + kind +
                       "</type><article>BuffForest</article><showtitle>1</showtitle>");
        m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(App(), node.get()));
        brigade.AddBuff(number, 1.0f);
    }
    // Selected as the selection list holds it: the game's own selection takes the player's objects only.
    Game().GetSelection().push_back(brigade.GetGameListLink());
    brigade.SetSelectedFlag();
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
    m_scene->SetHudOptions(m_scene->GetHudOptions() | RMEntityGameScene::HudShowIcons);
    // The title is laid out on the screen by the first frames; the icons follow its anchor then.
    brigade.FillDetailsPanel(*m_scene);
    Frame();
    Frame();
    brigade.FillDetailsPanel(*m_scene);
    Frame();
    m_scene->SetPanelsShown(3);
    ASSERT_EQ(&brigade, Game().GetFirstSelectedOfKind(0));
    ASSERT_EQ(2u, icons->GetQuads().size());
    for (const auto& type : m_buffTypes)
        ASSERT_NE(0u, type->article) << "an article for each buff";

    const auto choose = [this](float x, float y)
    {
        const VX5Vector local = PointAt(x, y);
        return RMTooltipChooser(*m_scene).Choose(Cursor(), local, true);
    };
    for (size_t k = 0; k < icons->GetQuads().size(); ++k)
    {
        SCOPED_TRACE(k);
        // The drawn square, from its corners.
        float left = 1.0f;
        float top = 1.0f;
        float right = 0.0f;
        for (const auto& corner : icons->GetQuads()[k].positions)
        {
            left = std::min(left, corner[0]);
            top = std::min(top, corner[1]);
            right = std::max(right, corner[0]);
        }
        const float size = right - left;
        ASSERT_GT(size, 0.01f);
        const RMTooltipRecord* onIcon = choose(left + 0.5f * size, top + 0.5f * size);
        ASSERT_EQ(&m_scene->GetSceneTooltip(), onIcon) << "the icon's tooltip in the middle of the icon";
        EXPECT_EQ(0u, onIcon->flag) << "anchored, not following the cursor";
        EXPECT_EQ(0u, onIcon->value) << "no article";
        // In the gap after the icon, a fifth of its size wide, and below it: nothing.
        EXPECT_EQ(nullptr, choose(left + 1.1f * size, top + 0.5f * size)) << "in the gap after it";
        EXPECT_EQ(nullptr, choose(left + 0.5f * size, top + 1.5f * size)) << "below it";
    }
}

TEST_F(RMHudTooltipsOnDisplay, ShouldDrawAMiniMapIconWhereItsObjectStandsOnTheMap)
{
    // The layout's icon group spans the scene, whose coordinates the minimap gives its icons in; a
    // square map, so an object at its middle stands at the middle of the minimap's panel.
    Place(*m_items, "guispritegroup", "gamesceneicons", "MiniMapIcons", {0.0f, 0.0f, 1.0f, 1.0f}, 7.0f);
    Game().SetMapBounds(VX5Vector(100.0f, 100.0f), VX5Vector(900.0f, 900.0f));
    FieldBrigade& fighting = At(VX5Vector(500.0f, 500.0f), Raiders, 7);
    m_scene->GetAlertManager().TrackObject(RMAlertManager::CombatLight, fighting.GetGameListLink());
    const PlatformImage image = Frame([&] { m_scene->UpdateMiniMap(); });

    const float icon = 0.02f;
    const VX5Vector middle(0.0078125f + 0.5f * 0.20625f, 0.8125f + 0.5f * 0.175f);
    EXPECT_GT(CountPixelsIn(image, Area(middle.x - 0.5f * icon, middle.y - 0.5f * icon, icon, icon), IsLit),
              Pixel(icon) * Pixel(icon) / 4)
        << "the fight's icon at the middle of the panel";
    // Nothing else of the panel is drawn: its left and right quarters stay dark.
    for (const float left : {0.0078125f, 0.0078125f + 0.75f * 0.20625f})
        EXPECT_EQ(0, CountPixelsIn(image, Area(left, 0.8125f, 0.25f * 0.20625f, 0.175f), IsLit)) << left;
}
} // namespace

TEST(RMHudTooltipsOnVirtualDisplay, ShouldPassTheHudTooltipDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the HUD tooltips' drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The HUD tooltips are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMHudTooltipsOnDisplay.*"));
}
