// RMCmdObject: the HUD panels every commandable object fills: the details panel, the portrait strip, the status and stock lines and the rollover box.
#include "game/objects/RMCmdObject.h"

#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMWindowColour.h"
#include "game/scene/RMRenderList.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// HUD lengths, in screen heights on the HUD's grid of 1/640.
constexpr float RightPanel = 0.196875f;
constexpr float StockColumn = 0.121875f;
// Taken off the title's width in FillDetailsPanel and added to the left edge of the stock lines in
// FillStockLines, so both must use the same value to keep title and stock column apart.
constexpr float PillarGap = 0.0140625f;
constexpr float Gap = 0.00625f;
constexpr float PortraitWidth = 0.41093746f;
constexpr float TitleTop = 0.8140625f;
constexpr float TitleHeight = 0.05f;
constexpr float TitleIconAdvance = 1.2f;

constexpr float SlotSize = 0.05f;
constexpr float SlotPitch = 0.0625f;
constexpr float StripMargin = 0.0125f;
constexpr float ScrollButton = 0.025f;
// The reciprocal of SlotPitch: a width times this is the number of columns that fit, so the two
// change together.
constexpr float ColumnsPerUnit = 16.0f;

constexpr float LinePitch = 0.15625f;
// PortraitWidth plus Gap, up to rounding: the status lines are centred in the area that starts
// just right of the portrait.
constexpr float LineLeft = 0.41718745f;
constexpr float LinesTop = 0.85625f;
constexpr float LineHeight = 0.03125f;

constexpr float RolloverHeight = 0.05625f;
// RolloverHeight is nine of these units, and FillRolloverPanel counts its rows in them.
constexpr float RolloverUnit = 0.00625f;

constexpr std::array<float, 4> White = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr uint32_t AnyClass = VX5EntityBaseType::ClassId;

// The title between calls, for the whole program.
VX5MacroString& DetailsTitle()
{
    // Built on the first call and reused afterwards, so it still holds the last object's title.
    // BuildDetailsTitle therefore sets the base string anew in each of its branches.
    static VX5MacroString title;
    return title;
}

uint32_t StringIndex(const char* key)
{
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(key);
}

// A cell of the icon atlas of 16 x 16 cells, inset from the cell's edges.
constexpr float IconCellSize = 0.05859375f;
// Cells count left to right, then down. Cell 35 is column 3, row 2, so its corner is (0.1875,
// 0.125) plus the inset. IconCellSize is the pitch of 0.0625 less the inset on both sides;
// changing one without the other lets neighbouring icons bleed in.
VX5Vector IconCell(uint32_t cell)
{
    constexpr float Inset = 0.001953125f;
    return VX5Vector(static_cast<float>(cell % 16) * 0.0625f + Inset, static_cast<float>(cell / 16) * 0.0625f + Inset);
}

// A cell of the small-icon atlas of 32 x 32 cells with the inset c.
VX5Vector SmallIconCell(uint32_t cell, float inset)
{
    // The cell size passed to AddSprite has to match the inset: 0.03125 less twice the inset. An
    // inset of 0.001953125 goes with 0.02734375, and 0.0009765625 with 0.029296875.
    return VX5Vector(static_cast<float>(cell % 32) * 0.03125f + inset, static_cast<float>(cell / 32) * 0.03125f + inset);
}

void AddSprite(VX5EntityGUISpriteGroup& group, const VX5Vector& at, float width, float height, const VX5Vector& cell,
               float cellWidth, float cellHeight)
{
    group.AddSprite(at, width, height, cell, cellWidth, cellHeight, 0.0f, White);
}

// The portrait rectangle of slot p in the atlas of 8 x 8 portraits; a negative slot shows the first.
std::array<float, 4> PortraitCell(int32_t slot)
{
    // The clamp comes before the cast, since a slot of -1 turned unsigned would be a huge index.
    return RMCmdObject::GetIconRect8(static_cast<uint32_t>(std::max(slot, 0)));
}

