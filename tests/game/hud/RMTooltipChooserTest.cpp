// Tests of the game scene's tooltip: the HUD buttons' rows, which provider wins where several answer, the rest test, the anchored box and when the text is laid out again.
#include "game/hud/RMTooltipChooser.h"

#include "game/frontend/RMDialogBase.h"
#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/hud/RMTooltipBox.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5InputManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{
using Hud = RMEntityGameScene::HudSlot;

// Widens byte by byte, so it holds for plain ASCII only: a character of several bytes would become
// several wide characters and no longer match the game's text.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

/*
 The code-made game scene with its "Tooltip" page and "TooltipBackground", and HUD windows under
 "Items" at places of their own (scene units), each 0.1 square. "Pause" is bound to the key P.
*/
class RMTooltipFixture : public RMGameSceneCommandsFixture
{
protected:
    RMTooltipFixture()
    {
        Define("<entity><class>guipage</class><type>tooltiptestpage</type></entity>");
        auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(
            Entities().FindType(VX5EntitySpec{"guipage", "tooltiptestpage"}, VX5EntityGUIPageLayoutType::ClassId)
                ->CreateEntity());
        m_page = page;
        m_scene->AddChild(page, "Tooltip", 0.0f);
        m_background = new VX5EntityGUIWindow(App());
        m_scene->AddChild(m_background, "TooltipBackground", 0.0f);
        // "Items" starts at the scene's origin, so the places given to HudWindow inside it are
        // scene coordinates as well, and a point such as (0.55, 0.55) can be used for both.
        m_items->SetRect(0.0f, 0.0f, SceneWidth, 1.0f);

        VX5InputManager& input = App()->GetInputManager();
        input.LoadSettings(VX5XMLTree(
            "<c><binding name='Pause'><button><device>keyboard</device><vkey>VK_P</vkey></button></binding></c>",
            false));
        // Describes the same key as the binding above: the virtual-key code of a letter is its
        // capital's character code, so 'P' is VK_P. The text set for it is what the tooltip's
        // binding line prints.
        VX5InputButton p;
        p.device = VX5InputKeyboardId();
        p.code = 'P';
        p.codeIsVirtualKey = 1;
        input.SetButtonText(p, L"P");
    }
    // The providers' shared records are the process's: they go back to how the process starts.
    ~RMTooltipFixture() override
    {
        // A record left filled would carry one test's text into the next test of the same process.
        for (RMTooltipRecord* record : {&g_cmdObjectTooltip, &g_commandTooltip, &g_newsTagTooltip})
            record->Clear();
    }
    // A HUD window of the slot at the place.
    VX5EntityGUIWindow& HudWindow(Hud slot, float x, float y)
    {
        // The window has to be known in two places: as a child of "Items", whose alpha and place
        // it shares, and in the scene's slot, by which the HUD buttons are looked up. A test that
        // takes the window away must clear the slot too.
        auto* window = new VX5EntityGUIWindow(App());
        m_items->AddChild(window, RMEntityGameScene::HudWindowNames[slot], 0.0f);
        window->SetRect(x, y, 0.1f, 0.1f);
        m_scene->SetHudWindow(slot, window);
        return *window;
    }
    // The cursor at the point, as near as the fixture's small screen places it; answers where the
    // scene sees it. The scene has no parent, so its points are screen points.
    VX5Vector PointAt(float x, float y)
    {
        // The position is read back from the cursor manager and not taken from the arguments,
        // since the placed cursor may lie slightly off the point asked for. Tests that check the
        // box's place compare with the returned point.
        App()->GetCursorManager().SetCursorPosition(VX5Vector(x, y));
        return m_scene->ScreenToLocal(App()->GetCursorManager().GetCursorPosition());
    }
    // Builds the text a tooltip should expand to: the named game string with each placeholder
    // replaced everywhere it occurs. The pairs are applied in order, so a later key is also
    // replaced inside a value that an earlier pair put in.
    std::wstring Expected(const char* name, std::initializer_list<std::pair<const char*, std::string>> values) const
    {
        std::wstring text = Wide(GameString(name));
        for (const auto& [key, value] : values)
        {
            const std::wstring wideKey = Wide(key);
            const std::wstring wideValue = Wide(value);
            // The search goes on behind the inserted value, so a value that contains its own key
            // ends the loop. "%MOREINFO%" replaced by itself at position 10 resumes at 20;
            // resuming at 10 would find it again for ever.
            for (size_t at = text.find(wideKey); at != std::wstring::npos; at = text.find(wideKey, at + wideValue.size()))
                text.replace(at, wideKey.size(), wideValue);
        }
        return text;
    }

