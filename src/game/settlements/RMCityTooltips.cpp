// RMCity: the hover tooltip, the rollovers of the status icons and the progress text of the city's walls and siege.
#include "game/settlements/RMCity.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMFortifiedFigures.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;

// The threshold is a daily amount, while the lines print weekly ones. Just above 0.1 a day,
// WeeklyAmount gives floor(0.1 * 5 + 0.5) = 1, so a line that passes this test does not print a
// zero.
constexpr float TradeLineThreshold = 0.1f;
constexpr uint32_t MaxPercent = 100;
constexpr float PercentScale = 100.0f;

// The lines of the consumption and trade rollovers; %d is a weekly amount, %s a holding's name.
constexpr const wchar_t* GarrisonFeedLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#ff4\">-%d</color>/wk to feed the garrison</size></p></dd>\n";
constexpr const wchar_t* NearbyFeedLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#ff4\">-%d</color>/wk to feed nearby units</size></p></dd>\n";
constexpr const wchar_t* RouteBuildingLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">The route to %s is under construction</size></p></dd>\n";
constexpr const wchar_t* RouteStormLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">The route to %s is blocked by winter storms</size></p></dd>\n";
constexpr const wchar_t* RouteBlockadeLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">The route to %s is blockaded</size></p></dd>\n";
constexpr const wchar_t* RouteInflowLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#4f4\">+%d</color>/wk from %s</size></p></dd>\n";
constexpr const wchar_t* RouteOutflowLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#ff4\">-%d</color>/wk to %s</size></p></dd>\n";
constexpr const wchar_t* RouteLowFoodLine =
    L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">%s has low food stockpiles</size></p></dd>\n";

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

uint32_t GameIndex(const std::string& name)
{
    // This lookup is for entries that are expected to exist; the optional ones, such as a city's
    // own article title or a command's status line, go through TryFindIndex.
    return GameStrings().FindIndex(name);
}

// The index of a sub-entry of the entry of that index ("Korthen" and "NAME": "Korthen::NAME").
uint32_t SubEntry(uint32_t entry, const char* sub)
{
    return GameIndex(GameStrings().GetName(entry) + "::" + sub);
}

// Drops the fraction and turns negative values and NaN into 0, because a negative float has no
// defined conversion to an unsigned integer: 7.9 gives 7, -3 gives 0.
uint32_t Whole(float value)
{
    return value > 0.0f ? static_cast<uint32_t>(value) : 0u;
}

// Each token once, in the line's order: the amount before the name.
std::wstring FillLine(const wchar_t* line, uint32_t amount, const std::wstring& name)
{
    std::wstring text = line;
    // The amount has to go in before the name. A holding whose name contains "%d" would otherwise
    // have that part of its name replaced by the number.
    if (const size_t at = text.find(L"%d"); at != std::wstring::npos)
        text.replace(at, 2, std::to_wstring(amount));
    if (const size_t at = text.find(L"%s"); at != std::wstring::npos)
        text.replace(at, 2, name);
    return text;
}

// The definition list round the lines, or no text without lines.
std::wstring WrapDetails(const std::wstring& lines)
{
    return lines.empty() ? std::wstring() : L"<p align=\"left\"><dl>" + lines + L"</dl></p>";
}

// A text argument that shows nothing.
void SetNoText(VX5MacroString& text, const wchar_t* argument)
{
    text.SetStringArgument(argument, VX5MacroString::None, VX5MacroString::None);
}

