// RMEntityFort: the fort's hover tooltip, the rollovers and status lines of its status icons, their slots and amounts.
#include "game/settlements/RMEntityFort.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMFortifiedFigures.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>

namespace
{
constexpr float RefreshSeconds = 1.0f;
// Compared with the stock itself and with rates per day, before they are scaled to a week. A rate
// of 0.1 is also where the rounded weekly figure first reaches 1: 5 x 0.1 + 0.5 = 1.
constexpr float StatusThreshold = 0.1f;
constexpr float DaysPerWeek = 5.0f;

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

uint32_t GameIndex(const std::string& name)
{
    return GameStrings().FindIndex(name);
}

// Rounds down, so a stage of 0.999 reads 99 percent and 100 isn't shown early.
int32_t WholeSigned(float value)
{
    return static_cast<int32_t>(std::floor(value));
}

// Rounds up, so a fort with 0.2 hit points left shows 1 and not 0. Zero and negative values give 0
// before the cast, because casting a negative float to an unsigned type is undefined.
uint32_t WholeUp(float value)
{
    return value > 0.0f ? static_cast<uint32_t>(std::ceil(value)) : 0u;
}

// floor(x + 0.5), a half up also below zero.
int32_t Rounded(float value)
{
    return static_cast<int32_t>(std::floor(value + 0.5f));
}

void SetBasic(VX5MacroString& text, const std::string& title, const std::string& tooltip)
{
    text.SetString(GameIndex("Formatting::BasicTooltip"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TITLE%", GameIndex(title), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", GameIndex(tooltip), VX5LanguageGameTable);
}

// The part of the current stage that stands: the fraction of the stage value, all of it at a whole stage.
float StandingFraction(float stage)
{
    // Stage 0.4 gives 0.4 and 1.25 gives 0.25. Stage 1.0 has no remainder, and without the
    // replacement by 1 a finished fort would be measured against 0 hit points.
    const float fraction = stage - std::floor(stage);
    return fraction == 0.0f ? 1.0f : fraction;
}
// The small-icon cell of the defence bar of the status lines.
constexpr uint32_t DefenceBarCell = 10;
} // namespace

// Works in the one shared tooltip record, so it is cleared first and the next tooltip built
// overwrites the result. The ruin and the standing fort differ only in the text; both then pass
// through BuildCommandTooltip.
RMTooltipRecord& RMEntityFort::BuildTooltip(RMEntityGameScene* scene, uint32_t form)
{
    g_cmdObjectTooltip.Clear();
    VX5MacroString& text = g_cmdObjectTooltip.text;
    const std::string article = GameStrings().GetName(GetBuildingType()->article);
    if (IsRuined())
    {
        text.SetString(GameIndex("Formatting::BasicTooltip"), VX5LanguageGameTable);
        text.SetArgument(L"%TITLE%", GetDisplayName());
        text.SetStringArgument(L"%TOOLTIP%", GameIndex(article + "::RUINEDTOOLTIP"), VX5LanguageGameTable);
    }
    else
    {
        text.SetString(GameIndex("Formatting::FortifiedTooltip"), VX5LanguageGameTable);
        text.SetArgument(L"%TITLE%", GetDisplayName());
        // The NAME entry of the faction type's article; a faction without one shows its own name.
        const RMEntityFaction* holder = GetFaction();
        uint32_t factionName = 0;
        if (holder != nullptr &&
            GameStrings().TryFindIndex(GameStrings().GetName(holder->GetType()->GetArticle()) + "::NAME", factionName))
            text.SetStringArgument(L"%FACTION%", factionName, VX5LanguageGameTable);
        else
            text.SetArgument(L"%FACTION%", holder != nullptr ? holder->GetName() : std::wstring());
        text.SetStringArgument(L"%TOOLTIP%", tooltipTextIndex, VX5LanguageGameTable);
        RMFortifiedFigures figures{.food = cargo[CargoSupplies].amount,
                                   .garrison = garrisonUnits,
                                   .maxGarrison = GetMaxGarrison(),
                                   .defence = hitpoints,
                                   .maxDefence = GetMaxHitpoints()};
        // A live node counts as a node and, if its link holds a route, as a route too. Two live
        // nodes with one route between them give 2 nodes and 1 route; a dead node adds to neither.
        for (uint32_t k = 0; k < NodeCount; ++k)
            if (const RMEntityBuilding* node = GetTradeNode(k))
            {
                ++figures.nodes;
                if (node->tradeRouteLink.IsValid())
                    ++figures.routes;
            }
        RMSetFortifiedFigures(text, figures);
        text.SetArgument(L"%BUFFS%", BuildCompositionTooltip());
    }
    g_cmdObjectTooltip.value = GameIndex("Forts");
    return BuildCommandTooltip(scene, form);
}

std::wstring RMEntityFort::BuildTradeLines() const
{
    std::wstring lines;
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        const RMEntityBuilding* node = GetTradeNode(k);
        const RMTradeRoute* route = node != nullptr ? node->tradeRouteLink.Get() : nullptr;
        if (route == nullptr)
            continue;
        // The far end is asked for with the fort's own id, although the route hangs on the node.
        // If there is no far end, the line is still written, with an empty name.
        RMCmdObject* other = route->GetOtherEnd(GetID());
        lines += RMCity::RouteLine(RMCity::ViewRoute(*route, *this),
                                   other != nullptr ? other->GetDisplayName().Expand() : std::wstring());
    }
    return lines;
}

