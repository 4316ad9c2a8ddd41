// Tests of the city's hover tooltip, the rollovers of its status icons, the lines of its food and trade, and its progress text.
#include "game/settlements/RMCity.h"

#include "game/RMGameTextSupport.h"
#include "game/objects/RMCommandHintStrings.h"
#include "game/objects/RMCommandTestSupport.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCityLifeFixture.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMObjectTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{
/*
 Every template shows its arguments between brackets, so that an expanded text tells which entry
 was chosen and what each argument held; each status text is its own short name. Ost has an
 encyclopedia article, Westmark has none.
*/
class RMCityTooltipsTest : public RMCityLifeFixture
{
protected:
    // Fills the game's language table, so names must be looked up with Index after this has run.
    // The ARTICLETITLE entry is what sets Ost apart from Westmark.
    RMCityTooltipsTest()
    {
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent(
                "citytips.str",
                "%%LANGUAGE=en\n"
                "%%NAME=Formatting::BasicTooltip\n%%STRING=B[%TITLE%|%TOOLTIP%]%TIPCOMMAND%\n"
                "%%NAME=Formatting::FortifiedTooltip\n%%STRING=F[%TITLE%|%FACTION%|%TOOLTIP%|%BUFFS%|%ROUTES%/"
                "%MAXROUTES%|%FOOD%|%GARRISON%/%MAXGARRISON%|%DEFENSE%/%MAXDEFENSE%]%TIPCOMMAND%\n"
                "%%NAME=Formatting::StockpileTooltip\n%%STRING=S[%TITLE%|%TOOLTIP%|%DETAILS%]%TIPCOMMAND%\n"
                "%%NAME=Formatting::tagbuildprogress\n%%STRING=build[%COMMAND%|%RATE%|%BONUS%|%PROGRESS%]\n"
                "%%NAME=Formatting::tagsiegeprogress\n%%STRING=siege[%COMMAND%|%RATE%|%BONUS%|%PROGRESS1%/"
                "%PROGRESS2%]\n"
                "%%NAME=CategoryCities\n%%STRING=Cities\n"
                "%%NAME=Ost\n%%STRING=Ost\n%%NAME=Ost::NAME\n%%STRING=Ost\n"
                "%%NAME=Ost::TOOLTIP\n%%STRING=a town\n%%NAME=Ost::ARTICLETITLE\n%%STRING=Ost\n"
                "%%NAME=Westmark\n%%STRING=Westmark\n%%NAME=Westmark::NAME\n%%STRING=Westmark\n"
                "%%NAME=Westmark::TOOLTIP\n%%STRING=a village\n"
                "%%NAME=Stat_City_Defense::TITLE\n%%STRING=defence\n"
                "%%NAME=Stat_City_Defense::Defended\n%%STRING=defended\n"
                "%%NAME=Stat_City_Defense::Undefended\n%%STRING=undefended\n"
                "%%NAME=Stat_Garrison::TITLE\n%%STRING=garrison\n"
                "%%NAME=Stat_Garrison::TOOLTIP\n%%STRING=walled\n"
                "%%NAME=Stat_GarrisonUnwalled::TOOLTIP\n%%STRING=unwalled\n"
                "%%NAME=Stat_Unrest::TITLE\n%%STRING=unrest\n"
                "%%NAME=Stat_Unrest::TOOLTIP\n%%STRING=held %FACTION% %HOSTILITY% %REBELLION% %GARRISON%\n"
                "%%NAME=Stat_Unrest_Native::TOOLTIP\n%%STRING=native %FACTION% %HOSTILITY% %REBELLION% %GARRISON%\n"
                "%%NAME=Stat_Unrest_Ally::TOOLTIP\n%%STRING=ally %FACTION% %HOSTILITY% %REBELLION% %GARRISON%\n"
                "%%NAME=Stat_Unrest_Walls::TOOLTIP\n%%STRING=open %FACTION% %HOSTILITY% %REBELLION% %GARRISON%\n"
                "%%NAME=Stat_Population::NAME\n%%STRING=population\n"
                "%%NAME=Stat_Population::TOOLTIP\n%%STRING=people\n"
                "%%NAME=Stat_City_Income::TITLE\n%%STRING=income\n"
                "%%NAME=Stat_City_Income::TOOLTIP\n%%STRING=gold\n"
                "%%NAME=Stat_Supplies::TITLE\n%%STRING=supplies\n"
                "%%NAME=Stat_Supplies::CitySupplies\n%%STRING=stores\n"
                "%%NAME=Stat_Stockpile::TITLE\n%%STRING=stockpile\n"
                "%%NAME=Stat_Stockpile::TOOLTIP\n%%STRING=level\n"
                "%%NAME=Stat_City_Consumption::TITLE\n%%STRING=consumption\n"
                "%%NAME=Stat_City_Consumption::TOOLTIP\n%%STRING=eaten\n"
                "%%NAME=Stat_City_Trade::TITLE\n%%STRING=trade\n"
                "%%NAME=Stat_City_Trade::TOOLTIP\n%%STRING=routes\n"
                "%%NAME=Command_Test::STATUS\n%%STRING=Working\n"
                "%%NAME=Formatting::tagbasic\n%%STRING=basic[%TEXT%]\n",
                "en");
        RMAddCommandHintStrings();
        static RMEntityCommandPrototype prototype;
        RMSetUpCommandEntities(*App(), prototype);
        // The four types share the article Command_Test, whose STATUS is Working, so the progress
        // texts differ by template and not by command name.
        for (const char* type : {"construct", "destruct", "siege", "camp"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_Test"));
        // With these rules the hover text gives Ost a greatest garrison of 25, and a wall is worth
        // 2 in the defence: (3 + 10) x 2 = 26.
        SetRule("constcitygarrisonsize", 1.0f);
        SetRule("constwall1defenseval", 2.0f);
    }

    // Ost of the raiders held by the wardens, fed with 100.6, garrison 3 of 25, defences 12.7 of
    // (3 + 10) x 2.
    RMCity& Ost()
    {
        RMCity& city = LivingCity(Raiders, Wardens);
        city.nameIndex = Index("Ost");
        // The fractions show that the texts cut and do not round: 100.6 reads 100 and the 12.7
        // below reads 12.
        city.cargo[RMCmdObject::CargoSupplies].amount = 100.6f;
        city.garrison = 3;
        city.hitpoints = 12.7f;
        city.fogHidden = 0;
        return city;
    }
    static uint32_t Index(const std::string& name) { return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name); }
    std::unique_ptr<RMEntityCommand> Command(const std::string& type) const
    {
        return RMEntityCommand::CreateCommand(App(), type, nullptr, VX5Vector(), VX5Vector(), false);
    }
};

struct HoverCase
{
    const char* name;
    bool fog;
    bool article;
    const wchar_t* text;
};

class RMCityHoverTest : public RMCityTooltipsTest, public testing::WithParamInterface<HoverCase>
{
};

// The template and the closing hint depend on the fog, the article on the name alone. A fogged
// city still names its article, so the two conditions are crossed in four cases.
TEST_P(RMCityHoverTest, ShouldShowTheHolderFoodGarrisonAndDefencesUnlessTheCityLiesUnderFog)
{
    const HoverCase& c = GetParam();
    RMCity& city = Ost();
    city.fogHidden = c.fog ? 1 : 0;
    if (!c.article)
        city.nameIndex = Index("Westmark");
    // One of the two trade nodes trades; the quarter is no node.
    TakePost(TradeNode(city, false));
    // Left free, so the routes read 1/2: one node taken of two, land and water counted together.
    TradeNode(city, true);
    Residential(city, 2);

    const RMTooltipRecord& record = city.BuildTooltip(nullptr, 0);

    // A city the player sees closes with the key that selects it; a fogged one tells no key.
    const std::wstring hint =
        c.fog ? std::wstring() : L"<press[" + App()->GetInputManager().DescribeBinding("Grab", 0, false) + L"|select]>";
    EXPECT_EQ(std::wstring(c.text) + hint, record.text.Expand());
    EXPECT_EQ(c.article ? city.nameIndex : Index("CategoryCities"), record.value);
}

// Read 1/2 as routes, 100 as food, 3/25 as garrison and 12/26 as defence. The empty place between
// two bars is the list of buffs, of which this city has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCityHoverTest,
    testing::Values(HoverCase{"fog", true, true, L"B[Ost|a town]"},
                    HoverCase{"fog_without_article", true, false, L"B[Westmark|a village]"},
                    HoverCase{"seen", false, true, L"F[Ost|The Wardens|a town||1/2|100|3/25|12/26]"},
                    HoverCase{"seen_without_article", false, false,
                              L"F[Westmark|The Wardens|a village||1/2|100|3/25|12/26]"}),
    [](const testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.name); });