VX5EntityGUIWindow* FindItems(RMEntityGameScene& scene)
{
    return scene.FindChild("Items", AnyClass, false);
}

// Gives null when the items window is missing, when no child has the name, or when the child is of
// another type, so callers need just one test.
template <class Window> Window* FindUnder(VX5EntityGUIWindow* items, const char* name, uint32_t classId)
{
    return items != nullptr ? dynamic_cast<Window*>(items->FindChild(name, classId, false)) : nullptr;
}

bool ShowsIcons(const RMEntityGameScene& scene)
{
    return (scene.GetHudOptions() & RMEntityGameScene::HudShowIcons) != 0;
}

std::wstring FactionName(const RMEntityFaction* faction)
{
    return faction != nullptr ? faction->GetName() : std::wstring();
}

// Shows the object's text of the line in the page, laid out again only when it differs from the
// copy the scene keeps of what the page shows.
void ShowLineText(RMCmdObject& object, RMEntityGameScene& scene, uint32_t line, VX5EntityGUIPageLayout& page)
{
    // The text is a reference into the object that the next call may rewrite, so it is compared,
    // expanded and copied before another line is asked for.
    VX5MacroString& text = object.BuildStatusText(line);
    VX5MacroString& shown = scene.GetStatString(line);
    if (text.Equals(shown))
        return;
    page.SetText(text.Expand());
    shown.Assign(text);
    page.Think(0.0f);
}

// The buff icons an object queues round its portrait, as sprites of the group.
void AddBuffSprites(const RMCmdObject& object, VX5EntityGUISpriteGroup& group, const VX5Vector& at)
{
    // The object queues its icons in a local list, and they are turned into sprites here. Texture
    // rectangles are left, top, right, bottom, while the group takes a corner with a width and
    // height.
    RMRenderList icons;
    object.AddBuffIcons(icons, at);
    for (const RMRenderList::IconSquare& square : icons.GetIconSquares())
    {
        const float* rect = square.textureRect;
        group.AddSprite(square.corner, square.side, square.side, VX5Vector(rect[0], rect[1]), rect[2] - rect[0],
                        rect[3] - rect[1], 0.0f, {square.colour.r, square.colour.g, square.colour.b, square.colour.a});
    }
}
// The title of the details panel: the object's name with its faction, or with its captor's.
void BuildDetailsTitle(RMCmdObject& object, VX5MacroString& title, bool several)
{
    // The cases below are tried in order and the first match wins: several brigades, debug mode,
    // piles and ruins, captured objects, then the plain title. Moving one changes which title an
    // object gets when it fits two, such as a captured building with no hit points.
    const uint32_t details = StringIndex("Formatting::DetailsTitle");
    const RMApp* application = object.GetApplication();
    if (several)
    {
        title.SetString(details, VX5LanguageGameTable);
        title.SetStringArgument(L"%TITLE%", StringIndex("Select_Multi::TITLE"), VX5LanguageGameTable);
        title.SetArgument(L"%FACTION%", FactionName(object.GetControllingFactionEntity()));
        return;
    }
    if (application != nullptr && application->IsDebugMode())
    {
        // In debug mode the object's id stands where the faction's name would.
        title.SetString(details, VX5LanguageGameTable);
        title.SetArgument(L"%TITLE%", object.GetDisplayName());
        title.SetArgument(L"%FACTION%", std::to_wstring(object.GetID()));
        return;
    }
    // Null for anything but a building, so the hit points are read for buildings alone.
    const auto* building = dynamic_cast<const RMEntityBuilding*>(&object);
    if (object.IsKindOf(RMWorldObject::KindCargoPile) || (building != nullptr && building->GetHitPoints() == 0.0f))
    {
        // Piles and ruins belong to nobody worth naming.
        title.SetString(details, VX5LanguageGameTable);
        title.SetArgument(L"%TITLE%", object.GetDisplayName());
        title.SetStringArgument(L"%FACTION%", VX5MacroString::None, VX5MacroString::None);
        return;
    }
    // Brigades skip this branch whatever their captor and take the plain title with their
    // controlling faction.
    if (!object.IsKindOf(RMWorldObject::KindBrigade) && object.captorFaction != RMCmdObject::NoFaction)
    {
        // Faction 0 is a real captor, distinct from NoFaction. Here the captor argument is filled
        // from GetFaction(), whereas the titles below take it from the controlling faction.
        if (object.captorFaction == 0)
        {
            title.SetString(StringIndex("Formatting::CapturedIndependentTitle"), VX5LanguageGameTable);
            title.SetArgument(L"%TITLE%", object.GetDisplayName());
            title.SetArgument(L"%CAPTORFACTION%", FactionName(object.GetFaction()));
            return;
        }
        const char* key = object.GetDontRebel() ? "Formatting::AlliedTitle" : "Formatting::CapturedTitle";
        title.SetString(StringIndex(key), VX5LanguageGameTable);
        title.SetArgument(L"%TITLE%", object.GetDisplayName());
        const RMEntityFaction* own = object.GetFaction();
        title.SetArgument(L"%FACTION%", own != nullptr ? own->GetAdjective() : std::wstring());
        title.SetArgument(L"%CAPTORFACTION%", FactionName(object.GetControllingFactionEntity()));
        return;
    }
    title.SetString(details, VX5LanguageGameTable);
    title.SetArgument(L"%TITLE%", object.GetDisplayName());
    title.SetArgument(L"%FACTION%", FactionName(object.GetControllingFactionEntity()));
}