RMTooltipRecord& RMEntityFort::BuildRolloverTooltip(uint32_t icon)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    if (IsRuined())
    {
        record.Clear();
        return record;
    }
    switch (icon)
    {
    case 0:
        SetBasic(text, "Stat_Fort_Defense::TITLE", "Stat_Fort_Defense::TOOLTIP");
        break;
    case 1:
        // Icon 1 has two meanings, chosen by IsUnderConstruction. BuildStatusText, GetIconSlot and
        // GetAmountFor make the same choice, and all four must agree or the icon, its line and its
        // rollover would speak of different things.
        if (IsUnderConstruction())
            SetBasic(text, "Stat_Construction::TITLE", "Stat_Construction::TOOLTIP");
        else
            SetBasic(text, "Stat_Garrison::TITLE", "Stat_Garrison::TOOLTIP");
        break;
    case 6:
        SetBasic(text, "Stat_Supplies::TITLE", "Stat_Supplies::CitySupplies");
        break;
    case 7:
        SetBasic(text, "Stat_Stockpile::TITLE", "Stat_Stockpile::TOOLTIP");
        break;
    case 8:
        RMCity::SetStockpileText(text, "Stat_City_Consumption", RMCity::FeedLines(garrisonConsumption, nearbyDemand));
        break;
    case 9:
        RMCity::SetStockpileText(text, "Stat_City_Trade", BuildTradeLines());
        break;
    default:
        record.Clear();
        return record;
    }
    text.SetArgument(L"%TIPCOMMAND%", std::wstring());
    return record;
}

// Adds up the signed transfer rates of the routes at the live nodes and keeps the sum with the
// time it was made. The stamp is optional so that the first call computes even when the clock
// reads 0.
float RMEntityFort::GetNetTradeFlow()
{
    const RMGame* game = GetGame();
    const double now = game != nullptr ? game->GetGameTime().GetRealSeconds() : 0.0;
    // Within the second the stored sum is returned even if a route has changed meanwhile.
    if (m_tradeFlowStamp.has_value() && now - *m_tradeFlowStamp < RefreshSeconds)
        return m_tradeFlow;
    float flow = 0.0f;
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        const RMEntityBuilding* node = GetTradeNode(k);
        const RMTradeRoute* route = node != nullptr ? node->tradeRouteLink.Get() : nullptr;
        // A route that starts at this fort carries food away and counts as negative. One leaving
        // at 3 and one arriving at 5 give a flow of 2.
        if (route != nullptr)
            flow += route->GetStartHolding() == this ? -route->transferrate : route->transferrate;
    }
    m_tradeFlow = flow;
    m_tradeFlowStamp = now;
    return flow;
}