    VX5EntityGUIPageLayout* m_page = nullptr;
    // Set to null by the test that destroys the window, as the pointer would otherwise dangle.
    VX5EntityGUIWindow* m_background = nullptr;
    RMTooltipRecord m_record;
};

class RMTooltipHudButtonsTest : public RMTooltipFixture
{
};

TEST_F(RMTooltipHudButtonsTest, ShouldNameThePauseKeyOnItsOneBindingLine)
{
    HudWindow(RMEntityGameScene::HudPause, 0.5f, 0.5f);
    PointAt(0.55f, 0.55f);
    ASSERT_TRUE(m_scene->DescribeHudButtons(m_record));
    // The expected binding line is made from the inside out: the key goes into the line of
    // "Num::3025", then that finished line goes into "%COMMAND1%" of "Num::3028".
    const std::string line = GameString("Num::3025");
    std::string keyLine = line;
    // The number is the placeholder's length. If the string lacked the placeholder, find would
    // give npos and replace would throw, so a changed game string fails the test here.
    keyLine.replace(keyLine.find("%KEY%"), 5, "P");
    keyLine.replace(keyLine.find("%COMMAND%"), 9, "");
    std::string command = GameString("Num::3028");
    command.replace(command.find("%COMMAND1%"), 10, keyLine);
    // "%MOREINFO%" stands for itself because DescribeHudButtons leaves that placeholder in the
    // text; it is gone by the time the record is the scene's shown tooltip.
    const std::wstring expected = Expected("Formatting::BasicTooltip", {{"%TITLE%", GameString("Num1162::Num2")},
                                                                        {"%TOOLTIP%", GameString("Num1162::Num3")},
                                                                        {"%TIPCOMMAND%", command},
                                                                        {"%MOREINFO%", "%MOREINFO%"}});
    EXPECT_EQ(expected, m_record.text.Expand());
    EXPECT_EQ(1u, m_record.flag);
    // Zero means that the button has no article; the resource summary below has 369 here.
    EXPECT_EQ(0u, m_record.value);
}

TEST_F(RMTooltipHudButtonsTest, ShouldGiveDiplomacyNoBindingLineAndTheResourceSummaryItsArticle)
{
    struct Case
    {
        Hud slot;
        // The number in the names of the title and body strings: 519 gives "Num519::Num2" and
        // "Num519::Num3".
        uint32_t title;
        // The value expected in the record, 0 where the button has no article.
        uint32_t article;
    };
    for (const Case& c : {Case{RMEntityGameScene::HudDiplomacy, 519, 0}, Case{RMEntityGameScene::HudResourceSummary, 750, 369}})
    {
        SCOPED_TRACE(RMEntityGameScene::HudWindowNames[c.slot]);
        VX5EntityGUIWindow& window = HudWindow(c.slot, 0.2f, 0.2f);
        PointAt(0.25f, 0.25f);
        ASSERT_TRUE(m_scene->DescribeHudButtons(m_record));
        const std::string number = std::to_string(c.title);
        EXPECT_EQ(Expected("Formatting::BasicTooltip", {{"%TITLE%", GameString(("Num" + number + "::Num2").c_str())},
                                                        {"%TOOLTIP%", GameString(("Num" + number + "::Num3").c_str())},
                                                        {"%TIPCOMMAND%", ""},
                                                        {"%MOREINFO%", "%MOREINFO%"}}),
                  m_record.text.Expand());
        EXPECT_EQ(c.article, m_record.value);
        EXPECT_EQ(1u, m_record.flag);
        // Both cases use the same place, so the first window is hidden and its slot emptied before
        // the second is tried; otherwise two buttons would lie under the cursor.
        window.SetVisible(false);
        m_scene->SetHudWindow(c.slot, nullptr);
    }
}