// The selection frame and the recruitment bar under a portrait.
void AddPortraitExtras(const RMCmdObject& object, VX5EntityGUISpriteGroup& group, const VX5Vector& at)
{
    // GetStockValue reports through this argument which fill to use. If it is still -1 afterwards
    // there is no bar, and the early return below leaves at most the selection frame.
    int32_t icon = -1;
    const float fraction = object.GetStockValue(icon);
    if (object.IsSelected())
        AddSprite(group, VX5Vector(at.x - 0.009375f, at.y - 0.009375f), 0.06875f, 0.06875f,
                  VX5Vector(0.814453125f, 0.626953125f), IconCellSize, IconCellSize);
    if (icon == -1)
        return;
    constexpr float BarCell = 0.02734375f;
    // The bar's frame is as wide as the slot. The fill is inset by 0.0015625 on each side, which
    // leaves 0.05 - 0.003125 = 0.046875 for a full bar; a fraction of 0.5 fills 0.0234375.
    AddSprite(group, VX5Vector(at.x, at.y + SlotSize), SlotSize, 0.009375f, VX5Vector(0.595703125f, 0.689453125f),
              BarCell, BarCell);
    if (fraction > 0.0f)
        AddSprite(group, VX5Vector(at.x + 0.0015625f, at.y + SlotSize + 0.0015625f), fraction * 0.046875f, 0.00625f,
                  SmallIconCell(static_cast<uint32_t>(icon), 0.001953125f), BarCell, BarCell);
}

} // namespace

