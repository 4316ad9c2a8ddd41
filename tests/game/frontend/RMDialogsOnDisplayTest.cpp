// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the quest log and the encyclopedia of the sample game, opened through the dialog
// manager, stand side by side on their parchment where the row puts them, and the quest log's red highlight
// lies over the selected objective's line of its list; the level-up sheet writes the link of a skill the
// general can afford in white and the others in red; the asset list shows its two tabs' pictures and the sort
// arrow after the label of the column it sorts by; read back.
#include "game/RMSampleGUIOnDisplay.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/app/RMSettings.h"
#include "game/frontend/RMAssetList.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMLevelUpWindow.h"
#include "game/frontend/RMQuestWindow.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "support/FrameReadBack.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/VirtualDisplay.h"
#include "vx5/GUI/VX5EntityGUISprite.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
// A square screen, 768 pixels to the unit; the scene is wider (1.2), so that both dialogs keep
// their places in the row: the quest log from 0.06, the encyclopedia from 0.565 (its right part
// lies beyond the screen).
constexpr int32_t Size = 768;
constexpr float SceneAspect = 1.2f;
constexpr float QuestLeft = 0.06f;
constexpr float PediaLeft = 0.565f;
constexpr float RowTop = 0.11f;
constexpr float RowHeight = 0.675f;

int32_t Pixel(float units)
{
    return static_cast<int32_t>(units * static_cast<float>(Size));
}

// The sample's parchment ("parchment.png") and highlight ("marker.png").
const PlatformRGBA Parchment{0xd8, 0xc8, 0xa0, 0xff};
bool IsHighlight(const PlatformRGBA& pixel)
{
    return pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
}
// The sheet's link colours, "#fff" and "#f00", where a glyph covers the pixel wholly.
bool IsWhite(const PlatformRGBA& pixel)
{
    return pixel.r > 240 && pixel.g > 240 && pixel.b > 240;
}

// The asset list's pictures: the troop tab's blue heads, the town tab's green walls and the mauve sort arrow.
bool IsTroopBlue(const PlatformRGBA& pixel)
{
    return pixel.b > 180 && pixel.r < 120 && pixel.g < 140;
}
bool IsTownGreen(const PlatformRGBA& pixel)
{
    return pixel.g > 140 && pixel.r < 100 && pixel.b < 100;
}
bool IsSortArrow(const PlatformRGBA& pixel)
{
    return pixel.r > 150 && pixel.b > 150 && pixel.g < 100;
}

// The leftmost column of the area holding a pixel of the kind, or -1.
int32_t LeftmostOf(const PlatformImage& image, const PixelArea& area, bool (*kind)(const PlatformRGBA&))
{
    for (int32_t x = area.left; x < area.left + area.width; ++x)
        if (CountPixelsIn(image, {x, area.top, 1, area.height}, kind) > 0)
            return x;
    return -1;
}

// A general of his own type, which earns experience, in the game's brigade list.
class RMSheetGeneral : public RMSelfTypedBrigade
{
public:
    explicit RMSheetGeneral(RMApp* application) : RMWorldObject(application), RMSelfTypedBrigade(application)
    {
        AssignID(0xFFFF, 0x10000);
        OwnType().subclass = RMBrigadeType::SubclassGeneral;
        OwnType().earnxp = true;
    }
};

/*
 The game's application on a real square display with the sample game's files, fonts and strings,
 a game scene hosting the dialogs, and one discovered objective of the test's own on the map. The
 dialogs are opened under the scene's "Items" window, which then moves under the root window to be
 drawn without the world behind it.
*/
class RMDialogsOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        RMMountSampleGUI(*App());
        m_scene = std::make_unique<RMEntityGameScene>(App());
        m_host = std::make_unique<RMDialogHost>(*App(), *m_scene);
        m_scene->SetSize(SceneAspect, 1.0f);
        m_folder.Write("hold.xml",
                       "<objective><name>hold</name><title>Objectives::HoldKorthen</title>"
                       "<description>Objectives::HoldKorthenText</description><pos><x>5</x><y>5</y></pos>"
                       "<task><name>keep</name><title>Objectives::HoldKorthenGarrison</title>"
                       "<description>Objectives::HoldKorthenGarrisonText</description></task></objective>");
        const std::string quest = "<quest><ObjectiveFile>" + (m_folder.Path() / "hold.xml").string() + "</ObjectiveFile></quest>";
        Game().GetQuestManager().Load(VX5XMLTree(std::string_view(quest), false));
        RMQuestWindow::ResetSelection();
    }
    void TearDown() override
    {
        // The dialogs go while their manager is still there to hear of it.
        if (m_items != nullptr)
            App()->GetRootWindow()->DestroyChild(m_items);
        m_host.reset();
        m_scene.reset();
        RMQuestWindow::ResetSelection();
        Game().GetQuestManager().Clear();
    }

    RMQuestObjective& Hold() const { return *Game().GetQuestManager().GetObjectives().front(); }
    RMDialogManager& Dialogs() const { return m_scene->GetDialogManager(); }

    // "Items" with the open dialogs under the root window, then a few frames for the pages.
    void ShowOnScreen()
    {
        m_items = &m_host->Items();
        m_scene->EraseChildAt(m_scene->FindChildPosition(m_items));
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(m_items, "Items", 0.5f));
        for (int frame = 0; frame < 3; ++frame)
            App()->Think(16.0f);
    }
    PlatformImage Frame() const
    {
        App()->Think(16.0f);
        return RMDrawScreen(*App(), 16.0f);
    }

    ScopedSampleGameStrings m_strings;
    std::unique_ptr<RMEntityGameScene> m_scene;
    std::unique_ptr<RMDialogHost> m_host;
    VX5EntityGUIWindow* m_items = nullptr;
};