TEST_F(RMTooltipHudButtonsTest, ShouldShowNothingOverTradeRouteTextsAHalfFadedWindowOrAFadedHud)
{
    // All three windows share one place, so a single query shows that none of them answers.
    for (Hud slot : {RMEntityGameScene::HudTradeRouteStartText, RMEntityGameScene::HudTradeRouteEndText,
                     RMEntityGameScene::HudTradeRouteStatusText})
        HudWindow(slot, 0.1f, 0.1f);
    PointAt(0.15f, 0.15f);
    EXPECT_FALSE(m_scene->DescribeHudButtons(m_record)) << "the trade-route texts have no tooltip";

    VX5EntityGUIWindow& pause = HudWindow(RMEntityGameScene::HudPause, 0.5f, 0.5f);
    PointAt(0.55f, 0.55f);
    pause.SetAlpha(0.5f);
    EXPECT_FALSE(m_scene->DescribeHudButtons(m_record)) << "a half-faded window";
    pause.SetAlpha(1.0f);
    // Even a hundredth below full alpha silences the buttons: the HUD has to be fully shown, not
    // merely visible.
    m_items->SetAlpha(0.99f);
    EXPECT_FALSE(m_scene->DescribeHudButtons(m_record)) << "a fading HUD";
    m_items->SetAlpha(1.0f);
    // With both alphas back at 1 the same button answers, which ties the two refusals above to the
    // fading and not to the place or the slot.
    EXPECT_TRUE(m_scene->DescribeHudButtons(m_record));
    // The button spans 0.5 to 0.6 across, so 0.65 is clear of it while the height still fits.
    PointAt(0.65f, 0.55f);
    EXPECT_FALSE(m_scene->DescribeHudButtons(m_record)) << "beside the button";
}

class RMTooltipShowTest : public RMTooltipFixture
{
protected:
    // The "Pause" button at (0.5, 0.5) and the cursor resting on it for a frame.
    void RestOnPause()
    {
        HudWindow(RMEntityGameScene::HudPause, 0.5f, 0.5f);
        PointAt(0.55f, 0.55f);
        // Two frames are needed: the first notes where the cursor is, the second finds it unmoved
        // and opens the box.
        m_scene->UpdateTooltipFor(0.1f);
        m_scene->UpdateTooltipFor(0.1f);
    }
};

TEST_F(RMTooltipShowTest, ShouldHideTheBoxWhenNothingAnswers)
{
    // Both windows are shown first, so that finding them hidden afterwards proves that the update
    // hid them.
    m_page->SetVisible(true);
    m_background->SetVisible(true);
    PointAt(0.9f, 0.9f);
    m_scene->UpdateTooltipFor(0.1f);
    EXPECT_FALSE(m_page->IsVisible());
    EXPECT_FALSE(m_background->IsVisible());
}

TEST_F(RMTooltipShowTest, ShouldWaitForAMovingCursorToRestBeforeOpeningBesideIt)
{
    // The button covers 0.5 to 0.6 both ways. The points 0.55 and 0.59 are both on it, so the box
    // stays shut because of the movement and not for want of a tooltip.
    HudWindow(RMEntityGameScene::HudPause, 0.5f, 0.5f);
    PointAt(0.1f, 0.1f);
    m_scene->UpdateTooltipFor(0.1f);
    // The cursor arrives from far away: the first frame over the button only notes where it is.
    PointAt(0.55f, 0.55f);
    m_scene->UpdateTooltipFor(0.1f);
    EXPECT_FALSE(m_page->IsVisible());
    // Still moving: a pixel in one frame.
    const VX5Vector rest = PointAt(0.59f, 0.55f);
    m_scene->UpdateTooltipFor(0.1f);
    EXPECT_FALSE(m_page->IsVisible());
    // At rest.
    m_scene->UpdateTooltipFor(0.1f);
    ASSERT_TRUE(m_page->IsVisible());
    EXPECT_TRUE(m_background->IsVisible());
    // The box opens faded and gains alpha with time: 0.2 after this frame of 0.1 and 0.4 after the
    // next one. The background is at twice the page's alpha here.
    EXPECT_NEAR(0.2f, m_page->GetAlpha(), 1e-5f);
    EXPECT_NEAR(0.4f, m_background->GetAlpha(), 1e-5f);
    EXPECT_NEAR(rest.x, m_page->GetPosition().x, 1e-5f);
    // The page hangs below the cursor by the gap, with its left edge at the cursor; the background
    // reaches out to the left of it by the margin.
    EXPECT_NEAR(rest.y + RMTooltipBox::CursorGap, m_page->GetPosition().y, 1e-5f);
    EXPECT_NEAR(m_page->GetPosition().x - RMTooltipBox::FollowingMargin, m_background->GetPosition().x, 1e-5f);
    EXPECT_TRUE(m_page->IsDisabled());
    EXPECT_TRUE(m_background->IsDisabled());

    // Moving on the button with the same text keeps the box where it opened.
    PointAt(0.53f, 0.58f);
    // The new point is still on the button, so the record stays the same. The page keeps the x of
    // the earlier rest point while its fading in goes on, although the cursor has moved.
    m_scene->UpdateTooltipFor(0.1f);
    EXPECT_TRUE(m_page->IsVisible());
    EXPECT_NEAR(rest.x, m_page->GetPosition().x, 1e-5f);
    EXPECT_NEAR(0.4f, m_page->GetAlpha(), 1e-5f);
}

