// RMEntityFarm: the farm's status lines, rollovers, icon slots, rollover row and pillar panel, and the progress of the two fire commands.
#include "game/settlements/RMEntityFarm.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/objects/RMPortraitStrip.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;

// Rates are kept per day and shown per week of five days: a rate of 2.5 gives 12.5 and is shown as
// 13.
constexpr float DaysPerWeek = 5.0f;
constexpr float PercentScale = 100.0f;
constexpr int32_t MaxPercent = 100;
// The rollover row: its small icon and the cell of its bar.
constexpr uint32_t RolloverIcon = 191;
constexpr uint32_t RolloverBarCell = 159;

uint32_t GameIndex(const std::string& name)
{
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
}

// floor(x + 0.5), a half up also below zero.
int32_t Rounded(float value)
{
    // So -2.5 becomes -2, where std::round would give -3.
    return static_cast<int32_t>(std::floor(value + 0.5f));
}

// Turns a rule constant given per day into a whole number per week.
int32_t WeeklyRule(const char* name)
{
    return Rounded(RMTradeRouteSupport::RuleConstant(name) * DaysPerWeek);
}

// Fills the common title and body template; all three names are looked up in the game's language
// table.
void SetBasic(VX5MacroString& text, const std::string& title, const std::string& tooltip)
{
    text.SetString(GameIndex("Formatting::BasicTooltip"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TITLE%", GameIndex(title), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", GameIndex(tooltip), VX5LanguageGameTable);
}
} // namespace

// Returns a shared text kept per line, not one of this farm's own, so the next call for the same
// line overwrites it.
VX5MacroString& RMEntityFarm::BuildStatusText(uint32_t line)
{
    VX5MacroString& status = g_statusTexts.at(line);
    // Red marks a fire that is alight now; a burnt crop whose fire is out is shown in white again.
    const wchar_t* colour = activeburnlevel > 0.0f ? L"#f00" : L"#fff";
    switch (line)
    {
    case 0:
        status.SetString(GameIndex("Formatting::farmsupplystats"), VX5LanguageGameTable);
        status.SetArgument(L"%FOOD%", Rounded(cargo[CargoSupplies].amount));
        break;
    case 1:
        status.SetString(GameIndex("Formatting::farmproductionstats"), VX5LanguageGameTable);
        status.SetArgument(L"%CLR%", colour);
        status.SetArgument(L"%FOODRATE%", Rounded(GetHarvestRate() * DaysPerWeek));
        break;
    case 2:
        status.SetString(GameIndex("Formatting::farmdamagestats"), VX5LanguageGameTable);
        status.SetArgument(L"%CLR%", colour);
        // A burnlevel of 0.375 gives 37.5 and is shown as 38.
        status.SetArgument(L"%DAMAGE%", Rounded(burnlevel * PercentScale));
        break;
    default:
        status.Reset();
        break;
    }
    return status;
}

// Fills the one shared tooltip record, so its content lasts until the next tooltip is built there.
RMTooltipRecord& RMEntityFarm::BuildRolloverTooltip(uint32_t icon)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    switch (icon)
    {
    case 0:
        SetBasic(text, "Stat_Supplies::TITLE", "Stat_Supplies::FortSupplies");
        break;
    case 1:
        SetBasic(text, "Stat_FarmProduction::TITLE", "Stat_FarmProduction::TOOLTIP");
        // These are the rates of the rules for the four seasons, not what this farm yields at
        // present, which BuildStatusText shows.
        text.SetArgument(L"%SPRING%", WeeklyRule("constspringfarmrate"));
        text.SetArgument(L"%SUMMER%", WeeklyRule("constsummerfarmrate"));
        text.SetArgument(L"%AUTUMN%", WeeklyRule("constfallfarmrate"));
        text.SetArgument(L"%WINTER%", WeeklyRule("constwinterfarmrate"));
        break;
    case 2:
        SetBasic(text, "Stat_FarmBurn::TITLE", "Stat_FarmBurn::TOOLTIP");
        break;
    default:
        record.Clear();
        break;
    }
    // Blanked for every icon, so the placeholder is not left standing in the text.
    text.SetArgument(L"%TIPCOMMAND%", std::wstring());
    return record;
}

// The lines are those of BuildStatusText and must stay in step with them; -1 means that the line
// has no icon.
int32_t RMEntityFarm::GetIconSlot(uint32_t line) const
{
    switch (line)
    {
    case 0:
        return 6;
    case 1:
        return 70;
    case 2:
        return 52;
    default:
        return -1;
    }
}

// Handles the two fire commands itself and leaves the others, or none, to the building.
void RMEntityFarm::BuildProgressTooltip(RMObjectTag& tag)
{
    const RMEntityCommand* command = RMObjectTag::ProgressCommandOf(*this);
    const bool setting = command != nullptr && command->GetCommand() == Command::CommandBurnCrops;
    const bool putting = command != nullptr && command->GetCommand() == Command::CommandExtinguishCrops;
    if (!setting && !putting)
    {
        RMEntityBuilding::BuildProgressTooltip(tag);
        return;
    }
    tag.SetPortraitSlot(static_cast<uint32_t>(GetPortraitSlot()));
    VX5MacroString& text = tag.GetTitle();
    // Setting the fire alone can show as interrupted, and this returns before a fraction is set.
    // Putting it out goes on showing its progress.
    if (setting && !command->IsProgressRecent())
    {
        text.SetString(GameIndex("Formatting::taginterrupted"), VX5LanguageGameTable);
        return;
    }
    // Putting out counts the fire that is gone: an activeburnlevel of 0.25 shows 75 percent done.
    const float value = setting ? activeburnlevel : 1.0f - activeburnlevel;
    SetFraction(tag, value);
    text.SetString(GameIndex("Formatting::tagprogress"), VX5LanguageGameTable);
    RMObjectTag::SetCommandTitle(text, *command);
    // Rounded down, so 0.996 shows 99 and 100 appears only when the work is complete.
    text.SetArgument(L"%PROGRESS%", std::min(static_cast<int32_t>(std::floor(value * PercentScale)), MaxPercent));
}

// The caller must provide room for at least one row; the result is the number of rows filled.
uint32_t RMEntityFarm::GetRolloverRows(RolloverRow* rows) const
{
    // Needed only to call GetAmountFor; the row's bar cell comes from RolloverBarCell.
    uint32_t barCell = 0;
    rows[0] = RolloverRow{.icon = RolloverIcon, .barCell = RolloverBarCell, .fraction = GetAmountFor(0, barCell)};
    return 1;
}

void RMEntityFarm::FillPillarPanel(RMEntityGameScene& scene)
{
    // The pillars are set up only when every bit of RefreshAll is raised; a partial refresh fills
    // just the portraits and the details.
    if ((GetRefreshMask() & RefreshAll) == RefreshAll)
        SetRightPillars(scene, false, true);
    // The farm's strip leaves room for the stock column, as a fort's does.
    FillPortraitPanel(scene, RMPortraitStrip::Corner, RMPortraitStrip::Length(scene.GetSize().x, true), 1, contents, 1);
    FillDetailsPanelFor(scene, GetKindIndex());
}