TEST_F(RMDialogsOnDisplay, ShouldDrawTheQuestLogAndTheEncyclopediaSideBySideWithTheHighlightOnTheSelection)
{
    Hold().GetRecord()->discovered = true;
    Dialogs().OpenQuestWindow(&Hold(), nullptr, 1);
    Dialogs().OpenPedia(0);
    ASSERT_TRUE(Dialogs().IsDialogOpen(RMDialogManager::QuestSlot));
    ASSERT_TRUE(Dialogs().IsDialogOpen(RMDialogManager::PediaSlot));
    RMDialogBase& quest = *m_host->Window(RMDialogManager::QuestSlot);
    EXPECT_FLOAT_EQ(quest.GetPosition().x, QuestLeft);
    EXPECT_FLOAT_EQ(m_host->Window(RMDialogManager::PediaSlot)->GetPosition().x, PediaLeft);
    ShowOnScreen();

    const PlatformImage frame = Frame();
    const int32_t middle = Pixel(RowTop + RowHeight / 2.0f);
    // Parchment at the left edges of both, black in the gap between them and left of the row.
    ExpectPixelNear(Parchment, frame.GetPixel(Pixel(QuestLeft) + 3, Pixel(RowTop) + 3), "the quest log's corner");
    ExpectPixelNear(Parchment, frame.GetPixel(Pixel(PediaLeft) + 3, middle), "the encyclopedia's left edge");
    ExpectPixelNear({0, 0, 0, 0xff}, frame.GetPixel(Pixel(QuestLeft) - 4, middle), "left of the row");
    ExpectPixelNear({0, 0, 0, 0xff}, frame.GetPixel(Pixel(PediaLeft) - 2, middle), "the gap");
    EXPECT_EQ(CountPixelsIn(frame, {Pixel(QuestLeft), Pixel(RowTop + RowHeight) + 2, Size - Pixel(QuestLeft), 40},
                            [](const PlatformRGBA& pixel) { return IsPixelNear(pixel, Parchment, 8); }),
              0)
        << "nothing below the row";

    // The highlight: where the window put its sprite, the selected line's rectangle in the list.
    const VX5EntityGUISprite& highlight = *dynamic_cast<RMQuestWindow&>(quest).FindHighlightSprite();
    ASSERT_TRUE(highlight.IsVisible());
    const PixelArea bar{Pixel(QuestLeft + highlight.GetPosition().x) + 1, Pixel(RowTop + highlight.GetPosition().y) + 1,
                        Pixel(highlight.GetSize().x) - 2, Pixel(highlight.GetSize().y) - 2};
    ASSERT_GT(bar.height, 4) << "a line of text is some pixels high";
    // The line's text lies over the bar; the rest of it is red.
    EXPECT_GT(CountPixelsIn(frame, bar, IsHighlight), bar.Size() / 2);
    EXPECT_EQ(CountPixelsIn(frame, {bar.left, bar.top + bar.height + 6, bar.width, 40}, IsHighlight), 0)
        << "below the selected line";
    EXPECT_EQ(CountPixelsIn(frame, {Pixel(PediaLeft), Pixel(RowTop), Size - Pixel(PediaLeft), Pixel(RowHeight)}, IsHighlight), 0)
        << "the encyclopedia has none";
}