TEST_F(RMTooltipShowTest, ShouldLayTheTextOutOnlyWhenTheRecordChanges)
{
    RestOnPause();
    ASSERT_TRUE(m_page->IsVisible());
    const std::wstring shown = m_page->GetText();
    EXPECT_FALSE(shown.empty());
    // The scene keeps two records: the one the HUD buttons fill and the one last shown. Their
    // comparison decides whether the page's text is laid out again.
    EXPECT_TRUE(m_scene->GetShownTooltip().text.Equals(m_scene->GetSceneTooltip().text));
    // A text put in by hand stays while the record stays the same.
    m_page->SetText(L"<p>by hand</p>");
    m_scene->UpdateTooltipFor(0.1f);
    EXPECT_EQ(L"<p>by hand</p>", m_page->GetText());

    // Another key changes the record's binding line: laid out again.
    VX5InputButton q;
    // This is the same virtual key as the fixture's, so the binding still holds; just the text
    // printed for the key changes. That alters the expanded record and overwrites the text put in
    // by hand.
    q.device = VX5InputKeyboardId();
    q.code = 'P';
    q.codeIsVirtualKey = 1;
    App()->GetInputManager().SetButtonText(q, L"Pause key");
    m_scene->UpdateTooltipFor(0.1f);
    EXPECT_NE(std::wstring::npos, m_page->GetText().find(L"Pause key"));
}

TEST_F(RMTooltipShowTest, ShouldAnchorAnAnchoredTooltipAtTheBottomRightAndHigherOverAShownPanel)
{
    HudWindow(RMEntityGameScene::HudScrollPortraitsUp, 0.1f, 0.1f);
    PointAt(0.15f, 0.15f);
    // A frame of no length shows both differences from a following tooltip: the box opens in the
    // first frame, and at full alpha without fading in.
    m_scene->UpdateTooltipFor(0.0f);
    ASSERT_TRUE(m_page->IsVisible()) << "an anchored tooltip does not wait for the cursor to rest";
    EXPECT_FLOAT_EQ(1.0f, m_page->GetAlpha());
    const float textHeight = m_page->GetTextSize().y;
    const float margin = RMTooltipBox::AnchoredMargin;
    // The text is 0.375 wide and ends two margins before the scene's right edge. The background
    // starts a margin earlier and is two margins wider, so it frames the text evenly.
    EXPECT_NEAR(SceneWidth - 0.375f - 2.0f * margin, m_page->GetPosition().x, 1e-5f);
    // The scene starts with the minimap panel only.
    EXPECT_NEAR(1.0f - textHeight - 2.0f * margin, m_page->GetPosition().y, 1e-5f);
    EXPECT_NEAR(m_page->GetPosition().y - margin, m_background->GetPosition().y, 1e-5f);
    EXPECT_NEAR(0.375f + 2.0f * margin, m_background->GetSize().x, 1e-5f);

    // Either panel value lifts the box by the same 0.2, and the second pass starts from the first
    // one's state, so the lift must not add up to 0.4.
    for (uint32_t panels : {2u, 4u})
    {
        SCOPED_TRACE(panels);
        m_scene->SetPanelsShown(panels);
        m_scene->UpdateTooltipFor(0.0f);
        EXPECT_NEAR(1.0f - textHeight - 2.0f * margin - 0.2f, m_page->GetPosition().y, 1e-5f);
    }
}

TEST_F(RMTooltipShowTest, ShouldOpenAboveTheCursorNearTheBottomAndLeftOfTheRightEdge)
{
    // The button fills the scene's bottom right corner, so a box placed below the cursor and to
    // its right would leave the scene on both sides.
    HudWindow(RMEntityGameScene::HudPause, SceneWidth - 0.1f, 0.9f);
    const VX5Vector cursor = PointAt(SceneWidth - 0.05f, 0.95f);
    m_scene->UpdateTooltipFor(0.0f);
    // Frames of no length are enough, as the rest test compares the cursor's places and does not
    // wait for time to pass.
    m_scene->UpdateTooltipFor(0.0f);
    ASSERT_TRUE(m_page->IsVisible());
    const float margin = RMTooltipBox::FollowingMargin;
    const VX5Vector background = RMTooltipBox::BackgroundSize(m_page->GetTextSize().y, margin);
    // Vertically the box moves to the other side of the cursor, up by the background's whole
    // height. Horizontally it is just pushed back until the background's width fits before the
    // right edge.
    EXPECT_NEAR(cursor.y - background.y, m_page->GetPosition().y, 1e-5f);
    EXPECT_NEAR(SceneWidth - background.x, m_page->GetPosition().x, 1e-5f);
}

