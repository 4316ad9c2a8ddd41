// RMEntityCargoPile: the name, the tooltips, the status line, the progress tag of the fire commands and the HUD panels.
#include "game/objects/RMEntityCargoPile.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/objects/RMPillarWindows.h"
#include "game/world/RMGameStringFormat.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using Command = RMEntityCommandType::RMCommand;

// Turns a pile's amount, fire level and type article into text and icons for the HUD. The text
// builders find a string index by name, reset the macro string when it last held another string,
// and then fill in the arguments. Both tooltip builders write to the one shared
// g_cmdObjectTooltip, so each call replaces what the last one left there. The panel methods go by
// the refresh mask and skip a sprite group that the scene does not have.
constexpr float PercentScale = 100.0f;
constexpr uint32_t MaxPercent = 100;
// The portrait strip of the pillar panel: its origin, and what the width leaves to the right
// panel, the pillar gap and the gap before the portrait.
const VX5Vector StripOrigin(0.41093746f, 0.925f);
constexpr float RightPanel = 0.196875f;
constexpr float PillarGap = 0.0140625f;
constexpr float StripGap = 0.00625f;

// The field of an article ("NAME", "TOOLTIP"); the table raises for a missing one.
uint32_t ArticleField(uint32_t article, const char* field)
{
    // The key is the article's own name joined to the field: an article named "Stat_Pile_Cargo"
    // with the field "TITLE" would give "Stat_Pile_Cargo::TITLE".
    const std::string name = VX5Language::FindTable(VX5LanguageGameTable).GetName(article) + "::" + field;
    return RMGameStringIndex(name.c_str());
}

// The width of the portrait strip, subtracted in this order in single precision.
float StripWidth(const RMEntityGameScene& scene)
{
    // A scene 1.3333 wide leaves about 0.7052: 1.3333 - 0.1969 - 0.0141 - 0.0063 - 0.4109.
    float width = scene.GetSize().x;
    width -= RightPanel;
    width -= PillarGap;
    width -= StripGap;
    width -= StripOrigin.x;
    return width;
}

VX5EntityGUIWindow* FindItems(RMEntityGameScene& scene)
{
    return scene.FindChild("Items", VX5EntityBaseType::ClassId, false);
}

VX5EntityGUISpriteGroup* FindGroup(VX5EntityGUIWindow* items, const char* name)
{
    // A missing window, a missing child and a child of another class all give null, so callers
    // need a single test.
    return items != nullptr
               ? dynamic_cast<VX5EntityGUISpriteGroup*>(items->FindChild(name, VX5EntityGUISpriteGroupType::ClassId, false))
               : nullptr;
}
} // namespace

uint32_t RMEntityCargoPile::GetArticle() const
{
    // A pile without a type gives 0 as well, so callers treat it like a type without an article.
    return GetPileType() != nullptr ? GetPileType()->GetArticle() : 0;
}

VX5MacroString& RMEntityCargoPile::GetDisplayName()
{
    // A type without article names its piles with nothing.
    if (GetArticle() == 0)
    {
        nameText.Reset();
        return nameText;
    }
    const uint32_t name = ArticleField(GetArticle(), "NAME");
    // The reset is made only when the article's string has changed; an unchanged name is just set
    // again. The caller gets a reference to the pile's own nameText, which the next call may
    // change.
    if (nameText.GetStringIndex() != name)
        nameText.Reset();
    nameText.SetString(name, VX5LanguageGameTable);
    return nameText;
}

RMTooltipRecord& RMEntityCargoPile::BuildTooltip(RMEntityGameScene*, uint32_t)
{
    // The text belongs to the shared record, not to this pile, so the result holds only until
    // another tooltip is built.
    VX5MacroString& text = g_cmdObjectTooltip.text;
    const uint32_t tooltip = RMGameStringIndex("Formatting::PileTooltip");
    if (text.GetStringIndex() != tooltip)
        text.Reset();
    text.SetString(tooltip, VX5LanguageGameTable);
    text.SetArgument(L"%TITLE%", GetDisplayName());
    text.SetArgument(L"%CARGO%", CountUp(amount));
    // %TOOLTIP% is set in both cases. Two piles in a row use the same format string, so no reset
    // comes between them, and a pile without article would otherwise show the description of the
    // one before.
    if (GetArticle() != 0)
        text.SetStringArgument(L"%TOOLTIP%", ArticleField(GetArticle(), "TOOLTIP"), VX5LanguageGameTable);
    else
        text.SetArgument(L"%TOOLTIP%", std::wstring());
    text.SetArgument(L"%TIPCOMMAND%", std::wstring());
    return g_cmdObjectTooltip;
}