void RMCmdObject::FillDetailsPanel(RMEntityGameScene& scene)
{
    const bool brigade = IsKindOf(KindBrigade);
    const bool holding = IsKindOf(KindCity) || IsKindOf(KindFort);
    const uint32_t mode = g_brigadePanelMode;
    // In mode 1 the title names the selection instead of this brigade, the buff icons are left out
    // and no pillar gap is reserved. Any mode but 0 already gives the group portrait.
    const bool several = brigade && mode == 1;
    // The room the title leaves, taken off in double precision and kept in single.
    double room = static_cast<double>(scene.GetSize().x) - static_cast<double>(RightPanel);
    if (holding)
        room -= static_cast<double>(StockColumn);
    if (holding || (brigade && !several))
        room -= static_cast<double>(PillarGap);
    // For a city on a screen 1.7778 heights wide: 1.7778 - 0.1969 - 0.1219 - 0.0141 - 0.0063 -
    // 0.4109 leaves about 1.0278. Several brigades lose neither stock column nor pillar gap and
    // get about 1.1637.
    const float titleWidth = static_cast<float>(room - static_cast<double>(Gap) - static_cast<double>(PortraitWidth));

    // The portrait is set on every call; what follows the mask test below waits for a full
    // refresh.
    if (VX5EntityGUIButton* portrait = scene.GetDetailsPortrait())
    {
        portrait->SetVisible(true);
        portrait->SetDisabled(true);
        // A selection of several brigades or a group shows the group portrait.
        RMSetElementVector(portrait, "PortraitSlot", PortraitCell(brigade && mode != 0 ? 1 : GetPortraitSlot()));
        RMSetElementVector(portrait, "PortraitDisable", {0.0f, 0.0f, 0.0f, 0.0f});
        // The same four bounds that the portrait strip derives from its own top and bottom; here
        // the inner two, 0 and 1, span the whole screen height.
        RMSetElementVector(portrait, "PortraitFade", {-1.0f, 0.0f, 1.0f, 2.0f});
    }
    // Every bit of RefreshAll has to be raised; a partial refresh leaves title and buff icons as
    // they were.
    if ((GetRefreshMask() & RefreshAll) != RefreshAll)
        return;
    VX5EntityGUIWindow* items = FindItems(scene);
    auto* page = FindUnder<VX5EntityGUIPageLayout>(items, "DetailsTitle", VX5EntityGUIPageLayoutType::ClassId);
    auto* icons = FindUnder<VX5EntityGUISpriteGroup>(items, "GUITitleIcons", VX5EntityGUISpriteGroupType::ClassId);
    if (page == nullptr || icons == nullptr)
        return;
    const bool show = ShowsIcons(scene);
    page->SetVisible(show);
    page->SetRect(PortraitWidth, TitleTop, titleWidth, TitleHeight);

    VX5MacroString& title = DetailsTitle();
    BuildDetailsTitle(*this, title, several);
    VX5MacroString& shown = scene.GetShownDetailsTitle();
    // Expanding and laying out the text is skipped while the scene's copy shows the page already
    // has this title.
    if (!title.Equals(shown))
    {
        page->SetText(title.Expand());
        shown.Assign(title);
    }
    // Runs even for an unchanged title, unlike in ShowLineText, because the page's rectangle was
    // set above and its width depends on the kind of object. The anchor's rectangle is read from
    // this page afterwards.
    page->Think(0.0f);

    icons->SetVisible(show);
    icons->SetDisabled(false);
    // Cleared even when no icons follow, so that a selection of several brigades does not keep the
    // icons of the object shown before.
    icons->Clear();
    if (!several)
    {
        // The buff icons follow the title's anchor element, as high as its line.
        const VX5FloatRect anchor = page->FindElementRect(L"dummylink");
        float x = anchor.right + Gap;
        const float size = anchor.bottom - anchor.top;
        for (const auto& [kind, buff] : buffs)
        {
            const RMEntityBuffType* type = buff != nullptr ? buff->GetBuffType() : nullptr;
            // A skipped buff does not advance x, so the visible icons stay next to each other.
            if (type == nullptr || !type->showTitle)
                continue;
            const auto& rect = type->uv2default ? type->textureRect2 : type->textureRect;
            icons->AddSprite(VX5Vector(x, anchor.top), size, size, VX5Vector(rect[0], rect[1]), rect[2] - rect[0],
                             rect[3] - rect[1], 0.0f, White);
            // Leaves a fifth of an icon's width between neighbours.
            x += size * TitleIconAdvance;
        }
    }
    icons->Cache();
}