TEST_F(RMCityTooltipsTest, ShouldDropTheFortifiedValuesWhenTheFogFalls)
{
    RMCity& city = Ost();
    // The first call fills the record with the twelve arguments of the fortified text. The second
    // has to clear them, or the old values would still be counted beside the three of the basic
    // text.
    city.BuildTooltip(nullptr, 0);
    city.fogHidden = 1;
    const RMTooltipRecord& record = city.BuildTooltip(nullptr, 0);
    // Title, description and the empty command hints only.
    EXPECT_EQ(3u, record.text.GetArgumentCount());
}

struct RolloverCase
{
    const char* name;
    uint32_t icon;
    float hitpoints;
    // Read by the garrison and unrest icons; the garrison counts as walled at 1 and as unwalled at
    // 0.99.
    float walls;
    int32_t captor;
    bool dontrebel;
    const wchar_t* text;
};

class RMCityRolloverTest : public RMCityTooltipsTest, public testing::WithParamInterface<RolloverCase>
{
};

// For the unrest icon the first matching reason wins: captor -1 gives the native text even when
// dontrebel is set, then dontrebel gives the ally text even without walls, then missing walls give
// the open text, and otherwise the held text follows. The defence icon looks at the hit points: 0
// is undefended, 0.5 defended.
TEST_P(RMCityRolloverTest, ShouldChooseTheTextOfTheStatusIcon)
{
    const RolloverCase& c = GetParam();
    RMCity& city = Ost();
    city.hitpoints = c.hitpoints;
    city.SetWalls(c.walls);
    city.captorFaction = c.captor;
    city.SetDontRebel(c.dontrebel);
    // An article left by the hover tooltip stays.
    g_cmdObjectTooltip.value = 7;

    // The call returns the shared record g_cmdObjectTooltip, so the 7 written above is seen again
    // through this reference.
    const RMTooltipRecord& record = city.BuildRolloverTooltip(c.icon);

    std::wstring expected = c.text;
    // The figure depends on captor and walls, so it is read after both are set. 6 is the length of
    // the word INCOME; texts without it stay as they are.
    if (const size_t at = expected.find(L"INCOME"); at != std::wstring::npos)
        expected.replace(at, 6, std::to_wstring(city.GetIncome()));
    EXPECT_EQ(expected, record.text.Expand());
    EXPECT_EQ(7u, record.value);
}