// The basic tooltip with a title and a description, each an entry of the game's table.
void SetBasic(VX5MacroString& text, const std::string& title, const std::string& tooltip)
{
    text.SetString(GameIndex("Formatting::BasicTooltip"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TITLE%", GameIndex(title), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", GameIndex(tooltip), VX5LanguageGameTable);
}

// The topic is the common prefix of two table entries: "Stat_City_Trade" reads
// "Stat_City_Trade::TITLE" and "Stat_City_Trade::TOOLTIP". The lines go in as finished mark-up, so
// names in them must be escaped beforehand, as RouteLine does.
void SetStockpile(VX5MacroString& text, const std::string& topic, const std::wstring& lines)
{
    text.SetString(GameIndex("Formatting::StockpileTooltip"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TITLE%", GameIndex(topic + "::TITLE"), VX5LanguageGameTable);
    text.SetStringArgument(L"%TOOLTIP%", GameIndex(topic + "::TOOLTIP"), VX5LanguageGameTable);
    // With no lines the argument becomes an empty text, so the page gets no empty list.
    text.SetArgument(L"%DETAILS%", WrapDetails(lines));
    // The stockpile tooltip of the command object fills the same text's %ROUTES%.
    text.SetArgument(L"%ROUTES%", std::wstring());
}
} // namespace

// The escape function works on narrow text, so the text is converted to narrow, escaped and
// widened again.
std::wstring RMCity::EscapeMarkup(const std::wstring& text)
{
    return VX5ToWide(VX5EscapeXMLMarkup(VX5ToNarrow(text)));
}

// Counts five days to the week and rounds halves up: 2.5 a day is 12.5 a week and shows as 13. A
// negative result becomes 0 before the cast, so -0.2 a day gives floor(-0.5) = -1 and then 0.
uint32_t RMCity::WeeklyAmount(float daily)
{
    const double weekly = std::floor(static_cast<double>(daily) * 5.0 + 0.5);
    return weekly > 0.0 ? static_cast<uint32_t>(weekly) : 0u;
}

// Fills the global tooltip record that BuildRolloverTooltip also writes. A caller has to use the
// text before the next tooltip is built, as that one replaces it.
RMTooltipRecord& RMCity::BuildTooltip(RMEntityGameScene* scene, uint32_t form)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    const uint32_t title = SubEntry(nameIndex, "NAME");
    const uint32_t description = SubEntry(nameIndex, "TOOLTIP");
    // A city hidden by fog shows just its name and description; its holder, buffs, garrison,
    // defences and trade figures stay out of the text.
    if (fogHidden != 0)
    {
        text.SetString(GameIndex("Formatting::BasicTooltip"), VX5LanguageGameTable);
        text.SetStringArgument(L"%TITLE%", title, VX5LanguageGameTable);
        text.SetStringArgument(L"%TOOLTIP%", description, VX5LanguageGameTable);
    }
    else
    {
        text.SetString(GameIndex("Formatting::FortifiedTooltip"), VX5LanguageGameTable);
        text.SetStringArgument(L"%TITLE%", title, VX5LanguageGameTable);
        // The faction line names whoever controls the city now, which after a capture differs from
        // the city's own faction. A visible city must therefore have a controlling faction entity,
        // or the tooltip fails with an exception.
        const RMEntityFaction* holder = GetControllingFactionEntity();
        if (holder == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("City %s has no controlling faction %d for its tooltip.",
                                                    VX5ToNarrow(name).c_str(), GetControllingFaction()));
        text.SetStringArgument(L"%FACTION%", SubEntry(holder->GetType()->GetArticle(), "NAME"), VX5LanguageGameTable);
        text.SetStringArgument(L"%TOOLTIP%", description, VX5LanguageGameTable);
        text.SetArgument(L"%BUFFS%", BuildCompositionTooltip());
        // The supplies, garrison and defences are copied as they stand now; the loop below adds
        // the counts of trade nodes and routes.
        RMFortifiedFigures figures{.food = cargo[CargoSupplies].amount,
                                   .garrison = garrison,
                                   .maxGarrison = GetMaxGarrison(),
                                   .defence = hitpoints,
                                   .maxDefence = GetMaxHitpoints()};
        for (const BuildingLink& link : clusterBuildings)
        {
            const RMEntityBuilding* building = Live(link);
            // Buildings that are gone and those that are not trade nodes are passed over. A node
            // counts with or without a route, so three nodes of which one has a valid route link
            // give 3 nodes and 1 route.
            if (building == nullptr || building->GetBuildingType()->tradenode == TradeNodeNone)
                continue;
            ++figures.nodes;
            if (building->tradeRouteLink.IsValid())
                ++figures.routes;
        }
        RMSetFortifiedFigures(text, figures);
    }
    uint32_t articleTitle = 0;
    // Just the presence of the "::ARTICLETITLE" entry matters here; the index found is not used
    // further. A city with its own article puts its name index into the record, the others share
    // "CategoryCities".
    const bool ownArticle = GameStrings().TryFindIndex(GameStrings().GetName(nameIndex) + "::ARTICLETITLE", articleTitle);
    record.value = ownArticle ? nameIndex : GameIndex("CategoryCities");
    return BuildCommandTooltip(scene, form);
}

// The icon number selects the text. The cases that break out of the switch share the ending that
// blanks %TIPCOMMAND%, while a number without a case, such as 5, gives back a cleared record.
RMTooltipRecord& RMCity::BuildRolloverTooltip(uint32_t icon)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    switch (icon)
    {
    case 0:
        SetBasic(text, "Stat_City_Defense::TITLE",
                 hitpoints > 0.0f ? "Stat_City_Defense::Defended" : "Stat_City_Defense::Undefended");
        break;
    case 1:
        // Walls still under construction count as no walls here: at 0.9 the unwalled text is
        // shown.
        SetBasic(text, "Stat_Garrison::TITLE", walls >= 1.0f ? "Stat_Garrison::TOOLTIP" : "Stat_GarrisonUnwalled::TOOLTIP");
        break;
    case 2:
    {
        // The order of the tests decides which reason is shown. A city that was not captured comes
        // first, then one that is set not to rebel, and only then missing walls; a captured city
        // with some wall keeps the general text.
        const char* tooltip = "Stat_Unrest::TOOLTIP";
        if (captorFaction == NoFaction)
            tooltip = "Stat_Unrest_Native::TOOLTIP";
        else if (GetDontRebel())
            tooltip = "Stat_Unrest_Ally::TOOLTIP";
        else if (walls <= 0.0f)
            tooltip = "Stat_Unrest_Walls::TOOLTIP";
        SetBasic(text, "Stat_Unrest::TITLE", tooltip);
        // The unrest text speaks of the city's own faction, to which a rebellion returns it, and
        // not of the present holder.
        const RMEntityFaction* own = GetFaction();
        if (own == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("City %s has no faction %d for its unrest.",
                                                    VX5ToNarrow(name).c_str(), faction));
        text.SetArgument(L"%FACTION%", own->GetName());
        text.SetArgument(L"%HOSTILITY%", own->GetHostilityName());
        // GetIncome is also the garrison size that UpdateUnrest demands, so this number and
        // %GARRISON% can be compared directly: 8 against 5 means that unrest grows.
        text.SetArgument(L"%REBELLION%", GetIncome());
        text.SetArgument(L"%GARRISON%", garrison);
        break;
    }
    case 3:
        SetBasic(text, "Stat_Population::NAME", "Stat_Population::TOOLTIP");
        break;
    case 4:
        SetBasic(text, "Stat_City_Income::TITLE", "Stat_City_Income::TOOLTIP");
        break;
    case 6:
        SetBasic(text, "Stat_Supplies::TITLE", "Stat_Supplies::CitySupplies");
        break;
    case 7:
        SetBasic(text, "Stat_Stockpile::TITLE", "Stat_Stockpile::TOOLTIP");
        break;
    case 8:
    {
        SetStockpile(text, "Stat_City_Consumption", FeedLines(dailyConsumption, sharedSupplyTotal));
        break;
    }
    case 9:
    {
        std::wstring lines;
        for (const BuildingLink& link : clusterBuildings)
        {
            const RMEntityBuilding* building = Live(link);
            // A building that is gone or has no valid route link gives a null route, which the
            // loop skips.
            const RMTradeRoute* route =
                building != nullptr && building->tradeRouteLink.IsValid() ? building->tradeRouteLink.Get() : nullptr;
            if (route == nullptr)
                continue;
            // The other end is looked up from this city's ID, as the city may be the start or the
            // end of the route. If no object stands there, the line is built with an empty name.
            RMCmdObject* other = route->GetOtherEnd(GetID());
            lines += RouteLine(ViewRoute(*route), other != nullptr ? other->GetDisplayName().Expand() : std::wstring());
        }
        SetStockpile(text, "Stat_City_Trade", lines);
        break;
    }
    default:
        // Clearing removes the text of the previous tooltip from the shared record, which would
        // otherwise appear for an unknown icon.
        record.Clear();
        return record;
    }
    SetNoText(text, L"%TIPCOMMAND%");
    return record;
}