void RMCmdObject::FillPortraitPanel(RMEntityGameScene& scene, const VX5Vector& origin, float width, uint32_t rows,
                                    const std::list<Link>& held, int32_t foreignMode)
{
    auto* group = FindUnder<VX5EntityGUISpriteGroup>(FindItems(scene), "GUIPortraitIcons",
                                                     VX5EntityGUISpriteGroupType::ClassId);
    // One of the RefreshPortraits bits is enough here, unlike the details panel, which wants the
    // full mask.
    if (group == nullptr || (GetRefreshMask() & RefreshPortraits) == 0)
        return;
    const bool show = ShowsIcons(scene);
    group->SetVisible(show);
    group->SetDisabled(true);
    group->Clear();

    // Pointers into the caller's list, filtered once so that counts, scrolling and rows agree on
    // the same entries. The list must not change until the slots are filled.
    std::vector<const Link*> accepted;
    for (const Link& entry : held)
        if (CanContain(entry))
            accepted.push_back(&entry);
    const auto count = static_cast<uint32_t>(accepted.size());
    // A strip narrower than one column still shows one.
    const float columns = std::floor((width - StripMargin - ScrollButton) * ColumnsPerUnit);
    // A width of 0.5 gives (0.5 - 0.0125 - 0.025) * 16 = 7.4, so 7 columns. The minimum of 1 also
    // keeps the divisions by cols below from dividing by zero.
    const uint32_t cols = columns >= 1.0f ? static_cast<uint32_t>(columns) : 1u;
    const float scroll = scene.GetPortraitScrollShown();
    const float frac = std::fmod(scroll, 1.0f);
    const uint32_t slotCount = scene.GetPortraitSlotCount();
    // Between two rows a part of one more row is visible, so an extra row of slots is used. A
    // scroll of 2.5 skips two rows, shows rows + 1 and moves the strip up by half a pitch.
    const uint32_t shown = std::min(slotCount, ((frac > 0.0f ? 1u : 0u) + rows) * cols);
    const uint32_t skip = static_cast<uint32_t>(std::max(std::floor(scroll), 0.0f)) * cols;
    // The requested scroll is capped and stored back: 17 portraits in 7 columns allow at most 2.
    // The rows are placed by the shown scroll; the target only decides the buttons' state.
    const float target = std::min(scene.GetPortraitScroll(), static_cast<float>(count / cols));
    scene.SetPortraitScroll(target);

    const float height = StripMargin * static_cast<float>(rows - 1) + SlotSize * static_cast<float>(rows);
    // Centres a row of the given number of slots in the strip. With a width of 0.5, seven slots
    // start 0.0375 from the origin and end 0.0375 before the right edge; three start at 0.1625.
    const auto rowStart = [&](uint32_t inRow)
    { return origin.x + ((width - StripMargin) - static_cast<float>(inRow) * SlotPitch) * 0.5f + StripMargin; };
    // Entries not yet placed after the skipped ones and the used slots. The comparison keeps the
    // unsigned subtraction from wrapping when the scroll has gone past the end.
    const auto left = [count, skip](uint32_t used) { return count > used + skip ? count - used - skip : 0u; };
    float rowX = rowStart(std::min(left(0), cols));
    float rowY = origin.y - frac * SlotPitch;
    uint32_t next = skip;
    uint32_t col = 0;
    RMPortraitSlot* slots = scene.GetPortraitSlotsForUpdate();
    for (uint32_t s = 0; s < slotCount; ++s)
    {
        RMPortraitSlot& slot = slots[s];
        VX5EntityGUIButton* window = slot.GetButton();
        if (s >= std::min(count, shown))
        {
            if (window != nullptr)
                window->SetVisible(false);
            // Unused slots drop their link as well as their window, so none keeps an object from
            // an earlier fill.
            slot.SetObject(Link());
            continue;
        }
        // Skipped rows can leave fewer entries than slots: with 17 entries and 14 skipped, three
        // slots are filled and the later ones get null and are hidden.
        const Link* entry = next < count ? accepted[next++] : nullptr;
        const VX5Vector at(rowX + static_cast<float>(col) * SlotPitch, rowY);
        if (window != nullptr)
        {
            window->SetRect(at.x, at.y, SlotSize, SlotSize);
            window->SetVisible(true);
            window->SetDisabled(false);
        }
        RMCmdObject* object = entry != nullptr ? entry->Get() : nullptr;
        // A link whose object is gone is hidden too, but it keeps its place in the row, since col
        // still advances below.
        if (object == nullptr)
        {
            slot.SetObject(Link());
            if (window != nullptr)
                window->SetVisible(false);
        }
        else
        {
            slot.SetObject(*entry);
            const RMCmdObject* holder = object->containerLink.Get();
            // A brigade shown here while held by another object, or by none, is marked as disabled
            // and gets neither selection frame nor recruitment bar.
            const bool foreign = foreignMode == 1 && object->IsKindOf(KindBrigade) && holder != this;
            RMSetElementVector(window, "PortraitSlot", PortraitCell(object->GetPortraitSlot()));
            RMSetElementVector(window, "PortraitDisable", {foreign ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f});
            RMSetElementVector(window, "PortraitFade",
                               {origin.y - StripMargin, origin.y, origin.y + height, origin.y + height + StripMargin});
            // A scrolling strip shows bare portraits.
            if (frac == 0.0f)
                AddBuffSprites(*object, *group, at);
            if (frac == 0.0f && !foreign)
                AddPortraitExtras(*object, *group, at);
        }
        if (window != nullptr)
            window->Think(0.0f);
        if (++col == cols)
        {
            // The last row is centred on its own count.
            col = 0;
            rowY += SlotPitch;
            // s + 1 slots are used by now. With 17 entries, 7 columns and no scroll, left(14) is 3
            // after the second row, so the third is centred for three portraits.
            rowX = rowStart(std::min(left(s + 1), cols));
        }
    }
    group->Cache();

    VX5EntityGUIWindow* up = scene.GetHudWindow(RMEntityGameScene::HudScrollPortraitsUp);
    VX5EntityGUIWindow* down = scene.GetHudWindow(RMEntityGameScene::HudScrollPortraitsDown);
    const float buttonX = width + PortraitWidth - ScrollButton;
    const bool scrolls = show && count >= cols;
    // The subtraction is done in float: an empty strip gives -1, which disables the down button,
    // where an unsigned count would wrap. 17 entries in 7 columns give row 2.
    const float lastRow = static_cast<float>((count + cols - 1) / cols) - 1.0f;
    if (up != nullptr)
    {
        up->SetPosition(buttonX, origin.y);
        up->SetVisible(scrolls);
        up->SetDisabled(target <= 0.0f);
    }
    if (down != nullptr)
    {
        down->SetPosition(buttonX, origin.y + height - ScrollButton);
        down->SetVisible(scrolls);
        down->SetDisabled(target >= lastRow);
    }
}