TEST_F(RMDialogsOnDisplay, ShouldDrawTheLevelUpSheetsAffordableLinkInWhiteAndTheOthersInRed)
{
    // Initiative (the first row of the rules' costs) costs a point a level, the other skills five.
    const struct CostsKept
    {
        decltype(g_skillCosts) costs = g_skillCosts;
        ~CostsKept() { g_skillCosts = costs; }
    } kept;
    g_skillCosts.fill({5, 5, 5, 5});
    g_skillCosts[0] = {1, 1, 1, 1};
    RMSheetGeneral general(App());
    general.faction = static_cast<int32_t>(Game().GetPlayerFaction());
    general.skillPoints = 2;
    Dialogs().OpenLevelUpWindow(Game().FindBrigadeLink(general.GetID()));
    ASSERT_TRUE(Dialogs().IsDialogOpen(RMDialogManager::LevelUpSlot));
    auto& sheet = dynamic_cast<RMLevelUpWindow&>(*m_host->Window(RMDialogManager::LevelUpSlot));
    ASSERT_EQ(sheet.GetBrigade(), &general);
    ShowOnScreen();

    const PixelArea window{Pixel(sheet.GetPosition().x), Pixel(sheet.GetPosition().y), Pixel(sheet.GetSize().x),
                           Pixel(sheet.GetSize().y)};
    const PlatformImage affordable = Frame();
    const int32_t white = CountPixelsIn(affordable, window, IsWhite);
    const int32_t red = CountPixelsIn(affordable, window, IsHighlight);
    // The sample's sheet puts each skill's cost inside its link.
    EXPECT_GT(white, 0) << "the initiative link";
    EXPECT_GT(red, 0) << "the three dear links";

    // Without points every link is red.
    general.skillPoints = 0;
    sheet.Refresh();
    const PlatformImage none = Frame();
    EXPECT_LT(CountPixelsIn(none, window, IsWhite), white / 4);
    EXPECT_GT(CountPixelsIn(none, window, IsHighlight), red);
    Game().ClearSelection();
}

TEST_F(RMDialogsOnDisplay, ShouldDrawTheAssetListsTwoTabsAndTheSortArrowAfterTheSortedColumnsLabel)
{
    RMSettings& settings = App()->GetSettings();
    const struct SettingsKept
    {
        RMSettings& settings;
        uint32_t tab = settings.assetListTab;
        uint32_t column = settings.assetListSortColumn[0];
        bool reverse = settings.assetListSortReverse[0];
        ~SettingsKept()
        {
            settings.assetListTab = tab;
            settings.assetListSortColumn[0] = column;
            settings.assetListSortReverse[0] = reverse;
        }
    } kept{settings};
    settings.assetListTab = 0;
    settings.assetListSortReverse[0] = false;

    // The screen area of one of the list's pages.
    const auto pageArea = [this](const char* name)
    {
        const RMDialogBase& list = *m_host->Window(RMDialogManager::AssetListSlot);
        const VX5EntityGUIPageLayout& page = *const_cast<RMDialogBase&>(list).FindPageLayout(name, true);
        const int32_t left = Pixel(list.GetPosition().x + page.GetPosition().x);
        return PixelArea{left, Pixel(list.GetPosition().y + page.GetPosition().y),
                         std::min(Pixel(page.GetSize().x), Size - left), Pixel(page.GetSize().y)};
    };
    settings.assetListSortColumn[0] = 0;
    Dialogs().OpenDialog(Dialogs().GetDialogDef(RMDialogManager::AssetListSlot));
    ASSERT_TRUE(Dialogs().IsDialogOpen(RMDialogManager::AssetListSlot));
    auto& list = dynamic_cast<RMAssetList&>(*m_host->Window(RMDialogManager::AssetListSlot));
    ShowOnScreen();

    const PlatformImage byName = Frame();
    const PixelArea labels = pageArea("ColumnLabels");
    const int32_t nameArrow = LeftmostOf(byName, labels, IsSortArrow);
    EXPECT_GT(nameArrow, labels.left) << "after the name's label";
    const PixelArea tabs = pageArea("Tabs");
    const int32_t troops = LeftmostOf(byName, tabs, IsTroopBlue);
    const int32_t towns = LeftmostOf(byName, tabs, IsTownGreen);
    ASSERT_GE(troops, 0) << "the troop tab's picture";
    ASSERT_GE(towns, 0) << "the town tab's picture";
    EXPECT_LT(troops, towns) << "the troop tab comes first";
    EXPECT_EQ(CountPixelsIn(byName, pageArea("Assets"), IsSortArrow), 0) << "the arrow stands with the labels only";

    // Sorted by the home, as a click on its label sorts, the arrow follows the home's label, further right
    // than after the name's.
    VX5XMLTree home(L"a");
    home.SetAttribute(L"id", new VX5XMLInt(1));
    list.OnColumnClicked({nullptr, &home});
    ASSERT_EQ(list.GetSortColumn(0), 1u);
    const PlatformImage byHome = Frame();
    EXPECT_GT(LeftmostOf(byHome, pageArea("ColumnLabels"), IsSortArrow), nameArrow + Pixel(0.1f));
}
} // namespace

TEST(RMDialogsOnVirtualDisplay, ShouldPassTheDialogDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the dialog drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The dialogs are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMDialogsOnDisplay.*"));
}