// Both arguments are daily amounts and are tested separately, so the result holds no, one or two
// lines. The feed lines have no %s, which is why FillLine gets an empty name.
std::wstring RMCity::FeedLines(float garrisonConsumption, float nearbyDemand)
{
    std::wstring lines;
    if (garrisonConsumption > TradeLineThreshold)
        lines += FillLine(GarrisonFeedLine, WeeklyAmount(garrisonConsumption), {});
    if (nearbyDemand > TradeLineThreshold)
        lines += FillLine(NearbyFeedLine, WeeklyAmount(nearbyDemand), {});
    return lines;
}

// The member gives code in other files a way to the helper above, which is local to this one.
void RMCity::SetStockpileText(VX5MacroString& text, const std::string& topic, const std::wstring& lines)
{
    SetStockpile(text, topic, lines);
}

// Turns the route's signed rate into amounts as seen from one holding. With a rate of 3 the start
// holding has an outflow of 3 and the end holding an inflow of 3; with -2 the start holding has an
// inflow of 2.
RMCity::RouteView RMCity::ViewRoute(const RMTradeRoute& route, const RMCmdObject& holding)
{
    RouteView view;
    view.active = route.GetState() == RMTradeRoute::StateActive;
    // Storms stop water routes alone; a land route is not storm-bound whatever its stormy season
    // says.
    view.stormBound = route.waterroute && route.GetStormySeason() > 0.0f;
    view.interrupted = route.IsInterrupted();
    // A holding that is not the start is taken to be the end without a check, so the caller must
    // pass one of the route's two ends.
    const bool start = route.GetStartHolding() == &holding;
    const float rate = route.transferrate;
    // A positive rate runs from the start holding to the end holding.
    if (!start && rate > 0.0f)
        view.inflow = rate;
    else if (start && rate < 0.0f)
        view.inflow = -rate;
    if (start && rate > 0.0f)
        view.outflow = rate;
    else if (!start && rate < 0.0f)
        view.outflow = -rate;
    // The request follows the same signs as the rate: a negative one asks for food for the start
    // holding, a positive one for the end holding, and zero asks for neither.
    view.requestsFood = start ? route.requestedsupply < 0.0f : route.requestedsupply > 0.0f;
    return view;
}