RMTooltipRecord& RMEntityCargoPile::BuildRolloverTooltip(uint32_t)
{
    // Nothing of the pile itself is read here: the title and the description are fixed strings,
    // the same for piles of supplies and of ore.
    VX5MacroString& text = g_cmdObjectTooltip.text;
    const uint32_t basic = RMGameStringIndex("Formatting::BasicTooltip");
    if (text.GetStringIndex() != basic)
        text.Reset();
    text.SetString(basic, VX5LanguageGameTable);
    text.SetStringArgument(L"%TITLE%", RMGameStringIndex("Stat_Pile_Cargo::TITLE"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", RMGameStringIndex("Stat_Pile_Cargo::TOOLTIP"), VX5LanguageGameTable);
    text.SetArgument(L"%TIPCOMMAND%", std::wstring());
    return g_cmdObjectTooltip;
}

VX5MacroString& RMEntityCargoPile::BuildStatusText(uint32_t line)
{
    // One text is kept per status line, and at() checks the line number, so a line beyond the
    // texts raises instead of writing past them.
    VX5MacroString& status = g_statusTexts.at(line);
    const uint32_t stats = RMGameStringIndex("Formatting::farmsupplystats");
    if (status.GetStringIndex() != stats)
        status.Reset();
    status.SetString(stats, VX5LanguageGameTable);
    // The format string is shared with farm supplies, so the pile's amount goes into its %FOOD%
    // argument.
    status.SetArgument(L"%FOOD%", CountUp(amount));
    return status;
}

void RMEntityCargoPile::BuildProgressTooltip(RMObjectTag& tag)
{
    // With no command to show, the tag is left just as it was.
    const RMEntityCommand* shown = RMObjectTag::ShownCommandOf(*this);
    if (shown == nullptr)
        return;
    const Command kind = shown->GetCommand();
    // Only the two fire commands take their progress from the pile's fire level; any other command
    // is left to the base class.
    if (kind != Command::CommandDestroyCargo && kind != Command::CommandExtinguishCargo)
    {
        RMCmdObject::BuildProgressTooltip(tag);
        return;
    }
    tag.SetDisplayState(0);
    tag.SetPortraitSlot(static_cast<uint32_t>(GetPortraitSlot()));
    // Destroying advances as the fire grows, extinguishing as it shrinks: a fire level of 0.3
    // shows 0.3 for the first and 0.7 for the second.
    const float fraction = ClampFraction(kind == Command::CommandExtinguishCargo ? 1.0f - fireLevel : fireLevel);
    tag.SetProgress(fraction);
    VX5MacroString& text = tag.GetTitle();
    // Only a destroy command can show as interrupted. The progress was set above, so the tag keeps
    // the level the fire has reached beside this text.
    if (kind == Command::CommandDestroyCargo && !shown->IsProgressRecent())
    {
        text.Reset();
        text.SetString(RMGameStringIndex("Formatting::taginterrupted"), VX5LanguageGameTable);
        return;
    }
    text.SetString(RMGameStringIndex("Formatting::tagprogress"), VX5LanguageGameTable);
    text.SetStringArgument(L"%COMMAND%", RMObjectTag::CommandStatusIndex(*shown), VX5LanguageGameTable);
    // Rounded down so that 100 appears only when the work is complete: 0.999 gives 99.
    const auto percent = static_cast<uint32_t>(std::floor(fraction * PercentScale));
    text.SetArgument(L"%PROGRESS%", std::min(percent, MaxPercent));
}

void RMEntityCargoPile::FillPillarPanel(RMEntityGameScene& scene)
{
    // Only a full refresh hides the right pillars; a partial one leaves them as they are.
    if (GetRefreshMask() == RefreshAll)
        RMHideRightPillars(scene);
    if ((GetRefreshMask() & RefreshPortraits) != 0)
        FillPortraitPanel(scene, StripOrigin, StripWidth(scene), 1, contents, 1);
    // Called whatever the mask says, since the details panel tests the mask for itself.
    FillDetailsPanel(scene);
}

void RMEntityCargoPile::FillDetailsPanel(RMEntityGameScene& scene)
{
    // The base part runs on every call; only the icons below depend on RefreshStatus.
    RMCmdObject::FillDetailsPanel(scene);
    if ((GetRefreshMask() & RefreshStatus) == 0)
        return;
    VX5EntityGUISpriteGroup* icons = FindGroup(FindItems(scene), "GUIIcons");
    if (icons == nullptr)
        return;
    // The option changes only the visibility. The group is refilled even while hidden, so its
    // icons are current when it is shown again.
    icons->SetVisible((scene.GetHudOptions() & RMEntityGameScene::HudShowIcons) != 0);
    icons->SetDisabled(false);
    // Cleared before filling, or the icons of the last fill would stay beside the new ones; Cache
    // comes last so that it works on the finished set.
    icons->Clear();
    FillStatusIcons(scene, *icons, GetStatusIconCount(), StripWidth(scene));
    icons->Cache();
}

void RMEntityCargoPile::FillRolloverPanel(RMEntityGameScene& scene)
{
    VX5EntityGUISpriteGroup* icons = FindGroup(FindItems(scene), "RolloverIcons");
    if (icons == nullptr)
        return;
    // Nothing is added after the clear: a pile has no rollover icons, and those of an object shown
    // earlier must not remain.
    icons->Clear();
    icons->Cache();
}
