// RMTradeRoute: what a pointed-at or selected route tells: its tooltip and status sentence, its pillar, details and rollover panels.
#include "game/settlements/RMTradeRoute.h"

#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMWindowColour.h"
#include "game/objects/RMStatusIconGroup.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <array>
#include <cmath>
#include <string>

namespace
{
using RMTradeRouteSupport::Nearest;

// Food moves along a route only above this rate, either way.
constexpr float IdleRate = 0.1f;
// Rates are multiplied by this before they are shown, so a daily rate of 2.4 reads as 12 a week.
constexpr float DaysPerWeek = 5.0f;

constexpr const wchar_t* StormText = L"The route from %ls to %ls is blocked during the winter stormy season.";
constexpr const wchar_t* BlockedText = L"The route from %ls to %ls is blocked by enemy units.";
// The first name is the sender, so DescribeStatus swaps the two holdings when food flows from end
// to start.
constexpr const wchar_t* TransportText = L"Transporting %d/wk from %ls to %ls.";
constexpr const wchar_t* IdleText = L"The route from %ls to %ls is currently idle.";
// The doubled percent sign prints as one after the number.
constexpr const wchar_t* BuildingText = L"The route from %ls to %ls is under construction (%d%%).";

// Where the state icon stands in the details panel, and its size.
constexpr float StateIconLeft = 0.41718745f;
constexpr float StateIconTop = 0.85625f;
constexpr float StateIconSize = 0.025f;
constexpr std::array<float, 4> White = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr uint32_t AnyClass = VX5EntityBaseType::ClassId;

uint32_t Index(const char* name)
{
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
}

// The holding's name as the mark-up shows it.
std::wstring ShownName(RMCmdObject& holding)
{
    return RMCity::EscapeMarkup(holding.GetDisplayName().Expand());
}

// A missing parent gives a null result, so callers can pass on the outcome of an earlier search
// and test just once.
VX5EntityGUIWindow* FindUnder(VX5EntityGUIWindow* items, const char* name, uint32_t classId = AnyClass)
{
    return items != nullptr ? items->FindChild(name, classId, false) : nullptr;
}

// Shows the text in the HUD page of the slot, when the HUD has one.
void ShowPageText(RMEntityGameScene& scene, RMEntityGameScene::HudSlot slot, const std::wstring& text)
{
    // An empty slot and a window of another kind both give null here, and the text is then dropped
    // without an error.
    auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(scene.GetHudWindow(slot));
    if (page == nullptr)
        return;
    page->SetVisible(true);
    page->SetDisabled(false);
    page->SetText(text);
    page->Think(0.0f);
}
} // namespace