// Sprites are added to the given group without clearing or caching it, so the caller does both;
// filling twice without a clear doubles the icons.
void RMCmdObject::FillStatusIcons(RMEntityGameScene& scene, VX5EntityGUISpriteGroup& icons, uint32_t lines, float width)
{
    const uint32_t perRow = GetShownStatusIconCount();
    const auto rowLeft = [width](float inRow) { return (width - inRow * LinePitch) * 0.5f + LineLeft; };
    float x = rowLeft(static_cast<float>(perRow));
    float y = LinesTop;
    // Counts down the places of the first row. It passes zero once at most, so there is never a
    // third row, and a count of 0 per row never breaks the line.
    auto remaining = static_cast<int32_t>(perRow);
    for (uint32_t i = 0; i < RMEntityGameScene::StatTextCount; ++i)
    {
        VX5EntityGUIPageLayout* page = scene.GetStatText(i);
        // A missing line takes no place in its row.
        if (page == nullptr)
            continue;
        std::array<float, 4>& hit = g_statTextRects[i];
        if (i >= lines)
        {
            page->SetVisible(false);
            // An emptied rectangle goes with the hidden page, so the line's old area does not stay
            // behind in the shared table.
            hit.fill(0.0f);
        }
        else
        {
            const float top = y - Gap;
            page->SetRect(x + LineHeight, top, 0.11875f, LineHeight);
            page->SetVisible(true);
            // Left, top, right, bottom, covering icon and text together. The width of 0.15 is
            // LinePitch less Gap, so neighbouring areas do not touch.
            hit = {x, top, x + 0.15f, top + LineHeight};
            ShowLineText(*this, scene, i, *page);
            const int32_t icon = GetIconSlot(i);
            uint32_t barCell = 0;
            // Capped at a full bar; zero and negative amounts are dropped by the test below.
            // GetAmountFor also chooses the bar's cell.
            const float fraction = std::min(GetAmountFor(i, barCell), 1.0f);
            if (icon != -1)
                AddSprite(icons, VX5Vector(x, y), 0.025f, 0.025f, IconCell(static_cast<uint32_t>(icon)), IconCellSize,
                          IconCellSize);
            if (fraction > 0.0f)
                AddSprite(icons, VX5Vector(x + 0.025f - 0.003125f, y + LineHeight), fraction * 0.10625f, 0.003125f,
                          IconCell(barCell), IconCellSize, IconCellSize);
            OnTargeted(i, icons, VX5Vector(x, y));
        }
        x += LinePitch;
        // Every line after the first row stands in one second row, centred on their number.
        if (--remaining == 0)
        {
            y += LineHeight;
            // The lines still to come: with 5 lines and 3 per row, 5 - 2 - 1 = 2 are centred.
            // Float arithmetic lets this go negative without wrapping when fewer lines than places
            // exist; the lines placed after that are hidden ones.
            x = rowLeft(static_cast<float>(lines) - static_cast<float>(i) - 1.0f);
        }
    }
}

