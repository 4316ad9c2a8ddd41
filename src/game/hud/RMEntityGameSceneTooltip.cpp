// RMEntityGameScene: the frame's tooltip and the tooltips of the HUD buttons.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/hud/RMTooltipBox.h"
#include "game/hud/RMTooltipChooser.h"
#include "game/hud/RMWindowColour.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"

#include <array>
#include <string>

namespace
{
constexpr const char* BasicTooltip = "Formatting::BasicTooltip";
constexpr const char* MoreInfoLine = "Num::3009";
constexpr const char* OneBindingCommand = "Num::3028";
constexpr const char* BindingLine = "Num::3025";
constexpr uint32_t SelectionPanelBit = 2;
constexpr uint32_t CommandPanelBit = 4;
constexpr uint32_t TitleVariant = 2;
constexpr uint32_t BodyVariant = 3;

// One HUD window's tooltip: its texts' number (0: none), the input callback whose key it names
// (null: none), whether it follows the cursor, and its more-info article.
struct HudTooltipRow
{
    uint32_t title;
    const char* binding;
    bool follows;
    uint32_t article;
};
// Rows are indexed by HUD slot, the same index as m_hudWindows, so a new slot needs its row at the
// same position. For example, row 4 has title 794 and names the key of "CamNorth". A slot left
// without a row would be zero-filled and, with title 0, never show a tooltip.
constexpr std::array<HudTooltipRow, RMEntityGameScene::HudSlotCount> HudTooltipRows{{
    {1350, nullptr, false, 0},       {1351, nullptr, false, 0},        {816, nullptr, false, 0},
    {495, nullptr, false, 0},        {794, "CamNorth", true, 0},       {1624, "CamZoomAll", true, 0},
    {1369, "SelectKing", true, 0},   {1364, "SelectCapital", true, 0}, {1085, "HistoryBack", true, 0},
    {1084, "HistoryForward", true, 0}, {0, nullptr, false, 0},         {0, nullptr, false, 0},
    {0, nullptr, false, 0},          {990, "CancelAndMenu", true, 0},  {1162, "Pause", true, 0},
    {1164, "Pedia", true, 0},        {1250, "QuestLog", true, 0},      {735, "Generals", true, 0},
    {1409, "Skills", true, 0},       {519, nullptr, true, 0},          {205, "Assets", true, 0},
    {752, nullptr, true, 0},         {750, nullptr, true, 369},
}};

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// Looks up one text of a numbered pair: title 794 with variant 2 gives the key "Num794::Num2", and
// variant 3 gives the body, "Num794::Num3".
uint32_t PairString(uint32_t number, uint32_t variant)
{
    return GameStrings().FindIndex("Num" + std::to_string(number) + "::Num" + std::to_string(variant));
}

void SetNone(VX5MacroString& text, const wchar_t* argument)
{
    text.SetStringArgument(argument, VX5MacroString::None, VX5MacroString::None);
}

// ShowTooltipRecord expands the text again only when this fails, so a field that changes what is
// shown has to be compared here.
bool SameRecord(const RMTooltipRecord& a, const RMTooltipRecord& b)
{
    return a.value == b.value && a.flag == b.flag && a.text.Equals(b.text);
}

} // namespace

