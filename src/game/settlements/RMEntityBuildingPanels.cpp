// RMEntityBuilding: what the selection HUD shows of a building: its rollover tooltip.
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"

RMTooltipRecord& RMEntityBuilding::BuildRolloverTooltip(uint32_t)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    // Every status icon of a building under construction tells of the construction.
    if (IsUnderConstruction())
        RMHoldingTexts::SetBasic(record.text, "Stat_Construction::TITLE", "Stat_Construction::TOOLTIP");
    else
        record.Clear();
    RMHoldingTexts::SetNoText(record.text, L"%TIPCOMMAND%");
    return record;
}
