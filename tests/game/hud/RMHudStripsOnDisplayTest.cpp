// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the HUD strips of the sample layout drawn on a 4/3 screen and read back. The
// ten selection-group buttons stand side by side at the top edge, each showing its members' portrait
// (dimmed while empty, pulsing red while starving) with its digit in its lower right corner, and the
// group the selection holds wholly wears its white frame; the selection of three
// brigades shows three portraits in the selection panel; the three budget rows show their numbers,
// the row over budget in red, and their icons along the right edge.
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/hud/RMHudOnDisplay.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/VirtualDisplay.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A 4/3 screen, 600 pixels to the unit: the scene is 4/3 wide, so that the ten group buttons fit
// left of the centre.
constexpr int32_t Width = 800;
constexpr int32_t Height = 600;
constexpr float SceneWidth = static_cast<float>(Width) / static_cast<float>(Height);
constexpr uint32_t Selected = 3;

bool IsWhite(const PlatformRGBA& pixel)
{
    return pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
}

// The budget rows' bad numbers ("#ff6060").
bool IsRed(const PlatformRGBA& pixel)
{
    return pixel.r > 150 && pixel.g < pixel.r - 60 && pixel.b < pixel.r - 60;
}

// The budget icons' cells of the sample icon sheet are blue discs, dimmed by the icons' pulses.
bool IsBlue(const PlatformRGBA& pixel)
{
    return pixel.b > 90 && pixel.b > 2 * pixel.r && pixel.b > 2 * pixel.g;
}

/*
 The game's application on a real 800 x 600 display with the sample game's files, the types of the
 sample HUD layout ("game scene.xnt") and its strings; a HUD-only game scene with its "Items" window,
 the selection groups' icon group, the selection panel's windows and portrait slots, the selection bar
 and the budget rows set up as the scene sets them up. Three fed brigades of the player of portrait 3
 form group 1 and are selected; a starving brigade of portrait 5 forms group 2.
*/
class RMHudStripsOnDisplay : public RMHudOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpHud(Width, Height))
            return;
        // The icon group at the layout's depth, below the group buttons' 0.5: drawn over them.
        Add("guispritegroup", "selectbaricons", "SelectIcons", 0.25f);
        for (const char* group : {"GUITitleIcons", "GUIPortraitIcons", "GUIIcons"})
            Add("guispritegroup", "gamesceneicons", group, 4.0f);
        m_scene->SetUpPanelWindows(*m_items);
        ASSERT_GT(m_scene->GetPortraitSlotCount(), Selected);
        m_scene->GetSelectBar().Init();
        m_scene->GetResourceSummary().Init();

        for (uint32_t k = 0; k < Selected + 1; ++k)
        {
            auto& brigade = *m_brigades.emplace_back(std::make_unique<RMSelfTypedBrigade>(App()));
            brigade.AssignID(0xFFFF, 0x10000);
            brigade.faction = static_cast<int32_t>(Game().GetPlayerFaction());
            brigade.OwnType().portraitslot = k < Selected ? 3 : 5;
            // The brigade of group 2 starves.
            brigade.cargo[RMCmdObject::CargoSupplies].amount = k < Selected ? 100.0f : 0.0f;
        }
        Select({m_brigades.back().get()});
        m_scene->GetSelectBar().AssignGroup(1);
        std::vector<RMCmdObject*> three;
        for (uint32_t k = 0; k < Selected; ++k)
            three.push_back(m_brigades[k].get());
        Select(three);
        m_scene->GetSelectBar().AssignGroup(0);
        // Ten updates validate every group once.
        for (uint32_t k = 0; k < RMSelectBar::GroupCount; ++k)
            m_scene->GetSelectBar().Update();
        m_validatedAt = Game().GetGameTime().GetRealSeconds();
    }
    void TearDown() override
    {
        Game().ClearSelection();
        for (RMGame::SelectGroup& group : Game().GetQuickSelectGroups())
            group.objects.clear();
        DestroyHud();
        m_brigades.clear();
        RMCmdObject::SetRefreshMask(0);
    }
    void Select(const std::vector<RMCmdObject*>& objects)
    {
        RMGame::CmdLinkList links;
        for (RMCmdObject* object : objects)
            links.push_back(object->GetGameListLink());
        Game().Select(links, false, false);
    }

    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
    // The game clock when the bar last set its buttons' alert light.
    double m_validatedAt = 0.0;
};