// Throws when either holding is gone, so BuildTooltip tests both before calling it. The first
// matching case decides the sentence: storm, interruption, construction, then the flow of food.
std::wstring RMTradeRoute::DescribeStatus() const
{
    RMCmdObject* start = GetStartHolding();
    RMCmdObject* end = GetEndHolding();
    if (start == nullptr || end == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Trade route %u has lost a holding.", GetID()));
    const std::wstring from = ShownName(*start);
    const std::wstring to = ShownName(*end);
    // This test comes first, so a water route in the stormy season is told as stormbound even
    // while it is under construction or blocked by units.
    if (waterroute && GetStormySeason() > 0.0f)
        return VX5FormatWString(StormText, from.c_str(), to.c_str());
    if (IsInterrupted())
        return VX5FormatWString(BlockedText, from.c_str(), to.c_str());
    // The build value is a fraction: 0.42 is shown as 42 per cent.
    if (state != StateActive)
        return VX5FormatWString(BuildingText, from.c_str(), to.c_str(), Nearest(build * 100.0f));
    if (transferrate > IdleRate)
        return VX5FormatWString(TransportText, Nearest(transferrate * DaysPerWeek), from.c_str(), to.c_str());
    // A negative rate means food runs from the end to the start: -3 a day reads as 15 a week from
    // the end holding to the start holding. Rates from -0.1 to 0.1 fall through to the idle
    // sentence.
    if (transferrate < -IdleRate)
        return VX5FormatWString(TransportText, Nearest(-transferrate * DaysPerWeek), to.c_str(), from.c_str());
    return VX5FormatWString(IdleText, from.c_str(), to.c_str());
}

RMTooltipRecord& RMTradeRoute::BuildTooltip(RMEntityGameScene* scene, uint32_t form)
{
    // The record is shared with BuildRolloverTooltip, so the returned reference holds this route's
    // text only until the next tooltip is built.
    RMTooltipRecord& record = g_cmdObjectTooltip;
    record.Clear();
    // A route being deleted or lacking a holding returns the cleared record, which also keeps
    // DescribeStatus from throwing.
    if (state == StateDelete || GetStartHolding() == nullptr || GetEndHolding() == nullptr)
        return record;
    const bool active = state == StateActive;
    const bool interrupted = IsInterrupted();
    // Income and its plus sign appear only for a finished route that is not interrupted; otherwise
    // the rate is 0 without a sign.
    const bool earns = active && !interrupted;
    VX5MacroString& text = record.text;
    text.SetString(Index("Formatting::traderoutetooltip"), VX5LanguageGameTable);
    text.SetArgument(L"%ROUTEDESC%", DescribeStatus());
    text.SetStringArgument(L"%TITLE%", Index("CategoryTrade_Routes::NAME"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", Index("CategoryTrade_Routes::TOOLTIP"), VX5LanguageGameTable);
    text.SetArgument(L"%GOLDRATE%", earns ? GetIncome() : 0);
    text.SetArgument(L"%GOLDDIR%", std::wstring(earns ? L"+" : L""));
    // Red when interrupted, even during construction, green when active and white while still
    // being built.
    text.SetArgument(L"%GOLDCLR%", std::wstring(interrupted ? L"#f44" : active ? L"#4f4" : L"#fff"));
    text.SetArgument(L"%MAXFOOD%", Nearest(GetCapacity() * DaysPerWeek));
    const RMApp* application = GetApplication();
    // When object ids are switched on, the route's id takes the place of the faction name.
    if (application != nullptr && application->IsShowingObjectIds())
        text.SetArgument(L"%FACTION%", std::to_wstring(GetID()));
    else
    {
        const RMEntityFaction* own = GetFaction();
        text.SetArgument(L"%FACTION%", own != nullptr ? own->GetName() : std::wstring());
    }
    record.flags = RMTooltipRecord::RouteFlags;
    // The text and flags above are set before the command part is built from the same record.
    return BuildCommandTooltip(scene, form);
}

RMTooltipRecord& RMTradeRoute::BuildRolloverTooltip(uint32_t)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    record.Clear();
    record.text.SetString(Index("Formatting::TipCommandOnly"), VX5LanguageGameTable);
    record.text.SetStringArgument(L"%TIPCOMMAND%", VX5MacroString::None, VX5MacroString::None);
    record.flags = RMTooltipRecord::RouteFlags;
    return record;
}

VX5MacroString& RMTradeRoute::BuildStatusText(uint32_t line)
{
    VX5MacroString& status = g_statusTexts.at(line);
    if (line != 0)
    {
        status.Reset();
        return status;
    }
    const float capacity = GetCapacity() * DaysPerWeek;
    // Construction is tested first here, so an unfinished route shows its progress even when it is
    // interrupted or in a storm, unlike in DescribeStatus.
    if (state != StateActive)
    {
        status.SetString(Index("Formatting::traderoutestatusbuild"), VX5LanguageGameTable);
        // Construction is told in steps of 5 per cent.
        status.SetArgument(L"%BLOCKED%", static_cast<int32_t>(std::floor(build * 20.0f)) * 5);
    }
    else if (IsInterrupted())
    {
        status.SetString(Index("Formatting::traderoutestatusblocked"), VX5LanguageGameTable);
        // The interruption factor is the part that still gets through: 0.25 is shown as 75 per
        // cent blocked.
        status.SetArgument(L"%BLOCKED%", static_cast<int32_t>(std::floor((1.0f - GetInterruptionFactor()) * 100.0f)));
    }
    else if (waterroute && GetStormySeason() > 0.0f)
    {
        // A storm borrows the text for blocked routes and always counts as a full block.
        status.SetString(Index("Formatting::traderoutestatusblocked"), VX5LanguageGameTable);
        status.SetArgument(L"%BLOCKED%", 100);
    }
    else if (autosupply)
    {
        status.SetString(Index("Formatting::traderoutestatusauto"), VX5LanguageGameTable);
        status.SetArgument(L"%MAX%", Nearest(capacity));
        // The sign of the rate only gives the direction, which this line leaves out, so its size
        // is shown.
        status.SetArgument(L"%RATE%", Nearest(std::fabs(transferrate) * DaysPerWeek));
    }
    else
    {
        status.SetString(Index("Formatting::traderoutestatusmanual"), VX5LanguageGameTable);
        status.SetArgument(L"%MAX%", Nearest(capacity));
        // A manually supplied route shows the requested rate beside the one actually reached,
        // since the two can differ.
        status.SetArgument(L"%TARGETRATE%", Nearest(std::fabs(requestedsupply) * DaysPerWeek));
        status.SetArgument(L"%CURRATE%", Nearest(std::fabs(transferrate) * DaysPerWeek));
    }
    return status;
}

void RMTradeRoute::FillPillarPanel(RMEntityGameScene& scene)
{
    VX5EntityGUIWindow* items = scene.FindChild("Items", AnyClass, false);
    // The order matters: entry 0 belongs to the start holding and entry 1 to the end holding,
    // matching the holdings and texts arrays below.
    VX5EntityGUIWindow* pillars[] = {FindUnder(items, "NearRightPillar"), FindUnder(items, "MidRightPillar")};
    // A full refresh hides both pillars first. The portrait step then shows those that have a
    // holding, so a pillar left over from another object does not stay on screen.
    if (GetRefreshMask() == RefreshAll)
    {
        for (VX5EntityGUIWindow* pillar : pillars)
            if (pillar != nullptr)
                pillar->SetVisible(false);
        for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
            if (VX5EntityGUIWindow* button = scene.GetHudWindow(slot))
                button->SetVisible(false);
    }
    if ((GetRefreshMask() & RefreshPortraits) != 0)
    {
        RMCmdObject* holdings[] = {GetStartHolding(), GetEndHolding()};
        const RMEntityGameScene::HudSlot texts[] = {RMEntityGameScene::HudTradeRouteStartText,
                                                    RMEntityGameScene::HudTradeRouteEndText};
        for (size_t k = 0; k < 2; ++k)
        {
            RMCmdObject* holding = holdings[k];
            if (holding == nullptr)
                continue;
            if (VX5EntityGUIWindow* pillar = pillars[k])
            {
                pillar->SetVisible(true);
                // A negative portrait slot is raised to 0 before the cast, which would otherwise
                // turn it into a huge index.
                RMSetElementVector(pillar, "PortraitSlot",
                                   GetIconRect8(static_cast<uint32_t>(std::max(holding->GetPortraitSlot(), 0))));
                RMSetElementVector(pillar, "PortraitDisable", {0.0f, 0.0f, 0.0f, 0.0f});
                RMSetElementVector(pillar, "PortraitFade", {-1.0f, 0.0f, 1.0f, 2.0f});
            }
            VX5MacroString text;
            text.SetString(Index("Formatting::traderouteobject"), VX5LanguageGameTable);
            text.SetArgument(L"%TITLE%", holding->GetDisplayName());
            text.SetArgument(L"%FOOD%", Nearest(holding->cargo[CargoSupplies].amount));
            text.SetArgument(L"%STOCKPILE%", Nearest(holding->GetSupplyCapacity()));
            text.SetArgument(L"%FOODRATE%", 0);
            ShowPageText(scene, texts[k], text.Expand());
        }
    }
    if ((GetRefreshMask() & RefreshStatus) != 0)
        ShowPageText(scene, RMEntityGameScene::HudTradeRouteStatusText, BuildStatusText(0).Expand());
    // Called whatever the mask says, because FillDetailsPanel tests the status part for itself.
    FillDetailsPanel(scene);
}

// The first matching state wins: construction, interruption, storm, then direction. Without one of
// the first three, a rate above 0 takes the forward icon and any other rate, 0 included, the back
// icon.
uint32_t RMTradeRoute::GetStateIconCell() const
{
    if (state != StateActive)
        return IconConstruction;
    if (IsInterrupted())
        return IconBlocked;
    if (waterroute && GetStormySeason() > 0.0f)
        return IconStorm;
    if (transferrate > 0.0f)
        return waterroute ? IconWaterForward : IconLandForward;
    return waterroute ? IconWaterBack : IconLandBack;
}

void RMTradeRoute::FillDetailsPanel(RMEntityGameScene& scene)
{
    // The common part of the panel is filled on each call, before the mask decides whether the
    // state icon is redrawn.
    RMCmdObject::FillDetailsPanel(scene);
    if ((GetRefreshMask() & RefreshStatus) == 0)
        return;
    VX5EntityGUISpriteGroup* icons = RMFindStatusIconGroup(scene);
    if (icons == nullptr)
        return;
    icons->SetVisible((scene.GetHudOptions() & RMEntityGameScene::HudShowIcons) != 0);
    // Old sprites are removed first; otherwise each refresh would add another icon on top of the
    // last.
    icons->Clear();
    const std::array<float, 4> cell = GetIconRect16(GetStateIconCell());
    // The first two values of the cell give its corner in the icon texture and the last two its
    // size.
    icons->AddSprite(VX5Vector(StateIconLeft, StateIconTop), StateIconSize, StateIconSize, VX5Vector(cell[0], cell[1]),
                     cell[2], cell[3], 0.0f, White);
    // A route has no status lines of its own: the panel's lines are put away.
    FillStatusIcons(scene, *icons, 0, 0.0f);
    icons->Cache();
}

// A route shows neither portrait nor icons on rollover, so whatever an earlier object left in the
// shared panel is hidden or cleared.
void RMTradeRoute::FillRolloverPanel(RMEntityGameScene& scene)
{
    VX5EntityGUIWindow* items = scene.FindChild("Items", AnyClass, false);
    if (VX5EntityGUIWindow* portrait = FindUnder(items, "RolloverPortrait"))
        portrait->SetVisible(false);
    if (auto* icons = dynamic_cast<VX5EntityGUISpriteGroup*>(
            FindUnder(items, "RolloverIcons", VX5EntityGUISpriteGroupType::ClassId)))
        icons->Clear();
}
