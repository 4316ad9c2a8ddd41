// RMEntityMine: the mine's name, hover and rollover tooltips and status lines.
#include "game/settlements/RMEntityMine.h"

#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"

#include <cmath>

namespace
{
// Builds the mine's texts in shared globals: one tooltip record serves both hover and rollover,
// and each status line has its own string. The stage and the line choose a format, whose
// placeholders are then filled from the miner count, the route and the faction. The returned
// references point into those globals, so a later build can overwrite what an earlier one
// returned.
constexpr float StageScale = 100.0f;
constexpr const char* SiteTooltip = "Mines::RUINEDTOOLTIP";
constexpr const char* WorkingTooltip = "Mines::TOOLTIP";
} // namespace

RMTooltipRecord& RMEntityMine::BuildTooltip(RMEntityGameScene* scene, uint32_t form)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    if (IsSite())
    {
        text.SetString(RMHoldingTexts::Index("Formatting::BasicTooltip"), VX5LanguageGameTable);
        text.SetArgument(L"%TITLE%", GetDisplayName());
        text.SetStringArgument(L"%TOOLTIP%", RMHoldingTexts::Index(SiteTooltip), VX5LanguageGameTable);
    }
    else
    {
        text.SetString(RMHoldingTexts::Index("Formatting::MineTooltip"), VX5LanguageGameTable);
        text.SetArgument(L"%TITLE%", GetDisplayName());
        const RMEntityFaction* own = GetFaction();
        // A mine without a faction gets an empty name, so the placeholder is still filled.
        text.SetArgument(L"%FACTION%", own != nullptr ? own->GetName() : std::wstring());
        // A mine under construction uses the full mine layout but keeps the site's tooltip text.
        text.SetStringArgument(L"%TOOLTIP%", RMHoldingTexts::Index(IsWorking() ? WorkingTooltip : SiteTooltip),
                               VX5LanguageGameTable);
        // The count is not capped, so it can exceed the maximum shown beside it.
        text.SetArgument(L"%MINERS%", m_miners);
        text.SetArgument(L"%MAXMINERS%", MinerCapacity);
    }
    record.value = nameIndex;
    return BuildCommandTooltip(scene, form);
}

RMTooltipRecord& RMEntityMine::BuildRolloverTooltip(uint32_t line)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    if (IsSite() || line > 1)
    {
        // The record is shared, so it is cleared to keep an earlier tooltip from showing here.
        record.Clear();
        RMHoldingTexts::SetNoText(text, L"%TIPCOMMAND%");
        return record;
    }
    if (line == 0)
        RMHoldingTexts::SetBasic(text, IsUnderConstruction() ? "Stat_Construction::TITLE" : "Stat_Unit_Capacity::TITLE",
                                 IsUnderConstruction() ? "Stat_Construction::TOOLTIP" : "Stat_Unit_Capacity::MineUnits");
    else
        RMHoldingTexts::SetBasic(text, "Stat_Mine_Ore::TITLE",
                                 HasMinersWithoutRoute() ? "Stat_Mine_NoTrade::TOOLTIP" : "Stat_Mine_Ore::TOOLTIP");
    return record;
}

VX5MacroString& RMEntityMine::BuildStatusText(uint32_t line)
{
    // Fetched before the line test, so that an unused line loses its old text.
    VX5MacroString& status = g_statusTexts.at(line);
    if (IsSite() || line > 1)
    {
        status.Reset();
        return status;
    }
    if (line == 0 && IsUnderConstruction())
    {
        status.SetString(RMHoldingTexts::Index("Formatting::constructionstats"), VX5LanguageGameTable);
        // Rounded down: stage 1.379 shows 37, and 1.999 shows 99, so 100 does not appear before
        // the mine works.
        status.SetArgument(L"%STAGE%", static_cast<int32_t>(std::floor((stage - SiteStage) * StageScale)));
    }
    else if (line == 0)
    {
        status.SetString(RMHoldingTexts::Index("Formatting::unitcapstats"), VX5LanguageGameTable);
        status.SetArgument(L"%UNITS%", m_miners);
        status.SetArgument(L"%MAXUNITS%", MinerCapacity);
    }
    else if (HasMinersWithoutRoute())
        RMHoldingTexts::SetIncome(status, 0, L"", RMHoldingTexts::CutOff);
    else if (HasActiveRoute())
        RMHoldingTexts::SetIncome(status, GetMinersIncome(), L"+", RMHoldingTexts::Gain);
    else
        RMHoldingTexts::SetIncome(status, 0, L"", RMHoldingTexts::Neutral);
    return status;
}