TEST_F(RMTooltipShowTest, ShouldDoNothingWithoutTheBackground)
{
    m_scene->DestroyChild(m_background);
    m_background = nullptr;
    // The page is shown and empty beforehand. Afterwards it is neither hidden nor given a text, so
    // the update left it alone even with the cursor resting on a button.
    m_page->SetVisible(true);
    RestOnPause();
    EXPECT_TRUE(m_page->IsVisible()) << "left as it was";
    EXPECT_TRUE(m_page->GetText().empty());
}

TEST_F(RMTooltipShowTest, ShouldAddTheMoreInfoLineWithThePediaKeyOnlyForAnArticle)
{
    HudWindow(RMEntityGameScene::HudResourceSummary, 0.3f, 0.3f);
    PointAt(0.35f, 0.35f);
    m_scene->UpdateTooltipFor(0.1f);
    std::string more = GameString("Num::3009");
    more.replace(more.find("%MOREINFOKEY%"), 13, "");
    // The test reads the shown record and not the page, so it does not depend on the box having
    // opened.
    const std::wstring withArticle = m_scene->GetShownTooltip().text.Expand();
    EXPECT_NE(std::wstring::npos, withArticle.find(Wide(GameString("Num750::Num2"))));
    EXPECT_EQ(369u, m_scene->GetShownTooltip().value);
    EXPECT_NE(std::wstring::npos, withArticle.find(L"read more")) << "the more-info line";

    // The summary's window stays where it is, from 0.3 to 0.4 across; this one starts at 0.6, so
    // just one button lies under the cursor.
    HudWindow(RMEntityGameScene::HudDiplomacy, 0.6f, 0.3f);
    PointAt(0.65f, 0.35f);
    m_scene->UpdateTooltipFor(0.1f);
    m_scene->UpdateTooltipFor(0.1f);
    EXPECT_EQ(std::wstring::npos, m_scene->GetShownTooltip().text.Expand().find(L"read more"));
    // Without an article the placeholder must be replaced by nothing. Checking for "read more"
    // alone would miss a raw "%MOREINFO%" left in the text.
    EXPECT_EQ(std::wstring::npos, m_scene->GetShownTooltip().text.Expand().find(L"%MOREINFO%"));
}

class RMTooltipPriorityTest : public RMTooltipFixture
{
};

TEST_F(RMTooltipPriorityTest, ShouldLetTheWheelsCommandWinOverAHudButtonAndTheButtonOverTheHoveredObject)
{
    HudWindow(RMEntityGameScene::HudPause, 0.5f, 0.5f);
    PointAt(0.55f, 0.55f);
    RMRecordingBrigade& brigade = Brigade("hovered");
    // The hover is set by hand and does not follow the cursor, so the brigade stays hovered
    // through the whole test, over the button as well as off it.
    Game().AddHover(brigade.GetGameListLink(), false);

    RMContextWheel& wheel = m_scene->GetContextWheel();
    // Leaves the wheel, the button and the hovered brigade all able to answer at once. The steps
    // below take away the strongest each time and see who comes next.
    wheel.SetCurrentCommand(Make("move"));
    wheel.SetState(RMContextWheel::StateOpen);
    // The arguments are the cursor on the screen, the same point in the scene and whether the HUD
    // is shown. The chooser is a temporary, so the record it returns must belong to something that
    // outlives it.
    RMTooltipRecord* chosen = RMTooltipChooser(*m_scene).Choose(
        App()->GetCursorManager().GetCursorPosition(), VX5Vector(0.55f, 0.55f), true);
    ASSERT_NE(nullptr, chosen);
    EXPECT_NE(std::wstring::npos, chosen->text.Expand().find(Wide(GameString("Command_Move::NAME"))))
        << "the wheel comes first";

    wheel.SetState(RMContextWheel::StateClosed);
    chosen = RMTooltipChooser(*m_scene).Choose(App()->GetCursorManager().GetCursorPosition(),
                                                VX5Vector(0.55f, 0.55f), true);
    ASSERT_NE(nullptr, chosen);
    EXPECT_EQ(&m_scene->GetSceneTooltip(), chosen) << "then the HUD button";
    EXPECT_NE(std::wstring::npos, chosen->text.Expand().find(Wide(GameString("Num1162::Num2"))));

    PointAt(0.9f, 0.9f);
    chosen = RMTooltipChooser(*m_scene).Choose(App()->GetCursorManager().GetCursorPosition(),
                                                VX5Vector(0.9f, 0.9f), true);
    ASSERT_NE(nullptr, chosen);
    // The record is told by its address: button texts go into the scene's own record, an object's
    // tooltip into another one.
    EXPECT_NE(&m_scene->GetSceneTooltip(), chosen) << "off the HUD: the hovered brigade";
    EXPECT_EQ(0u, chosen->flag);

    chosen = RMTooltipChooser(*m_scene).Choose(App()->GetCursorManager().GetCursorPosition(),
                                                VX5Vector(0.9f, 0.9f), false);
    EXPECT_EQ(nullptr, chosen) << "the hovered object needs the HUD shown";
}