// The raiders' hostility is 1.0 (low); the garrison 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCityRolloverTest,
    testing::Values(
        RolloverCase{"defended", 0, 0.5f, 1.0f, 1, false, L"B[defence|defended]"},
        RolloverCase{"undefended", 0, 0.0f, 1.0f, 1, false, L"B[defence|undefended]"},
        RolloverCase{"garrison_walled", 1, 1.0f, 1.0f, 1, false, L"B[garrison|walled]"},
        RolloverCase{"garrison_walls_rising", 1, 1.0f, 0.99f, 1, false, L"B[garrison|unwalled]"},
        RolloverCase{"unrest_held", 2, 1.0f, 1.0f, 1, false, L"B[unrest|held The Raiders Low INCOME 3]"},
        RolloverCase{"unrest_native_before_ally", 2, 1.0f, 1.0f, -1, true, L"B[unrest|native The Raiders Low INCOME 3]"},
        RolloverCase{"unrest_ally_before_walls", 2, 1.0f, 0.0f, 1, true, L"B[unrest|ally The Raiders Low INCOME 3]"},
        RolloverCase{"unrest_unwalled", 2, 1.0f, 0.0f, 1, false, L"B[unrest|open The Raiders Low INCOME 3]"},
        RolloverCase{"population", 3, 1.0f, 1.0f, 1, false, L"B[population|people]"},
        RolloverCase{"income", 4, 1.0f, 1.0f, 1, false, L"B[income|gold]"},
        RolloverCase{"supplies", 6, 1.0f, 1.0f, 1, false, L"B[supplies|stores]"},
        RolloverCase{"stockpile", 7, 1.0f, 1.0f, 1, false, L"B[stockpile|level]"},
        RolloverCase{"consumption", 8, 1.0f, 1.0f, 1, false, L"S[consumption|eaten|]"},
        RolloverCase{"trade", 9, 1.0f, 1.0f, 1, false, L"S[trade|routes|]"}),
    [](const testing::TestParamInfo<RolloverCase>& info) { return std::string(info.param.name); });