// Fills the record for the HUD window under the cursor and returns true. On false the record is
// left as it was.
bool RMEntityGameScene::DescribeHudButtons(RMTooltipRecord& record)
{
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    // While the Items window is still partly transparent, none of its buttons gives a tooltip.
    if (items == nullptr || items->GetAlpha() < 1.0f || m_application == nullptr)
        return false;
    const VX5Vector cursor = m_application->GetCursorManager().GetCursorPosition();
    // HudSlotCount stands for no hit. The loop ends at the first hit, so the lower slot wins where
    // windows overlap.
    uint32_t hit = HudSlotCount;
    for (uint32_t k = 0; k < HudSlotCount && hit == HudSlotCount; ++k)
    {
        VX5EntityGUIWindow* window = m_hudWindows[k];
        if (HudTooltipRows[k].title != 0 && window != nullptr && window->GetAlpha() >= 1.0f &&
            window->ContainsPoint(window->ScreenToLocal(cursor)))
            hit = k;
    }
    if (hit == HudSlotCount)
        return false;
    const HudTooltipRow& row = HudTooltipRows[hit];
    record.Clear();
    VX5MacroString& text = record.text;
    text.SetString(GameStrings().FindIndex(BasicTooltip), VX5LanguageGameTable);
    text.SetStringArgument(L"%TITLE%", PairString(row.title, TitleVariant), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", PairString(row.title, BodyVariant), VX5LanguageGameTable);
    // The binding lines live as long as the program and are refilled on each call; no HUD window
    // names a second key.
    static VX5MacroString lines[2];
    if (row.binding != nullptr)
    {
        text.SetStringArgument(L"%TIPCOMMAND%", GameStrings().FindIndex(OneBindingCommand), VX5LanguageGameTable);
        lines[0].SetString(GameStrings().FindIndex(BindingLine), VX5LanguageGameTable);
        SetNone(lines[0], L"%COMMAND%");
        lines[0].SetArgument(L"%KEY%", m_application->GetInputManager().DescribeBinding(row.binding, 0, false));
    }
    else
    {
        SetNone(text, L"%TIPCOMMAND%");
        // The lines are shared by all buttons, so a row without a binding must blank this one, or
        // the key of the button shown before would remain in it.
        lines[0].SetString(VX5MacroString::None, VX5LanguageGameTable);
    }
    lines[1].SetString(VX5MacroString::None, VX5LanguageGameTable);
    text.SetArgument(L"%COMMAND1%", lines[0]);
    text.SetArgument(L"%COMMAND2%", lines[1]);
    // Article 0 makes ShowTooltipRecord leave out the more-info line.
    record.value = row.article;
    record.flag = row.follows ? 1 : 0;
    return true;
}

void RMEntityGameScene::UpdateTooltip()
{
    // The frame time is in milliseconds: 20 becomes 0.02 seconds. Without a game the step is zero.
    RMGame* game = Game();
    UpdateTooltipFor(game != nullptr ? game->GetGameTime().GetFrameTime() / 1000.0f : 0.0f);
}

void RMEntityGameScene::UpdateTooltipFor(float realSeconds)
{
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    VX5EntityGUIPageLayout* tooltip = FindPageLayout("Tooltip", false);
    VX5EntityGUIWindow* background = FindChild("TooltipBackground", VX5EntityBaseType::ClassId, false);
    if (tooltip == nullptr || background == nullptr)
        return;
    const VX5Vector screen =
        m_application != nullptr ? m_application->GetCursorManager().GetCursorPosition() : VX5Vector(0.0f, 0.0f);
    const VX5Vector cursor = ScreenToLocal(screen);
    const bool hudShown = items != nullptr && items->GetAlpha() >= 1.0f;
    // A provider that names no article (or display flags) this frame shows none.
    g_cmdObjectTooltip.value = 0;
    g_cmdObjectTooltip.flags = 0;
    g_commandTooltip.value = 0;
    g_newsTagTooltip.value = 0;

    RMTooltipRecord* record = RMTooltipChooser(*this).Choose(screen, cursor, hudShown);
    if (record == nullptr)
    {
        // The last shown record is kept while the box is hidden, so if the same one comes back its
        // text is not expanded again.
        tooltip->SetVisible(false);
        background->SetVisible(false);
        return;
    }
    ShowTooltipRecord(*record, cursor, realSeconds, *tooltip, *background);
}

// Completes the record with its more-info line, refreshes the page text if the record changed,
// then places the box by one of two routes: beside the resting cursor with a fade, or at the
// anchored place at once. The caller's record is modified.
void RMEntityGameScene::ShowTooltipRecord(RMTooltipRecord& record, const VX5Vector& cursor, float realSeconds,
                                          VX5EntityGUIPageLayout& page, VX5EntityGUIWindow& background)
{
    if (record.value != 0 && !record.text.IsEmpty())
    {
        VX5MacroString more(L"", GameStrings().FindIndex(MoreInfoLine), VX5LanguageGameTable);
        more.SetArgument(L"%MOREINFOKEY%", m_application != nullptr
                                              ? m_application->GetInputManager().DescribeBinding("Pedia", 0, false)
                                              : std::wstring());
        // The line goes in before SameRecord runs, so a changed key for "Pedia" also counts as a
        // new text.
        record.text.SetArgument(L"%MOREINFO%", more);
    }
    else if (!record.text.IsEmpty())
        SetNone(record.text, L"%MOREINFO%");

    const bool follows = record.flag != 0;
    const float margin = RMTooltipBox::Margin(follows);
    page.SetSize(RMTooltipBox::Width, RMTooltipBox::Height);
    bool changed = false;
    if (!SameRecord(record, tooltip))
    {
        page.SetText(record.text.IsEmpty() ? std::wstring() : record.text.Expand(), true);
        this->tooltip = record;
        changed = true;
    }
    // Measured after SetText, because the background's height and both placements depend on the
    // current text.
    const VX5Vector textSize = page.GetTextSize();
    const VX5Vector backgroundSize = RMTooltipBox::BackgroundSize(textSize.y, margin);
    const float sceneWidth = GetSize().x;
    const float sceneHeight = GetSize().y;

    if (follows)
    {
        // True while the box is hidden or when its content has just changed; in both cases it
        // needs a new place.
        const bool opening = !page.IsVisible() || changed;
        if (opening && !RMTooltipBox::IsResting(cursor, m_tooltipCursor))
        {
            // The box waits for the cursor to rest.
            page.SetVisible(false);
            background.SetVisible(false);
            // Remembered before leaving, so the next frame can tell whether the cursor has come to
            // rest since this one.
            m_tooltipCursor = cursor;
            return;
        }
        // The place is chosen only on opening. While the same record stays shown, the box keeps
        // still even if the cursor moves.
        if (opening)
            m_tooltipBox = RMTooltipBox::PlaceBesideCursor(cursor, backgroundSize, sceneWidth, sceneHeight);
        // The fade starts from zero only for a hidden box; one whose text changes while it is
        // visible keeps its current alpha.
        if (!background.IsVisible())
        {
            page.SetVisible(true);
            background.SetVisible(true);
            page.SetAlpha(0.0f);
            background.SetAlpha(0.0f);
        }
        // FadeIn changes both values in place, so they are read into locals and written back.
        float textAlpha = page.GetAlpha();
        float backgroundAlpha = background.GetAlpha();
        RMTooltipBox::FadeIn(textAlpha, backgroundAlpha, realSeconds);
        page.SetAlpha(textAlpha);
        background.SetAlpha(backgroundAlpha);
        if (page.GetPosition().x != m_tooltipBox.x || page.GetPosition().y != m_tooltipBox.y)
            page.SetPosition(m_tooltipBox.x, m_tooltipBox.y);
        m_tooltipCursor = cursor;
    }
    else
    {
        // An anchored tooltip neither waits for the cursor nor fades.
        page.SetVisible(true);
        background.SetVisible(true);
        page.SetAlpha(1.0f);
        background.SetAlpha(1.0f);
        // Either panel is enough: the two bits make a mask of 6, so a value of 4 counts as shown
        // and 8 does not.
        const bool panelShown = (GetPanelsShown() & (SelectionPanelBit | CommandPanelBit)) != 0;
        // Worked out each frame, unlike the box beside the cursor, so the tooltip moves when a
        // panel opens or closes.
        const VX5Vector place = RMTooltipBox::PlaceAnchored(textSize.y, margin, sceneWidth, sceneHeight, panelShown);
        if (page.GetPosition().x != place.x || page.GetPosition().y != place.y)
            page.SetPosition(place.x, place.y);
    }
    // Must follow the page's placement, since the background is set out from it by the margin on
    // the left and top: a page at x 100 with a margin of 10 puts the background at 90.
    background.SetRect(page.GetPosition().x - margin, page.GetPosition().y - margin, backgroundSize.x,
                       backgroundSize.y);
    RMSetWindowColour(&background, {0.0f, 0.0f, 0.0f, RMTooltipBox::BackgroundAlpha(follows)});
    page.SetDisabled(true);
    background.SetDisabled(true);
    page.Think(0.0f);
    background.Think(0.0f);
}