// A dialog that answers the tooltip query with the text "Num::2183" while the cursor is over it.
class TipDialog : public RMDialogBase
{
public:
    using RMDialogBase::RMDialogBase;
    // Answering false leaves the record untouched, so the chooser can go on to the next provider.
    // The edges count as inside.
    bool BuildTooltip(RMEntityGameScene& scene, RMTooltipRecord& record) override
    {
        // The dialog stands outside the scene's tree at the scene's coordinates.
        const VX5Vector at =
            scene.ScreenToLocal(scene.GetApplication()->GetCursorManager().GetCursorPosition());
        const VX5Vector& corner = GetPosition();
        if (at.x < corner.x || at.y < corner.y || at.x > corner.x + GetSize().x ||
            at.y > corner.y + GetSize().y)
            return false;
        // The record comes from the caller and may still hold an earlier answer, so it is emptied
        // before the text is set.
        record.Clear();
        record.text.SetString(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Num::2183"),
                              VX5LanguageGameTable);
        return true;
    }
};

// A brigade whose stat texts all answer with the text "Num::2182".
class RolloverBrigade : public RMRecordingBrigade
{
public:
    // RMWorldObject is a virtual base, which the most derived class has to construct itself; the
    // initialiser inside RMRecordingBrigade is skipped here.
    RolloverBrigade(RMApp* application, std::vector<std::string>& log)
        : RMWorldObject(application), RMRecordingBrigade(application, "front", log)
    {
    }
    // The icon number is ignored, so whichever stat text is hit gives the same recognisable text.
    RMTooltipRecord& BuildRolloverTooltip(uint32_t) override
    {
        m_rollover.Clear();
        m_rollover.text.SetString(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Num::2182"),
                                  VX5LanguageGameTable);
        return m_rollover;
    }

private:
    // Owned by the brigade, so the returned reference holds as long as the brigade lives, though
    // the next call refills it.
    RMTooltipRecord m_rollover;
};

// Listed in order of precedence, strongest first, as the overlap test's pairs show. None serves
// both as "no second provider" and as the result when nothing answers.
enum class Provider
{
    SelectBar,
    Dialog,
    HudButton,
    ResourceRow,
    StatText,
    HoveredObject,
    None,
};

const char* NameOf(Provider provider)
{
    static const std::map<Provider, const char*> names = {
        {Provider::SelectBar, "select bar"}, {Provider::Dialog, "dialog"},
        {Provider::HudButton, "HUD button"}, {Provider::ResourceRow, "resource row"},
        {Provider::StatText, "stat text"},   {Provider::HoveredObject, "hovered object"},
        {Provider::None, "nothing"}};
    // Throws for a provider missing from the map, so a new enumerator needs a name there.
    return names.at(provider);
}