TEST_F(RMCityTooltipsTest, ShouldEmptyTheTooltipForAnIconWithoutText)
{
    RMCity& city = Ost();
    // The cast turns -1 into the largest uint32_t, which tests an index far out of range beside 5
    // and 10.
    for (const uint32_t icon : {5u, 10u, static_cast<uint32_t>(-1)})
    {
        // Fills the shared record first, so that the empty text is the work of the second call.
        // Here the article goes back to 0 too, while an icon with a text leaves it as it was.
        city.BuildRolloverTooltip(2);
        g_cmdObjectTooltip.value = 7;
        const RMTooltipRecord& record = city.BuildRolloverTooltip(icon);
        EXPECT_TRUE(record.text.IsEmpty()) << icon;
        EXPECT_EQ(0u, record.text.GetArgumentCount()) << icon;
        EXPECT_EQ(0u, record.value) << icon;
    }
}

TEST_F(RMCityTooltipsTest, ShouldShowTheUnrestOfTheIncomeFigureTheCityMustGarrison)
{
    RMCity& city = Ost();
    ASSERT_GT(city.GetIncome(), 0u) << "a held, walled city has a garrison requirement";
    const std::wstring text = city.BuildRolloverTooltip(2).text.Expand();
    // The 3 is the garrison. The space in front of the figure keeps a 5 from matching the end of a
    // 25.
    EXPECT_NE(std::wstring::npos, text.find(L" " + std::to_wstring(city.GetIncome()) + L" 3]")) << text;
}

// The markup of one detail line, ending in a newline. It must match the city's output to the
// letter, as the tests compare whole texts.
std::wstring Line(const std::wstring& inner)
{
    return L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">" + inner + L"</size></p></dd>\n";
}

// Wraps one or more lines as a list. With no line to show the city gives an empty text and not an
// empty list, so such a case expects an empty string instead.
std::wstring Details(const std::wstring& lines)
{
    return L"<p align=\"left\"><dl>" + lines + L"</dl></p>";
}

struct ConsumptionCase
{
    const char* name;
    float daily;
    float shared;
    std::wstring details;
};

class RMCityConsumptionTest : public RMCityTooltipsTest, public testing::WithParamInterface<ConsumptionCase>
{
};

