// RMEntityVilla: the villa's hover and rollover tooltips, its income line and its news messages.
#include "game/settlements/RMEntityVilla.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"

#include <string>

namespace
{
constexpr uint32_t MaxRoutes = 1;
} // namespace

// The text goes into the shared g_cmdObjectTooltip, which BuildRolloverTooltip also fills, so the
// next tooltip built overwrites it.
RMTooltipRecord& RMEntityVilla::BuildTooltip(RMEntityGameScene* scene, uint32_t form)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    const uint32_t article = GetBuildingType()->article;
    // Below stage 1.0 the villa gets the basic layout and its ruined text, without faction, route
    // or general.
    if (!IsFinished())
    {
        text.SetString(RMHoldingTexts::Index("Formatting::BasicTooltip"), VX5LanguageGameTable);
        text.SetArgument(L"%TITLE%", GetDisplayName());
        text.SetStringArgument(L"%TOOLTIP%", RMHoldingTexts::SubEntry(article, "RUINEDTOOLTIP"), VX5LanguageGameTable);
        return BuildCommandTooltip(scene, form);
    }
    text.SetString(RMHoldingTexts::Index("Formatting::VillaTooltip"), VX5LanguageGameTable);
    text.SetArgument(L"%TITLE%", GetDisplayName());
    const RMEntityFaction* own = GetFaction();
    // A villa without a faction shows an empty name.
    text.SetArgument(L"%FACTION%", own != nullptr ? own->GetName() : std::wstring());
    // Counts a link that exists, not one that works: an interrupted route still shows 1 of 1 while
    // GetDailyIncome gives 0.
    text.SetArgument(L"%ROUTES%", tradeRouteLink.IsValid() ? 1u : 0u);
    text.SetArgument(L"%MAXROUTES%", MaxRoutes);
    if (RMBrigade* brigade = general.Get())
        text.SetArgument(L"%GENERAL%",
                         L"The general " + brigade->GetDisplayName().Expand() + L" has been given this villa.");
    else
        text.SetArgument(L"%GENERAL%", std::wstring(L"This villa has not been given to a general yet."));
    text.SetArgument(L"%BUFFS%", BuildCompositionTooltip());
    text.SetStringArgument(L"%TOOLTIP%", RMHoldingTexts::SubEntry(article, "TOOLTIP"), VX5LanguageGameTable);
    return BuildCommandTooltip(scene, form);
}

VX5MacroString& RMEntityVilla::BuildStatusText(uint32_t line)
{
    if (!IsFinished() || line != 0)
        return RMEntityBuilding::BuildStatusText(line);
    VX5MacroString& status = g_statusTexts.at(line);
    // GetDailyIncome repeats this test and the finished one, both true here, so the gain shown is
    // the whole daily amount. A route that does not work gives a plain 0 in the loss style.
    if (RMHoldingTexts::RouteWorks(tradeRouteLink))
        RMHoldingTexts::SetIncome(status, GetDailyIncome(), L"+", RMHoldingTexts::Gain);
    else
        RMHoldingTexts::SetIncome(status, 0, L"", RMHoldingTexts::Loss);
    return status;
}

RMTooltipRecord& RMEntityVilla::BuildRolloverTooltip(uint32_t line)
{
    if (!IsFinished() || line != 0)
        return RMEntityBuilding::BuildRolloverTooltip(line);
    RMTooltipRecord& record = g_cmdObjectTooltip;
    RMHoldingTexts::SetBasic(record.text, "Stat_Villa_Income::TITLE", "Stat_Villa_Income::TOOLTIP");
    return record;
}

std::unique_ptr<VX5XMLTree> RMEntityVilla::PostMessage(RMBuildingMessage kind, RMCmdObject* other)
{
    std::unique_ptr<VX5XMLTree> message = RMEntityBuilding::PostMessage(kind, other);
    // Takes the constant itself and not GetDailyIncome, so the message names the full amount even
    // while the villa is unfinished or its route is down and it earns nothing.
    RMHoldingTexts::AppendToElement(*message, L"income",
                                    std::to_wstring(RMHoldingTexts::DailyAmount("constvillaincomeperday")));
    return message;
}