/*
 Providers that can be put under one cursor point: the first select-bar button, a dialog of slot 0,
 the "Pause" button, a stat-text rectangle of the selected brigade "front" and the hovered brigade
 "hovered", each made to cover the point; each answers with a text of its own; the first resource row covers
 the top right corner by itself, so a pair with it is tried there. The selection panel is shown.
*/
class RMTooltipOverlapTest : public RMTooltipPriorityTest
{
protected:
    RMTooltipOverlapTest()
    {
        m_front.CheckIDConflict(0x1F0);
        m_front.faction = static_cast<int32_t>(RaidersIndex);
        Define("<entity><class>guibutton</class><type>brigadeselportrait</type></entity>");
        Define("<entity><class>guispritegroup</class><type>tooltipselecticons</type></entity>");
        auto* icons = dynamic_cast<VX5EntityGUISpriteGroup*>(Entities().AddEntity(
            VX5EntitySpec{"guispritegroup", "tooltipselecticons"}, VX5EntityGUISpriteGroupType::ClassId));
        m_items->AddChild(icons, "SelectIcons", 0.0f);
        m_scene->GetSelectBar().Init();
        // The buttons are hidden after Init, so that the bar answers nowhere until Cover places
        // and shows button 0.
        for (uint32_t k = 0; k < RMSelectBar::GroupCount; ++k)
            m_scene->GetSelectBar().GetButton(k)->SetVisible(false);
        m_scene->SetPanelsShown(2);
        // The rectangles are global: ones left by earlier code could answer under a test's point.
        g_statTextRects = {};
    }
    // Runs before the members are destroyed. The dialog manager holds a bare pointer to m_dialog
    // and the selection refers to m_front, while the scene belongs to a base class and outlives
    // both, so they have to be detached first.
    ~RMTooltipOverlapTest() override { UncoverAll(); }
    // No provider under any point again.
    void UncoverAll()
    {
        m_scene->GetSelectBar().GetButton(0)->SetVisible(false);
        RMDialogManager::DialogDef& dialog = m_scene->GetDialogManager().GetDialogDef(0);
        // Cleared before the dialog is freed, so that the manager's entry does not point at a dead
        // window.
        dialog.window = nullptr;
        m_dialog.reset();
        // There may be no such window: the first case and those that do not cover with the button
        // arrive here with an empty slot.
        if (VX5EntityGUIWindow* pause = m_scene->GetHudWindow(RMEntityGameScene::HudPause))
            m_items->DestroyChild(pause);
        m_scene->SetHudWindow(RMEntityGameScene::HudPause, nullptr);
        Game().ClearSelection();
        Game().ClearHoverOfKind(0);
        g_statTextRects = {};
        m_items->SetAlpha(1.0f);
    }
    // Puts the provider under the point (scene units, a square of 0.1 round it).
    void Cover(Provider provider, float x, float y)
    {
        // The point is the middle of the square: 0.55 gives an edge at 0.5, and the square ends at
        // 0.6.
        const float left = x - 0.05f;
        const float top = y - 0.05f;
        switch (provider)
        {
        case Provider::SelectBar:
            m_scene->GetSelectBar().GetButton(0)->SetRect(left, top, 0.1f, 0.1f);
            m_scene->GetSelectBar().GetButton(0)->SetVisible(true);
            break;
        case Provider::Dialog:
        {
            // A window of its own beside the scene, whose points are screen points as the scene's are:
            // a scene of the plain type may not hold another.
            m_dialog = std::make_unique<TipDialog>(App());
            m_dialog->SetRect(left, top, 0.1f, 0.1f);
            m_scene->GetDialogManager().GetDialogDef(0).window = m_dialog.get();
            break;
        }
        case Provider::HudButton:
            HudWindow(RMEntityGameScene::HudPause, left, top);
            break;
        case Provider::StatText:
            // The rectangle alone is not enough: the stat text is answered by the selected
            // brigade, here the one whose rollover text is known.
            Select({&m_front});
            // Stored as left, top, right and bottom, unlike SetRect, which takes a width and a
            // height: round (0.55, 0.55) this is 0.5, 0.5, 0.6, 0.6.
            g_statTextRects[0] = {left, top, left + 0.1f, top + 0.1f};
            break;
        case Provider::HoveredObject:
            Game().AddHover(m_hovered.GetGameListLink(), false);
            break;
        case Provider::ResourceRow:
        case Provider::None:
            break;
        }
    }
    // Which provider the record came from, by its text: each provider's own text is made again
    // after the choice and compared.
    Provider Which(const RMTooltipRecord* chosen)
    {
        if (chosen == nullptr)
            return Provider::None;
        // The recording brigade's own tooltip names texts its type lacks: it is told by its record.
        if (chosen == &RMTooltipChooser::ObjectTooltip(m_hovered, m_scene.get(), false) &&
            chosen != &m_scene->GetSceneTooltip())
            return Provider::HoveredObject;
        // The text is copied out here, so building the select bar's tooltip further down cannot
        // change what is compared.
        const std::wstring text = chosen->text.Expand();
        const auto holds = [&text](const std::string& part)
        { return text.find(Wide(part)) != std::wstring::npos; };
        if (holds(GameString("Num::2183")))
            return Provider::Dialog;
        if (holds(GameString("Num1162::Num2")))
            return Provider::HudButton;
        if (holds(GameString("GoldGUI::NAME")))
            return Provider::ResourceRow;
        if (holds(GameString("Num::2182")))
            return Provider::StatText;
        // The bar has no single string to look for, so its whole tooltip is built again and
        // compared. It comes last, after the cheaper searches for one known string.
        if (text == m_scene->GetSelectBar().BuildTooltip(0).text.Expand())
            return Provider::SelectBar;
        // Records a failure without ending the test, so the remaining cases still run.
        ADD_FAILURE() << "an unknown record: " << VX5ToNarrow(text);
        return Provider::None;
    }