TEST_P(RMCityConsumptionTest, ShouldTellTheWeeklyFoodOfTheGarrisonAndOfTheUnitsNearby)
{
    const ConsumptionCase& c = GetParam();
    RMCity& city = Ost();
    city.dailyConsumption = c.daily;
    city.sharedSupplyTotal = c.shared;
    EXPECT_EQ(L"S[consumption|eaten|" + c.details + L"]", city.BuildRolloverTooltip(8).text.Expand());
}

// A week is five days: 0.5 a day is 2.5 and reads 3, 2.4 reads 12. A line appears only for more
// than 0.1 a day, so 0.1 shows nothing though its week would round to 1. The garrison's line
// stands before that of the nearby units.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCityConsumptionTest,
    testing::Values(
        ConsumptionCase{"nearby_only", 0.09f, 0.2f,
                        Details(Line(L"<color value=\"#ff4\">-1</color>/wk to feed nearby units"))},
        ConsumptionCase{"garrison_only", 0.5f, 0.0f,
                        Details(Line(L"<color value=\"#ff4\">-3</color>/wk to feed the garrison"))},
        ConsumptionCase{"both", 1.0f, 2.4f,
                        Details(Line(L"<color value=\"#ff4\">-5</color>/wk to feed the garrison") +
                                Line(L"<color value=\"#ff4\">-12</color>/wk to feed nearby units"))},
        ConsumptionCase{"at_the_threshold", 0.1f, 0.1f, L""}),
    [](const testing::TestParamInfo<ConsumptionCase>& info) { return std::string(info.param.name); });

struct RouteCase
{
    const char* name;
    RMCity::RouteView route;
    const wchar_t* otherEnd;
    std::wstring line;
};

class RMCityRouteLineTest : public testing::TestWithParam<RouteCase>
{
};

TEST_P(RMCityRouteLineTest, ShouldTellWhatTheRouteCarriesOrWhatStopsIt)
{
    const RouteCase& c = GetParam();
    EXPECT_EQ(c.line, RMCity::RouteLine(c.route, c.otherEnd));
}

// Leaves active, stormBound and interrupted at the defaults of RouteView, which must describe a
// route that runs, since the flow cases expect a flow line.
RMCity::RouteView Flow(float inflow, float outflow, bool requests = false)
{
    RMCity::RouteView view;
    view.inflow = inflow;
    view.outflow = outflow;
    view.requestsFood = requests;
    return view;
}

// The inflow of 1 would read +5/wk on a running route, so these cases also show that a stop hides
// the flow.
RMCity::RouteView Stopped(bool active, bool storm, bool interrupted)
{
    RMCity::RouteView view = Flow(1.0f, 0.0f);
    view.active = active;
    view.stormBound = storm;
    view.interrupted = interrupted;
    return view;
}