void RMCmdObject::FillStockLines(RMEntityGameScene& scene, bool showButtons)
{
    const float column = scene.GetSize().x - RightPanel - StockColumn + PillarGap;
    VX5EntityGUIWindow* buttons[] = {scene.GetHudWindow(RMEntityGameScene::HudIncreaseStockpile),
                                     scene.GetHudWindow(RMEntityGameScene::HudDecreaseStockpile)};
    const float buttonX[] = {column + 0.009375f, column + 0.046875f};
    const RMGame* game = GetGame();
    // The buttons work only for the player's own holdings or under control of all factions;
    // without a game they stay disabled.
    const bool enabled = game != nullptr && (GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()) ||
                                             game->IsControlAll());
    for (uint32_t k = 0; k < 2; ++k)
    {
        VX5EntityGUIWindow* button = buttons[k];
        if (button == nullptr)
            continue;
        if (!showButtons)
        {
            button->SetVisible(false);
            continue;
        }
        button->SetPosition(buttonX[k], 0.94375f);
        button->SetVisible(ShowsIcons(scene));
        button->SetDisabled(!enabled);
        button->Think(0.0f);
    }
    auto* icons = FindUnder<VX5EntityGUISpriteGroup>(FindItems(scene), "GUIIcons", VX5EntityGUISpriteGroupType::ClassId);
    constexpr uint32_t FirstStockLine = 6;
    float y = 0.81875f;
    for (uint32_t line = FirstStockLine; line < RMEntityGameScene::StatTextCount; ++line, y += LineHeight)
    {
        VX5EntityGUIPageLayout* page = scene.GetStatText(line);
        if (page == nullptr)
            continue;
        page->SetRect(column + 0.025f, y - 0.0078125f, 0.084375f, LineHeight);
        page->SetVisible(true);
        g_statTextRects[line] = {column, y, column + StockColumn, y + LineHeight};
        ShowLineText(*this, scene, line, *page);
        const int32_t icon = GetIconSlot(line);
        // Without the sprite group the texts and their rectangles are still set; only the icons
        // are left out.
        if (icon != -1 && icons != nullptr)
            AddSprite(*icons, VX5Vector(column, y), 0.021875f, 0.021875f, IconCell(static_cast<uint32_t>(icon)),
                      IconCellSize, IconCellSize);
    }
}