// The first state that applies gives the line, so a route shows one line at most. An unfinished
// route hides storms, storms hide a blockade, and amounts appear only for a route that is open.
std::wstring RMCity::RouteLine(const RouteView& route, const std::wstring& otherEnd)
{
    // A map may name a holding with mark-up characters; they must not change the page.
    const std::wstring name = EscapeMarkup(otherEnd);
    if (!route.active)
        return FillLine(RouteBuildingLine, 0, name);
    if (route.stormBound)
        return FillLine(RouteStormLine, 0, name);
    if (route.interrupted)
        return FillLine(RouteBlockadeLine, 0, name);
    if (route.inflow > TradeLineThreshold)
        return FillLine(RouteInflowLine, WeeklyAmount(route.inflow), name);
    if (route.outflow > TradeLineThreshold)
        return FillLine(RouteOutflowLine, WeeklyAmount(route.outflow), name);
    // This line is reached when neither direction carries a noticeable amount. This holding asks
    // for food and gets next to none, and the text names the other end as the one that is short.
    if (route.requestsFood && route.inflow < TradeLineThreshold)
        return FillLine(RouteLowFoodLine, 0, name);
    // An open route that carries nothing and has no request adds no line to the rollover.
    return {};
}

// The tag's bar and text follow the work command found for it; without one the tag is left as it
// was. For a siege the bar shows the defences that remain, for wall work the progress of the work.
void RMCity::BuildProgressTooltip(RMObjectTag& tag)
{
    const RMEntityCommand* command = RMObjectTag::HoldingWorkCommandOf(*this, tag);
    if (command == nullptr)
        return;
    const Command kind = command->GetCommand();
    VX5MacroString& text = tag.GetTitle();
    if (kind == Command::CommandSiege)
    {
        const float most = GetMaxHitpoints();
        // Without a defence maximum the bar is full while defences stand, else empty.
        SetFraction(tag, most > 0.0f ? hitpoints / most : (hitpoints > 0.0f ? 1.0f : 0.0f));
        text.SetString(GameIndex("Formatting::tagsiegeprogress"), VX5LanguageGameTable);
        // The numbers are rounded down, so defences of 249.8 show as 249, and a value below zero
        // shows as 0.
        text.SetArgument(L"%PROGRESS1%", Whole(std::floor(hitpoints)));
        text.SetArgument(L"%PROGRESS2%", Whole(std::floor(most)));
    }
    else
    {
        // Walls are a fraction of the full circuit. At 0.25 a Construct command shows 25 percent,
        // and a command that takes walls down shows the share already gone, 75 percent.
        const float built = std::fmod(walls, 1.0f);
        const float p = kind == Command::CommandConstruct ? built : 1.0f - built;
        SetFraction(tag, p);
        text.SetString(GameIndex("Formatting::tagbuildprogress"), VX5LanguageGameTable);
        text.SetArgument(L"%PROGRESS%", std::min(Whole(std::floor(p * PercentScale)), MaxPercent));
    }
    uint32_t status = 0;
    // A command type whose article has no status line shows no name.
    if (GameStrings().TryFindIndex(GameStrings().GetName(command->GetType()->GetArticle()) + "::STATUS", status) &&
        status != 0)
        text.SetStringArgument(L"%COMMAND%", status, VX5LanguageGameTable);
    else
        SetNoText(text, L"%COMMAND%");
    // These two arguments are filled for wall work as well as for a siege; Whole shows a negative
    // value as 0.
    text.SetArgument(L"%RATE%", Whole(command->GetVariableFloat(Variable::VariableSiegeBesiegers)));
    text.SetArgument(L"%BONUS%", Whole(command->GetVariableFloat(Variable::VariableSiegeEngineering)));
}