TEST_F(RMHudStripsOnDisplay, ShouldDrawTheTenGroupButtonsWithTheirDigitsAndTheWhollySelectedGroupsFrame)
{
    const PlatformImage image = Frame();
    const float left = RMSelectBar::FirstButtonLeft(SceneWidth);
    const float size = RMSelectBar::ButtonSize;
    ASSERT_GT(left, 0.0f) << "the whole bar on the screen";
    for (uint32_t i = 0; i < RMSelectBar::GroupCount; ++i)
    {
        const float x = left + size * static_cast<float>(i);
        const std::string group = "group " + std::to_string(i + 1);
        // The digit in the button's lower right corner, a white glyph on the button.
        EXPECT_GT(CountIn(image, x + 0.0375f, 0.0375f, 0.0125f, 0.0125f, IsWhite), 4) << group;
        // The button shows its members' portrait cell, dimmed while the group is empty (cell 0).
        // Group 2 starves in the field: its button pulses red.
        const PlatformRGBA portrait = i == 0 ? PortraitColour(3, 0.8f)
                                      : i == 1
                                          ? PortraitColour(5, 0.8f, RMSelectBar::AlertColour(m_validatedAt))
                                          : PortraitColour(0, 0.2f);
        ExpectPixelNear(portrait, image.GetPixel(Pixel(x + size / 2.0f), Pixel(size / 2.0f)),
                        group + "'s portrait");
        EXPECT_EQ(CountIn(image, x + 0.01f, 0.01f, 0.025f, 0.025f, IsWhite), 0) << group << ": white inside";
        // The frame lines the wholly selected group's button alone: its top edge is white.
        const int32_t frame = CountIn(image, x + 0.005f, 0.0f, size - 0.01f, 0.005f, IsWhite);
        if (i == 0)
            EXPECT_GT(frame, Pixel(size - 0.01f) * 2) << group << "'s frame";
        else
            EXPECT_EQ(frame, 0) << group;
    }
    // Below the bar and left of it the screen stays black.
    EXPECT_EQ(CountIn(image, left, size + 0.005f, size * 10.0f, 0.02f, IsLit), 0);
    EXPECT_EQ(CountIn(image, 0.0f, 0.0f, left - 0.005f, size, IsLit), 0);
}

TEST_F(RMHudStripsOnDisplay, ShouldDrawTheSelectionsThreePortraitsWhereTheStripPutsThem)
{
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
    m_brigades.front()->FillPillarPanel(*m_scene);
    const PlatformImage image = Frame();
    for (uint32_t s = 0; s < Selected; ++s)
    {
        const RMPortraitSlot& slot = m_scene->GetPortraitSlots()[s];
        ASSERT_EQ(m_brigades[s].get(), slot.GetObject().Get()) << "portrait " << s;
        const VX5EntityGUIButton& button = *slot.GetButton();
        ASSERT_TRUE(button.IsVisible()) << "portrait " << s;
        const VX5Vector& at = button.GetPosition();
        EXPECT_GT(CountIn(image, at.x + 0.01f, at.y + 0.01f, 0.03f, 0.03f, IsLit),
                  Pixel(0.03f) * Pixel(0.03f) / 2)
            << "portrait " << s;
    }
    // The fourth slot shows nothing: right of the third portrait, past its selection frame, the
    // strip is black.
    EXPECT_FALSE(m_scene->GetPortraitSlots()[Selected].GetButton()->IsVisible());
    const VX5Vector& last = m_scene->GetPortraitSlots()[Selected - 1].GetButton()->GetPosition();
    EXPECT_EQ(CountIn(image, last.x + 0.0625f, last.y, 0.04f, 0.05f, IsLit), 0);
}

TEST_F(RMHudStripsOnDisplay, ShouldDrawTheThreeBudgetRowsWithTheirNumbersAndIconsAlongTheRightEdge)
{
    RMResourceSummary& rows = m_scene->GetResourceSummary();
    rows.SetRow(0, 5.0f, 5.0f, true);
    rows.SetRow(1, 6.0f, 5.0f, true);
    rows.SetRow(2, 5.0f, 7.0f, true);
    rows.Update();
    const PlatformImage image = Frame();
    const float pitch = 0.04375f;
    for (uint32_t i = 0; i < RMResourceSummary::RowCount; ++i)
    {
        const VX5EntityGUIPageLayout& text = *rows.GetRow(i).textWindow;
        const std::string row = "row " + std::to_string(i);
        ASSERT_NEAR(SceneWidth - 0.2375f, text.GetPosition().x, 1e-5f) << row;
        // The numbers stand right-aligned in the row's own band, red while over budget.
        const float top = pitch * static_cast<float>(i);
        const float band = SceneWidth - 0.2375f;
        EXPECT_GT(CountIn(image, band, top, 0.1875f, pitch, IsLit), 20) << row;
        const int32_t red = CountIn(image, band, top, 0.1875f, pitch, IsRed);
        if (i == 1)
            EXPECT_GT(red, 10) << row << " is over budget";
        else
            EXPECT_EQ(red, 0) << row;
        // The text is right-aligned: its left half is empty.
        EXPECT_EQ(CountIn(image, band, top, 0.09f, pitch, IsLit), 0) << row;
        // The icon right of it, a blue disc of the sheet.
        EXPECT_GT(CountIn(image, SceneWidth - 0.04375f, 0.0125f + top, 0.03125f, 0.03125f, IsBlue), 40)
            << row;
    }
    // Between the icons and below the last the column is black.
    for (uint32_t i = 0; i < RMResourceSummary::RowCount; ++i)
        EXPECT_EQ(CountIn(image, SceneWidth - 0.04375f,
                          0.0125f + 0.03125f + 0.002f + pitch * static_cast<float>(i), 0.03125f, 0.008f,
                          IsLit),
                  0)
            << "under icon " << i;
}
} // namespace

TEST(RMHudStripsOnVirtualDisplay, ShouldPassTheStripsDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the strips' drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The HUD strips are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMHudStripsOnDisplay.*"));
}
