// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the panels of a brigade selected in a city, filled into the sample HUD layout's
// windows and drawn: the portraits stand in the slots the strip placed, the status-line icons in their
// row, and the details title where its rectangle lies, each set apart from the black behind them.
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMHudOnDisplay.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "support/VirtualDisplay.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A square screen: the scene is 1.0 wide and high, 600 pixels to the unit; the city's strip holds three
// portraits a row.
constexpr int32_t Width = 600;
constexpr int32_t Height = 600;
constexpr uint32_t Garrison = 3;

/*
 The game's application on a real square display with the sample game's files, the types of the sample
 HUD layout ("game scene.xnt") and its strings; a HUD-only game scene under the root window with
 the layout's panel windows made from those types under "Items"; a city of the player holding three
 brigades, the first of them selected.
*/
class RMPanelsOnDisplay : public RMHudOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpHud(Width, Height))
            return;
        AddPanelLayoutWindows();
        Add("guibutton", "brigadeportrait", "Large Portrait", 0.5f);
        // Where the layout puts the large portrait, left of the title and the strip.
        m_items->FindChild("Large Portrait", VX5EntityBaseType::ClassId, false)->SetRect(0.33f, 0.8f, 0.06f, 0.15f);
        m_scene->SetUpPanelWindows(*m_items);
        ASSERT_GT(m_scene->GetPortraitSlotCount(), Garrison);

        m_garrison = std::make_unique<RMHudGarrisonedCity>(App(), Game(), Garrison);
        m_city = m_garrison->city.get();
        Game().Select(RMGame::CmdLinkList{m_garrison->brigades.front()->GetGameListLink()}, false, false);
        // Three buffs that show in the title.
        for (const auto& [kind, number] : {std::pair{"routing", 1u}, std::pair{"moralebuff", 10u}, std::pair{"healingbuff", 11u}})
        {
            const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
                App(), std::string("<class>buff</class><type>") + kind + "</type><showtitle>1</showtitle>");
            m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(App(), node.get()));
            m_garrison->brigades.front()->AddBuff(number, 1.0f);
        }
    }
    void TearDown() override
    {
        Game().ClearSelection();
        // Where there is no display the set-up stopped before the city was made.
        if (m_garrison)
        {
            for (auto& brigade : m_garrison->brigades)
            {
                for (auto& [kind, buff] : brigade->buffs)
                    delete buff;
                brigade->buffs.clear();
            }
        }
        DestroyHud();
        m_garrison.reset();
        RMCmdObject::SetRefreshMask(0);
    }

    std::unique_ptr<RMHudGarrisonedCity> m_garrison;
    RMCity* m_city = nullptr;
    std::vector<std::unique_ptr<RMEntityBuffType>> m_buffTypes;
};

TEST_F(RMPanelsOnDisplay, ShouldDrawThePortraitsTheIconsAndTheTitleWhereThePanelsPutThem)
{
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
    RMBrigade& selected = *m_garrison->brigades.front();
    // The brigade in a city shows the city's strip of its garrison, as the city's pillar panel fills it.
    const float width = m_scene->GetSize().x - 0.196875f - 0.121875f - 0.0140625f - 0.00625f - 0.41093746f;
    m_city->FillPortraitPanel(*m_scene, VX5Vector(0.41093746f, 0.925f), width, 1, m_city->contents, 1);
    selected.FillDetailsPanel(*m_scene);
    PlatformImage image = Frame();
    image = Frame();

    for (uint32_t s = 0; s < Garrison; ++s)
    {
        const VX5EntityGUIButton& slot = *m_scene->GetPortraitSlots()[s].GetButton();
        const VX5Vector& at = slot.GetPosition();
        EXPECT_GT(LitIn(image, at.x + 0.01f, at.y + 0.01f, 0.03f, 0.03f), 0) << "portrait " << s;
        // The brigades that no selection mark covers show their own cell of the portrait sheet.
        if (s > 0)
        {
            const float middle = slot.GetSize().x / 2.0f;
            ExpectPixelNear(PortraitColour(3, 1.0f), image.GetPixel(Pixel(at.x + middle), Pixel(at.y + middle)),
                            "portrait " + std::to_string(s));
        }
    }
    // Below the last portrait the strip's next row is empty.
    const VX5Vector& last = m_scene->GetPortraitSlots()[Garrison - 1].GetButton()->GetPosition();
    EXPECT_EQ(LitIn(image, last.x, last.y + 0.0625f, 0.04f, 0.0125f), 0);

    // The status lines' icons stand in one row at the lines' top.
    const uint32_t lines = std::min(selected.GetStatusIconCount(), selected.GetShownStatusIconCount());
    ASSERT_GT(lines, 0u);
    for (uint32_t i = 0; i < lines; ++i)
    {
        const std::array<float, 4>& hit = g_statTextRects[i];
        EXPECT_GT(LitIn(image, hit[0] + 0.003f, 0.85625f + 0.003f, 0.019f, 0.019f), 0) << "icon of line " << i;
    }
    EXPECT_EQ(LitIn(image, 0.0f, 0.85625f, g_statTextRects[0][0] - 0.005f, 0.025f), 0) << "no icon left of the lines";

    // The title's text stands inside its rectangle.
    const VX5EntityGUIWindow& title = *m_items->FindChild("DetailsTitle", VX5EntityBaseType::ClassId, false);
    EXPECT_GT(LitIn(image, title.GetPosition().x, title.GetPosition().y, title.GetSize().x, title.GetSize().y), 20);
    EXPECT_EQ(LitIn(image, title.GetPosition().x, title.GetPosition().y - 0.06f, title.GetSize().x, 0.05f), 0)
        << "nothing above the title";
    // The buff icons follow the title's anchor, as high as its line, 1.2 of their size apart.
    auto& page = const_cast<VX5EntityGUIPageLayout&>(dynamic_cast<const VX5EntityGUIPageLayout&>(title));
    const VX5FloatRect anchor = page.FindElementRect(L"dummylink");
    const float size = anchor.bottom - anchor.top;
    ASSERT_GT(size, 0.01f);
    const auto& quads =
        dynamic_cast<VX5EntityGUISpriteGroup*>(m_items->FindChild("GUITitleIcons", VX5EntityBaseType::ClassId, false))
            ->GetQuads();
    ASSERT_EQ(quads.size(), 3u);
    for (size_t k = 0; k < quads.size(); ++k)
    {
        EXPECT_NEAR(quads[k].positions[0][0], anchor.right + 0.00625f + 1.2f * size * float(k), 1e-5f) << k;
        EXPECT_NEAR(quads[k].positions[0][1], anchor.top, 1e-5f) << k;
    }
}
} // namespace

TEST(RMPanelsOnVirtualDisplay, ShouldPassThePanelDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the panels' drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The panels are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMPanelsOnDisplay.*"));
}