// Order of the reasons: construction before storms, storms before blockade, then inflow, outflow
// and last the request. 0.3 a day is 1.5 a week and reads +2. An inflow of 0.1 is too small for a
// line of its own, yet it still keeps the request for food from being shown. The name of the other
// end is escaped, since it goes into markup.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCityRouteLineTest,
    testing::Values(
        RouteCase{"building", Stopped(false, true, true), L"Fellhold", Line(L"The route to Fellhold is under construction")},
        RouteCase{"storms_before_blockade", Stopped(true, true, true), L"Fellhold",
                  Line(L"The route to Fellhold is blocked by winter storms")},
        RouteCase{"blockade", Stopped(true, false, true), L"Fellhold", Line(L"The route to Fellhold is blockaded")},
        RouteCase{"inflow", Flow(0.3f, 0.0f), L"Fellhold", Line(L"<color value=\"#4f4\">+2</color>/wk from Fellhold")},
        RouteCase{"inflow_before_outflow", Flow(0.2f, 0.9f), L"Fellhold",
                  Line(L"<color value=\"#4f4\">+1</color>/wk from Fellhold")},
        RouteCase{"outflow", Flow(0.0f, 0.5f), L"Fellhold", Line(L"<color value=\"#ff4\">-3</color>/wk to Fellhold")},
        RouteCase{"request_without_food", Flow(0.0f, 0.0f, true), L"Fellhold",
                  Line(L"Fellhold has low food stockpiles")},
        RouteCase{"request_at_the_threshold", Flow(0.1f, 0.0f, true), L"Fellhold", L""},
        RouteCase{"idle", Flow(0.0f, 0.0f), L"Fellhold", L""},
        RouteCase{"name_with_markup", Stopped(true, false, true), L"<&>\"",
                  Line(L"The route to &lt;&amp;&gt;&quot; is blockaded")},
        RouteCase{"plain_name_with_space", Flow(0.0f, 0.0f, true), L"Port Anvel",
                  Line(L"Port Anvel has low food stockpiles")}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// Reads the line back as markup. Unescaped, the word new in its angle brackets would be taken for
// an element and not for part of the name.
TEST(RMCityMarkupTest, ShouldGiveBackTheNameWhenTheEscapedLineIsRead)
{
    const std::wstring name = L"Ost <new> & \"old\"";
    const std::wstring line = RMCity::RouteLine(Flow(0.0f, 0.0f, true), name);
    // Kept in a variable because the tree is given a view, which does not own the bytes.
    const std::string bytes = VX5ToNarrow(line);
    const VX5XMLTree page(std::string_view(bytes), true);
    std::ostringstream text;
    page.WriteText(text, "");
    // WriteText escapes the text again, so the name is looked for in its escaped form.
    EXPECT_NE(std::string::npos, text.str().find("Ost &lt;new&gt; &amp;")) << text.str();
}

// The daily amount times five, halves rounded up: 0.09 makes 0.45 and gives 0, 0.1 makes 0.5 and
// gives 1, 0.3 makes 1.5 and gives 2. A negative amount gives 0, as the result is unsigned.
TEST(RMCityWeeklyTest, ShouldRoundTheWeekOfADailyAmountToTheNearest)
{
    const struct
    {
        float daily;
        uint32_t weekly;
    } cases[] = {{0.0f, 0}, {0.09f, 0}, {0.1f, 1}, {0.2f, 1}, {0.3f, 2}, {1.0f, 5}, {2.4f, 12}, {-1.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.weekly, RMCity::WeeklyAmount(c.daily)) << c.daily;
}

TEST_F(RMCityTooltipsTest, ShouldSeeTheFlowOfARouteFromTheFarEnd)
{
    // A route that the city does not start: a positive rate comes in, a negative one goes out, and
    // a positive request asks for food.
    auto owned = std::make_unique<RMTradeRoute>(App());
    // Taken before the move: the pointer is empty afterwards, while the route itself stays at its
    // address and belongs to the game.
    RMTradeRoute& route = *owned;
    Game().AdoptTradeRoute(std::move(owned));
    RMCity& city = Ost();
    route.state = RMTradeRoute::StateActive;
    route.transferrate = 0.4f;
    route.requestedsupply = 1.0f;
    RMCity::RouteView view = city.ViewRoute(route);
    EXPECT_TRUE(view.active);
    EXPECT_FLOAT_EQ(0.4f, view.inflow);
    EXPECT_EQ(0.0f, view.outflow);
    EXPECT_TRUE(view.requestsFood);

    // Turning the signs moves the 0.4 to the outflow, which is given without its sign, and drops
    // the request.
    route.transferrate = -0.4f;
    route.requestedsupply = -1.0f;
    // A route still being built is not active, but its flow is seen all the same; it is RouteLine
    // that puts the state first.
    route.state = RMTradeRoute::StateBuilding;
    view = city.ViewRoute(route);
    EXPECT_FALSE(view.active);
    EXPECT_EQ(0.0f, view.inflow);
    EXPECT_FLOAT_EQ(0.4f, view.outflow);
    EXPECT_FALSE(view.requestsFood);
}

struct ProgressCase
{
    const char* name;
    const char* command;
    float walls;
    float hitpoints;
    const wchar_t* title;
    // Share of the bar that is filled, from 0 to 1; the build text shows it cut to whole percent,
    // the siege text shows defence points instead.
    float bar;
};

class RMCityProgressTest : public RMCityTooltipsTest, public testing::WithParamInterface<ProgressCase>
{
};

// A wall at 0.257 gives 25 and a bar of 0.257 when built; tearing it down counts the other way, 1
// - 0.257 = 0.743, and reads 74. For a siege 13.5 of (0 + 10) x 2 = 20 is 0.675. Without walls
// that maximum is 0, and the bar must stay at 0 rather than divide by it.
TEST_P(RMCityProgressTest, ShouldShowTheWallWorkAndTheSiegeInTheObjectTag)
{
    const ProgressCase& c = GetParam();
    RMCity& city = Ost();
    city.garrison = 0;
    city.SetWalls(c.walls);
    city.hitpoints = c.hitpoints;
    std::unique_ptr<RMEntityCommand> command = Command(c.command);
    // Both numbers are shown cut to whole ones, 3 and 1. They are set whatever the command is, and
    // the build text shows them as well as the siege text.
    command->SetVariable(RMEntityCommandType::VariableSiegeBesiegers,
                         RMEntityCommandType::RMCommandVariableData::FromFloats(3.0f));
    command->SetVariable(RMEntityCommandType::VariableSiegeEngineering,
                         RMEntityCommandType::RMCommandVariableData::FromFloats(1.5f));
    // release() gives up the pointer, since the city takes the command over.
    city.SetPendingCommand(command.release());
    RMObjectTag tag(Game().FindCmdObjectById(city.GetID()), nullptr);
    tag.SetMaskSlot(4);

    city.BuildProgressTooltip(tag);

    EXPECT_EQ(std::wstring(c.title), tag.GetTitle().Expand());
    EXPECT_NEAR(c.bar, tag.GetProgress(), 1e-5f);
}

// Defences at most (0 + 10) x 2 x walls.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCityProgressTest,
    testing::Values(ProgressCase{"construct", "construct", 0.257f, 1.0f, L"build[Working|3|1|25]", 0.257f},
                    ProgressCase{"destruct", "destruct", 0.257f, 1.0f, L"build[Working|3|1|74]", 0.743f},
                    ProgressCase{"destruct_from_nothing", "destruct", 0.0f, 1.0f, L"build[Working|3|1|100]", 1.0f},
                    ProgressCase{"siege", "siege", 1.0f, 13.5f, L"siege[Working|3|1|13/20]", 0.675f},
                    ProgressCase{"siege_without_walls", "siege", 0.0f, 0.0f, L"siege[Working|3|1|0/0]", 0.0f},
                    ProgressCase{"other_work", "camp", 0.5f, 1.0f, L"basic[Working]", 0.0f}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(RMCityTooltipsTest, ShouldLeaveTheTagAloneWithoutWorkInProgress)
{
    RMCity& city = Ost();
    RMObjectTag tag(Game().FindCmdObjectById(city.GetID()), nullptr);
    // A value the call would have to overwrite, so that an untouched tag can be told from one set
    // to 0.
    tag.SetProgress(0.5f);
    city.BuildProgressTooltip(tag);
    EXPECT_TRUE(tag.GetTitle().IsEmpty());
    EXPECT_EQ(0.5f, tag.GetProgress());
}
// The sample game: the commands of the city's grid and the texts of its tooltips.
class RMCitySampleTextsTest : public RMCommandFixture
{
};

// Checks the names against the sample game, not against the short texts of the fixture above.
TEST_F(RMCitySampleTextsTest, ShouldDefineTheCommandsOfTheCityGridWithTheirTexts)
{
    const struct
    {
        const char* type;
        RMEntityCommandType::RMCommand command;
    } cases[] = {{"loadfood", RMEntityCommandType::CommandPickupCargo},
                 {"unloadfood", RMEntityCommandType::CommandDropCargo},
                 {"buildmenu", RMEntityCommandType::CommandBuildMenu},
                 {"buildmenuback", RMEntityCommandType::CommandBuildMenuBack}};
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    for (const auto& c : cases)
    {
        RMEntityCommandType& type = Type(c.type);
        EXPECT_EQ(c.command, type.GetCommand()) << c.type;
        // The type holds its article as an index. The index is turned back into a name so that the
        // suffixes of the three texts can be added.
        const std::string article = strings.GetName(type.GetArticle());
        for (const char* field : {"::NAME", "::TOOLTIP", "::STATUS"})
        {
            VX5UTF8String text;
            EXPECT_TRUE(strings.TryFindString(article + field, text)) << c.type << field;
        }
    }
}

// The tooltip tests above bring their own templates, so a text or macro missing from the sample
// game would pass them. An empty list names no macro; for the unrest icon the four macros are
// listed at the held text, not at its three variants.
TEST_F(RMCitySampleTextsTest, ShouldHoldEveryTextOfTheCityTooltipsWithTheMacrosTheCitySets)
{
    RMExpectGameTexts({
        {"Formatting::BasicTooltip", {"%TITLE%", "%TOOLTIP%", "%TIPCOMMAND%"}},
        {"Formatting::FortifiedTooltip",
         {"%TITLE%", "%FACTION%", "%TOOLTIP%", "%BUFFS%", "%ROUTES%", "%MAXROUTES%", "%FOOD%", "%GARRISON%",
          "%MAXGARRISON%", "%DEFENSE%", "%MAXDEFENSE%", "%TIPCOMMAND%"}},
        {"Formatting::StockpileTooltip", {"%TITLE%", "%TOOLTIP%", "%DETAILS%", "%TIPCOMMAND%"}},
        {"Formatting::tagbuildprogress", {"%COMMAND%", "%RATE%", "%BONUS%", "%PROGRESS%"}},
        {"Formatting::tagsiegeprogress", {"%COMMAND%", "%RATE%", "%BONUS%", "%PROGRESS1%", "%PROGRESS2%"}},
        {"CategoryCities", {}},
        {"Stat_City_Defense::TITLE", {}},
        {"Stat_City_Defense::Defended", {}},
        {"Stat_City_Defense::Undefended", {}},
        {"Stat_Garrison::TITLE", {}},
        {"Stat_Garrison::TOOLTIP", {}},
        {"Stat_GarrisonUnwalled::TOOLTIP", {}},
        {"Stat_Unrest::TITLE", {}},
        {"Stat_Unrest::TOOLTIP", {"%FACTION%", "%HOSTILITY%", "%REBELLION%", "%GARRISON%"}},
        {"Stat_Unrest_Native::TOOLTIP", {}},
        {"Stat_Unrest_Ally::TOOLTIP", {}},
        {"Stat_Unrest_Walls::TOOLTIP", {}},
        {"Stat_Population::NAME", {}},
        {"Stat_Population::TOOLTIP", {}},
        {"Stat_City_Income::TITLE", {}},
        {"Stat_City_Income::TOOLTIP", {}},
        {"Stat_Supplies::TITLE", {}},
        {"Stat_Supplies::CitySupplies", {}},
        {"Stat_Stockpile::TITLE", {}},
        {"Stat_Stockpile::TOOLTIP", {}},
        {"Stat_City_Consumption::TITLE", {}},
        {"Stat_City_Consumption::TOOLTIP", {}},
        {"Stat_City_Trade::TITLE", {}},
        {"Stat_City_Trade::TOOLTIP", {}},
        {"Korthen::NAME", {}},
        {"Korthen::TOOLTIP", {}},
        {"Command_Construct::STATUS", {}}});
}

} // namespace
