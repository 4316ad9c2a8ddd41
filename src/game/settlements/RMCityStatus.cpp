// RMCity: the ten status lines of the selected city: defences, garrison, unrest, population, income, food, food target, food rate and trade balance.
#include "game/settlements/RMCity.h"

#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <cmath>
#include <string>

namespace
{
// Rates and stocks from this amount on count; daily rates are told by the week.
constexpr float Threshold = 0.1f;
// A rate of 2 a day is therefore shown as 10.
constexpr float DaysPerWeek = 5.0f;
// The income share of a city whose walls are not complete.
constexpr float UnwalledIncomeShare = 0.5f;

void SetTemplate(VX5MacroString& line, const char* entry)
{
    line.SetString(VX5Language::FindTable(VX5LanguageGameTable).FindIndex(entry), VX5LanguageGameTable);
}

// Rounds up so that a city with 0.2 hit points left shows 1 and not 0. Zero, negative values and
// NaN fail the comparison and give 0, which keeps them out of the unsigned conversion.
uint32_t Ceiling(float value)
{
    return value > 0.0f ? static_cast<uint32_t>(std::ceil(value)) : 0u;
}
using RMTradeRouteSupport::Nearest;
} // namespace

// Adds up the routes' daily rates as seen from this city: goods leaving count against it. One
// route starting here at 3 and one ending here at 5 give -3 + 5 = 2. A city without routes has a
// balance of 0.
float RMCity::GetTradeBalance() const
{
    float balance = 0.0f;
    for (const BuildingLink& link : clusterBuildings)
    {
        const RMEntityBuilding* building = Live(link);
        const RMTradeRoute* route = building != nullptr ? building->tradeRouteLink.Get() : nullptr;
        if (route == nullptr)
            continue;
        // A positive rate runs from the start holding to the end holding.
        balance += route->GetStartHolding() == this ? -route->transferrate : route->transferrate;
    }
    return balance;
}

// The text is built in g_statusTexts, which has one slot per line and not per city. The returned
// reference shows this city only until the same line is built for another.
VX5MacroString& RMCity::BuildStatusText(uint32_t line)
{
    if (line >= StatusLineCount)
        VX5_THROW(VX5Exception, VX5FormatString("City %s has no status line %u.", VX5ToNarrow(name).c_str(), line));
    VX5MacroString& status = g_statusTexts.at(line);
    switch (line)
    {
    case 0:
    {
        const float most = GetMaxHitpoints();
        if (most <= 0.0f)
        {
            SetTemplate(status, "Formatting::cityundefendedstats");
            break;
        }
        SetTemplate(status, "Formatting::hitpoints");
        status.SetArgument(L"%HITPOINTS%", Ceiling(hitpoints));
        status.SetArgument(L"%MAXHITPOINTS%", Ceiling(most));
        break;
    }
    case 1:
        if (walls <= 0.0f)
        {
            SetTemplate(status, "Formatting::cityunrestnonestats");
            break;
        }
        SetTemplate(status, "Formatting::unitcapstats");
        status.SetArgument(L"%UNITS%", garrison);
        status.SetArgument(L"%MAXUNITS%", GetMaxGarrison());
        break;
    case 2:
    {
        // Unrest is told only for a captured city that may rebel; with no captor, or with faction
        // 0 as captor, the line says there is none.
        if (captorFaction == NoFaction || captorFaction == 0 || GetDontRebel())
        {
            SetTemplate(status, "Formatting::cityunrestnonestats");
            break;
        }
        std::wstring text;
        std::wstring colour;
        GetUnrestStatus(text, colour);
        SetTemplate(status, "Formatting::cityunreststats");
        status.SetArgument(L"%UNREST%", text);
        status.SetArgument(L"%CLR%", colour);
        status.SetArgument(L"%GAR%", garrison);
        status.SetArgument(L"%REBEL%", GetIncome());
        break;
    }
    case 3:
        SetTemplate(status, "Formatting::unitcapstats");
        status.SetArgument(L"%UNITS%", totnatpop);
        status.SetArgument(L"%MAXUNITS%", maxpop);
        break;
    case 4:
    {
        const float share = walls >= 1.0f ? 1.0f : UnwalledIncomeShare;
        // The rounding down happens per head, before the population is multiplied in. With a
        // constant of 3 and unfinished walls, floor(0.5 * 3) is 1, so 200 people bring 200 and not
        // 300.
        const float perHead = std::floor(share * RMTradeRouteSupport::RuleConstant("constincomepercitypopperday"));
        SetTemplate(status, "Formatting::incomecity");
        status.SetArgument(L"%INCOME%", (perHead > 0.0f ? static_cast<uint32_t>(perHead) : 0u) * totnatpop);
        break;
    }
    case 6:
    {
        const float food = cargo[CargoSupplies].amount;
        SetTemplate(status, "Formatting::citysupplystats");
        status.SetArgument(L"%FOOD%", Nearest(food));
        // Red below 0.1, orange below the capacity, white from the capacity up. With a capacity of
        // 60, a stock of 45 is orange.
        status.SetArgument(L"%CLR%", std::wstring(food < Threshold ? L"#f00" : food < supplyCapacity ? L"#f90" : L"#fff"));
        break;
    }
    case 7:
        SetTemplate(status, "Formatting::citystockpilestats");
        status.SetArgument(L"%FOODTARGET%", Nearest(supplyCapacity));
        break;
    case 8:
    {
        // The contents' own use plus the food granted to others, both as the last
        // UpdateSupplyNetwork left them. The colour is chosen by the daily rate, not by the weekly
        // number shown.
        const float rate = dailyConsumption + sharedSupplyTotal;
        SetTemplate(status, "Formatting::supplytransferstats");
        status.SetArgument(L"%FOODRATE%", Nearest(DaysPerWeek * rate));
        status.SetArgument(L"%CLR%", std::wstring(rate >= Threshold ? L"#ff4" : L"#fff"));
        break;
    }
    case 9:
    {
        const float balance = GetTradeBalance();
        SetTemplate(status, "Formatting::supplytransferstats");
        status.SetArgument(L"%FOODRATE%", Nearest(DaysPerWeek * balance));
        // Green for a gain and yellow for a loss of at least 0.1 a day; anything between stays
        // white.
        status.SetArgument(L"%CLR%", std::wstring(balance >= Threshold     ? L"#0f0"
                                                  : balance <= -Threshold ? L"#ff0"
                                                                          : L"#fff"));
        break;
    }
    default:
        // Line 5 shows nothing.
        status.Reset();
        break;
    }
    return status;
}