// The entry is fetched before the fort is tested for ruin, so the line must be a valid index of
// g_statusTexts in either case. The returned reference is to that shared entry, which the next
// call for the same line rewrites.
VX5MacroString& RMEntityFort::BuildStatusText(uint32_t line)
{
    VX5MacroString& status = g_statusTexts.at(line);
    if (IsRuined())
    {
        status.Reset();
        return status;
    }
    switch (line)
    {
    case 0:
        status.SetString(GameIndex("Formatting::hitpoints"), VX5LanguageGameTable);
        status.SetArgument(L"%HITPOINTS%", WholeUp(hitpoints));
        // The maximum follows the type and the stage, not the garrison: with 1000 hit points in
        // the type, stage 0.4 shows 400 and a complete fort 1000. GetAmountFor divides by the same
        // value, so bar and numbers match.
        status.SetArgument(L"%MAXHITPOINTS%", WholeUp(GetBuildingType()->consthitpoints * StandingFraction(stage)));
        break;
    case 1:
        if (IsUnderConstruction())
        {
            status.SetString(GameIndex("Formatting::constructionstats"), VX5LanguageGameTable);
            status.SetArgument(L"%STAGE%", WholeSigned(stage * 100.0f));
        }
        else
        {
            status.SetString(GameIndex("Formatting::unitcapstats"), VX5LanguageGameTable);
            status.SetArgument(L"%UNITS%", garrisonUnits);
            // Adding a half before the cast rounds to the nearest whole number: 19.6 becomes 20.1
            // and shows as 20. The test for a positive size keeps a negative value out of the
            // unsigned cast.
            const float size = RMTradeRouteSupport::RuleConstant("constfortgarrisonsize") + 0.5f;
            status.SetArgument(L"%MAXUNITS%", size > 0.0f ? static_cast<uint32_t>(size) : 0u);
        }
        break;
    case 6:
    {
        const float food = cargo[CargoSupplies].amount;
        status.SetString(GameIndex("Formatting::citysupplystats"), VX5LanguageGameTable);
        status.SetArgument(L"%FOOD%", Rounded(food));
        // Red below 0.1, orange below the target and white from the target on. With a target of
        // 300, a stock of 299 is orange and 300 is white. The order matters, as an empty stock is
        // below the target too.
        status.SetArgument(L"%CLR%", food < StatusThreshold ? L"#f00" : food < supplyCapacity ? L"#f90" : L"#fff");
        break;
    }
    case 7:
        status.SetString(GameIndex("Formatting::citystockpilestats"), VX5LanguageGameTable);
        status.SetArgument(L"%FOODTARGET%", Rounded(supplyCapacity));
        break;
    case 8:
    {
        const float use = garrisonConsumption + nearbyDemand;
        status.SetString(GameIndex("Formatting::supplytransferstats"), VX5LanguageGameTable);
        // The stored rates are per day and the line shows a week: 2.3 a day is 11.5, shown as 12.
        status.SetArgument(L"%FOODRATE%", Rounded(DaysPerWeek * use));
        status.SetArgument(L"%CLR%", use >= StatusThreshold ? L"#ff4" : L"#fff");
        break;
    }
    case 9:
    {
        const float flow = GetNetTradeFlow();
        status.SetString(GameIndex("Formatting::supplytransferstats"), VX5LanguageGameTable);
        status.SetArgument(L"%FOODRATE%", Rounded(DaysPerWeek * flow));
        // The colour is chosen from the daily flow, not the rounded figure: green from 0.1 up,
        // yellow from -0.1 down, white between. A flow of -0.1 is already yellow while its figure
        // still rounds to 0.
        status.SetArgument(L"%CLR%", flow >= StatusThreshold ? L"#0f0" : flow <= -StatusThreshold ? L"#ff0" : L"#fff");
        break;
    }
    default:
        status.Reset();
        break;
    }
    return status;
}

// A result of -1 means no slot, which a ruin gives for every icon.
int32_t RMEntityFort::GetIconSlot(uint32_t icon) const
{
    if (IsRuined())
        return -1;
    switch (icon)
    {
    case 0:
        return 48;
    case 1:
        return IsUnderConstruction() ? 77 : 4;
    case 2:
        return 27;
    case 6:
        return 6;
    case 7:
        return 71;
    case 8:
        return 4;
    case 9:
        return 26;
    default:
        return -1;
    }
}

// barCell is written only for the defence and construction bars. For other icons and for a ruin it
// keeps the caller's value, so callers should set it beforehand, as GetRolloverRows does.
float RMEntityFort::GetAmountFor(uint32_t icon, uint32_t& barCell) const
{
    if (IsRuined())
        return 0.0f;
    if (icon == 0)
    {
        barCell = DefenceBarCell;
        const float most = GetBuildingType()->consthitpoints * StandingFraction(stage);
        // With 1000 hit points in the type, a fort at stage 0.5 with 250 left gives 250 / 500 =
        // 0.5. The test avoids a division by zero for a type without hit points; the result isn't
        // clamped to 1.
        return most > 0.0f ? hitpoints / most : 0.0f;
    }
    if (icon == 1 && IsUnderConstruction())
    {
        barCell = StageAmountCode;
        return stage;
    }
    return 0.0f;
}

// GetTargetCommandCode, GetCommandCodeC and GetCommandCodeD all answer with this code, so a rule
// changed here changes for orders to the fort and orders aimed at it alike.
uint32_t RMEntityFort::GetCommandCode() const
{
    return IsComplete() ? CommandAllowed : CommandUnfinished;
}