    std::unique_ptr<TipDialog> m_dialog;
    // Built after the base fixtures, whose application and command log it needs.
    RolloverBrigade m_front{App(), m_executed};
    RMRecordingBrigade& m_hovered = Brigade("hovered");
};

TEST_F(RMTooltipOverlapTest, ShouldLetTheEarlierOfTwoOverlappingProvidersAnswer)
{
    struct Case
    {
        Provider winner;
        Provider loser;
        bool hudShown;
        // Given apart from the winner because a faded HUD silences some providers: the dialog then
        // beats the select bar, and with the resource row and the stat text nothing answers.
        Provider expected;
    };
    // The pairs with the HUD shown link neighbours in the order, select bar, dialog, button,
    // resource row, stat text and hovered object, so together they fix the whole order. Two
    // further pairs check the hovered object against stronger providers.
    const Case cases[] = {
        {Provider::SelectBar, Provider::Dialog, true, Provider::SelectBar},
        // The select bar answers only with the HUD shown; the dialogs always.
        {Provider::SelectBar, Provider::Dialog, false, Provider::Dialog},
        {Provider::Dialog, Provider::HudButton, true, Provider::Dialog},
        {Provider::HudButton, Provider::ResourceRow, true, Provider::HudButton},
        {Provider::ResourceRow, Provider::StatText, true, Provider::ResourceRow},
        {Provider::ResourceRow, Provider::StatText, false, Provider::None},
        {Provider::StatText, Provider::HoveredObject, true, Provider::StatText},
        {Provider::HudButton, Provider::HoveredObject, true, Provider::HudButton},
        {Provider::Dialog, Provider::HoveredObject, true, Provider::Dialog},
        {Provider::HoveredObject, Provider::None, true, Provider::HoveredObject},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(NameOf(c.winner)) + " over " + NameOf(c.loser) +
                     (c.hudShown ? "" : ", HUD faded"));
        UncoverAll();
        // The resource row cannot be moved, so the other provider is brought to it, in a square
        // round a point 0.1 from the right edge and 0.03 from the top.
        const bool corner = c.winner == Provider::ResourceRow || c.loser == Provider::ResourceRow;
        const float x = corner ? SceneWidth - 0.1f : 0.55f;
        const float y = corner ? 0.03f : 0.55f;
        Cover(c.winner, x, y);
        Cover(c.loser, x, y);
        // Has to follow UncoverAll, which sets the alpha back to 1. It keeps the real HUD in step
        // with the flag passed to Choose.
        m_items->SetAlpha(c.hudShown ? 1.0f : 0.5f);
        const VX5Vector local = PointAt(x, y);
        RMTooltipRecord* chosen = RMTooltipChooser(*m_scene).Choose(
            App()->GetCursorManager().GetCursorPosition(), local, c.hudShown);
        // Compares names and not enumerators, so that a failure prints the providers in words.
        EXPECT_STREQ(NameOf(c.expected), NameOf(Which(chosen)));
    }
}

TEST_F(RMTooltipPriorityTest, ShouldHintAtTheContainerOfASelectedBrigadeOverTheMapByItsKind)
{
    RMRecordingBrigade& brigade = Brigade("held");
    RMCity& city = City();
    brigade.containerLink = city.GetGameListLink();
    Select({&brigade});
    m_scene->SetMouseOverWorld(true);
    // Both points are zero: the hint comes from the selection and from the mouse being over the
    // map, not from what lies under the cursor.
    RMTooltipRecord* chosen = RMTooltipChooser(*m_scene).Choose(VX5Vector(), VX5Vector(), true);
    ASSERT_NE(nullptr, chosen);
    EXPECT_NE(std::wstring::npos, chosen->text.Expand().find(Wide(GameString("Num::2181"))));
    EXPECT_NE(std::wstring::npos, chosen->text.Expand().find(Wide(GameString("Num::2180"))));

    // The flag is set and taken off again without touching the others, so the next check fails to
    // answer for being off the map alone.
    brigade.SetFlags(brigade.GetFlags() | RMWorldObject::FlagNewRecruit);
    EXPECT_EQ(nullptr, RMTooltipChooser(*m_scene).Choose(VX5Vector(), VX5Vector(), true)) << "a new recruit";
    brigade.SetFlags(brigade.GetFlags() & ~RMWorldObject::FlagNewRecruit);
    m_scene->SetMouseOverWorld(false);
    EXPECT_EQ(nullptr, RMTooltipChooser(*m_scene).Choose(VX5Vector(), VX5Vector(), true)) << "off the map";
    // Drops the link to the city, so the brigade no longer refers to it when the fixture is taken
    // down.
    brigade.containerLink = RMCmdObject::Link();
}
} // namespace