void RMCmdObject::FillRolloverPanel(RMEntityGameScene& scene)
{
    VX5EntityGUIWindow* items = FindItems(scene);
    auto* group = FindUnder<VX5EntityGUISpriteGroup>(items, "RolloverIcons", VX5EntityGUISpriteGroupType::ClassId);
    VX5EntityGUIWindow* portrait = FindUnder<VX5EntityGUIWindow>(items, "RolloverPortrait", VX5EntityGUIElementType::ClassId);
    const RMEntityFaction* faction = GetControllingFactionEntity();
    RolloverRow rows[RolloverRowCount];
    // Caps the reported number at the array's size, so the loops below stay inside rows.
    const uint32_t count = std::min(GetRolloverRows(rows), RolloverRowCount);
    // Nine units wide is the square portrait alone; rows widen the box to 25 units, or 0.15625.
    // The size has to be known before the anchor is asked for, as it is passed along to place the
    // box.
    const VX5Vector size((count > 0 ? 25.0f : 9.0f) * RolloverUnit, RolloverHeight);
    VX5Vector corner;
    GetScreenAnchor(corner, scene, true, true, size, nullptr);
    if (group == nullptr || portrait == nullptr)
        return;
    portrait->SetRect(corner.x, corner.y, RolloverHeight, RolloverHeight);
    // A controller outside the faction table has no portrait to show.
    portrait->SetVisible(faction != nullptr);
    portrait->SetDisabled(true);
    if (faction != nullptr)
    {
        const std::array<float, 4> cell = PortraitCell(faction->GetType()->GetShieldSlot());
        RMSetElementVector(portrait, "PortraitSlot", cell);
        RMSetElementVector(portrait, "MaskSlot", cell);
    }
    // The portrait is already placed, so an object without rows shows it alone, with no
    // background.
    if (count == 0)
        return;
    constexpr float Cell = 0.029296875f;
    constexpr float Inset = 0.0009765625f;
    // Rows are two units high with half a unit above, between and below them. Three rows take 6 +
    // 2 = 8 units, which leaves half a unit over them in the box of nine.
    const float units = 2.0f * static_cast<float>(count) + static_cast<float>(count + 1) * 0.5f;
    const float top = (9.0f - units) * 0.5f * RolloverUnit;
    AddSprite(*group, VX5Vector(corner.x + 0.059375f, corner.y + top), 0.09375f, units * RolloverUnit,
              VX5Vector(0.8759765625f, 0.1572265625f), Cell, Cell);
    for (uint32_t i = 0; i < count; ++i)
    {
        const RolloverRow& row = rows[i];
        // For three rows the offsets from the background's top are 0.5, 3 and 5.5 units; the last
        // ends at 7.5, half a unit before the background does.
        const float rowY =
            corner.y + top + (2.0f * static_cast<float>(i) + static_cast<float>(i + 1) * 0.5f) * RolloverUnit;
        AddSprite(*group, VX5Vector(corner.x + 0.0625f, rowY), 0.0125f, 0.0125f, SmallIconCell(row.icon, Inset), Cell,
                  Cell);
        AddSprite(*group, VX5Vector(corner.x + 0.078125f, rowY), 0.071875f, 0.0125f,
                  VX5Vector(0.6259765625f, 0.2509765625f), Cell, Cell);
        // Laid over the full-width strip added just before, at the same corner, so the uncovered
        // part of that strip shows what is missing. The clamp keeps the fill within it.
        AddSprite(*group, VX5Vector(corner.x + 0.078125f, rowY), ClampFraction(row.fraction) * 0.071875f, 0.0125f,
                  SmallIconCell(row.barCell, Inset), Cell, Cell);
    }
}
