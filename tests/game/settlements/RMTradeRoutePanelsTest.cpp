// Tests of what a trade route tells: its status sentence, its tooltip and rollover, the state line of its pillar panel and its state icon.
#include "game/settlements/RMTradeRoute.h"

#include "game/app/RMApp.h"
#include "game/objects/RMCommandHintStrings.h"
#include "game/settlements/RMTradeRouteFixture.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
/*
 The home is called "Home <&>" (a name with mark-up characters), the town "Town"; each template
 shows its arguments between brackets. Day 0 lies outside the stormy season; day 10 inside it.
 A block lasts 4.5 days.
*/
class RMTradeRoutePanelsTest : public RMTradeRouteFixture
{
protected:
    // The names are loaded before nameText is set, because FindIndex looks them up in the same
    // table. Most templates print little but their placeholders between brackets, so the tests
    // compare the arguments the route passes rather than the game's wording.
    RMTradeRoutePanelsTest()
    {
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        strings.LoadLanguageContent(
            "routepanels.str",
            "%%LANGUAGE=en\n"
            "%%NAME=HoldingHome\n%%STRING=Home <&>\n%%NAME=HoldingTown\n%%STRING=Town\n"
            "%%NAME=CategoryTrade_Routes::NAME\n%%STRING=Route\n"
            "%%NAME=CategoryTrade_Routes::TOOLTIP\n%%STRING=carries food\n"
            "%%NAME=Formatting::traderoutetooltip\n%%STRING=tip[%TITLE%|%FACTION%|%TOOLTIP%|%ROUTEDESC%|"
            "%GOLDCLR%|%GOLDDIR%%GOLDRATE%|%MAXFOOD%]%TIPCOMMAND%\n"
            "%%NAME=Formatting::TipCommandOnly\n%%STRING=%TIPCOMMAND%\n"
            "%%NAME=Formatting::traderoutestatusbuild\n%%STRING=build[%BLOCKED%]\n"
            "%%NAME=Formatting::traderoutestatusblocked\n%%STRING=blocked[%BLOCKED%]\n"
            "%%NAME=Formatting::traderoutestatusauto\n%%STRING=auto[%RATE%/%MAX%]\n"
            "%%NAME=Formatting::traderoutestatusmanual\n%%STRING=manual[%CURRATE%/%TARGETRATE%/%MAX%]\n",
            "en");
        RMAddCommandHintStrings();
        m_home.nameText.SetString(strings.FindIndex("HoldingHome"), VX5LanguageGameTable);
        m_town.nameText.SetString(strings.FindIndex("HoldingTown"), VX5LanguageGameTable);
        SetRule("consttraderouteblockdays", 4.5f);
        // The tooltip of an earning route shows this value as its income, +3.
        SetRule("consttraderouteincomeperday", 3.0f);
    }
    // The tooltip record and the status texts are globals that outlive the test, so they are
    // emptied here, as is the object id switch that one test turns on. A destructor runs even when
    // an assertion has ended the test early.
    ~RMTradeRoutePanelsTest() override
    {
        g_cmdObjectTooltip.Clear();
        for (VX5MacroString& text : g_statusTexts)
            text.Reset();
        App()->SetShowingObjectIds(false);
    }

    static std::string Status(RMTradeRoute& route) { return VX5ToNarrow(route.DescribeStatus()); }
    // Text 0 is the state line; it is a macro string, so its placeholders are filled only by
    // Expand.
    static std::string Line(RMTradeRoute& route) { return VX5ToNarrow(route.BuildStatusText(0).Expand()); }
    // The tooltip up to the command hint that closes it.
    static std::string Tooltip(RMTradeRoute& route)
    {
        // If there is no closing bracket, find returns npos and npos + 1 wraps to 0, so the result
        // is an empty string and the comparison fails clearly.
        const std::string text = VX5ToNarrow(route.BuildTooltip(nullptr, 0).text.Expand());
        return text.substr(0, text.find(']') + 1);
    }
};

TEST_F(RMTradeRoutePanelsTest, ShouldTellTheFlowByTheWeekFromTheHoldingItLeavesAndCountATenthADayAsIdle)
{
    // Rates are kept by the day and told by the week of five days, rounded to the nearest whole:
    // 0.5 gives 2.5 and reads 3, -0.7 gives 3.5 and reads 4. The sign is never printed; it swaps
    // the two holdings in the sentence.
    RMTradeRoute& route = ActiveRoute(20.0f);
    route.transferrate = 0.5f;
    EXPECT_EQ("Transporting 3/wk from Home &lt;&amp;&gt; to Town.", Status(route));
    route.transferrate = -0.7f;
    EXPECT_EQ("Transporting 4/wk from Town to Home &lt;&amp;&gt;.", Status(route));
    // A tenth in either direction still counts as idle, so the limit itself belongs to the idle
    // side.
    for (float rate : {0.1f, -0.1f, 0.0f})
    {
        route.transferrate = rate;
        EXPECT_EQ("The route from Home &lt;&amp;&gt; to Town is currently idle.", Status(route)) << rate;
    }
}

TEST_F(RMTradeRoutePanelsTest, ShouldTellTheConstructionInWholePerCentAndTheBlockade)
{
    RMTradeRoute& route = RouteOfLength(20.0f);
    route.build = 0.37f;
    EXPECT_EQ("The route from Home &lt;&amp;&gt; to Town is under construction (37%).", Status(route));
    // The route is still at 37 per cent, so this also shows that a blockade is told in place of
    // the construction.
    route.MarkInterrupted(VX5Vector());
    EXPECT_EQ("The route from Home &lt;&amp;&gt; to Town is blocked by enemy units.", Status(route));
}

TEST_F(RMTradeRoutePanelsTest, ShouldTellTheStormsOfAWaterRouteBeforeItsBlockadeOrItsConstruction)
{
    RMTradeRoute& water = RouteOfLength(20.0f, true);
    RMTradeRoute& land = ActiveRoute(20.0f);
    SetDay(10.0f);
    // The water route is now unfinished, blocked and in a storm at once; only the storm may be
    // told.
    water.MarkInterrupted(VX5Vector());
    const std::string storm = "The route from Home &lt;&amp;&gt; to Town is blocked during the winter stormy season.";
    EXPECT_EQ(storm, Status(water));
    // A land route knows no storms.
    EXPECT_EQ("The route from Home &lt;&amp;&gt; to Town is currently idle.", Status(land));
}

TEST_F(RMTradeRoutePanelsTest, ShouldFillTheTooltipWithTheIncomeOnlyWhileTheRouteEarns)
{
    RMTradeRoute& route = ActiveRoute(20.0f);
    route.transferrate = 0.5f;
    // The expected capacity repeats the weekly rounding, five days and half up, so the test does
    // not depend on the capacity rule's own value.
    const std::string capacity = std::to_string(static_cast<int>(std::floor(route.GetCapacity() * 5.0f + 0.5f)));
    // With object ids showing, the faction place of the tooltip holds the route's id, which is why
    // the id is expected there.
    App()->SetShowingObjectIds(true);
    const std::string id = std::to_string(route.GetID());
    EXPECT_EQ("tip[Route|" + id + "|carries food|Transporting 3/wk from Home &lt;&amp;&gt; to Town.|#4f4|+3|" +
                  capacity + "]",
              Tooltip(route));
    EXPECT_EQ(RMTooltipRecord::RouteFlags, g_cmdObjectTooltip.flags);
    // The transfer rate stays at 0.5, yet the blocked route tells no flow, and its income falls
    // from +3 to 0 with the other colour.
    route.MarkInterrupted(VX5Vector());
    EXPECT_EQ("tip[Route|" + id + "|carries food|The route from Home &lt;&amp;&gt; to Town is blocked by enemy units.|#f44|0|" +
                  capacity + "]",
              Tooltip(route));
}

TEST_F(RMTradeRoutePanelsTest, ShouldShowNoTooltipForADeletedRoute)
{
    RMTradeRoute& route = ActiveRoute(20.0f);
    // The state is set directly, so nothing but the state itself can make the tooltip empty.
    route.state = RMTradeRoute::StateDelete;
    const RMTooltipRecord& record = route.BuildTooltip(nullptr, 0);
    EXPECT_TRUE(record.text.IsEmpty());
    EXPECT_EQ(0u, record.flags);
}

TEST_F(RMTradeRoutePanelsTest, ShouldLeaveTheRolloverToTheCommandHintWithTheRouteFlags)
{
    RMTradeRoute& route = ActiveRoute(20.0f);
    // The text is a template made of the command hint alone. It expands to nothing here but is not
    // an empty macro string, and both are checked because they differ.
    const RMTooltipRecord& record = route.BuildRolloverTooltip(3);
    EXPECT_EQ(L"", record.text.Expand());
    EXPECT_FALSE(record.text.IsEmpty());
    EXPECT_EQ(RMTooltipRecord::RouteFlags, record.flags);
}

TEST_F(RMTradeRoutePanelsTest, ShouldCountConstructionInStepsOfFivePerCentInThePillarLine)
{
    RMTradeRoute& route = RouteOfLength(20.0f);
    // 37 per cent reads 35 in the pillar line, while the status sentence tells the same progress
    // as 37.
    route.build = 0.37f;
    EXPECT_EQ("build[35]", Line(route));
    EXPECT_EQ(RMTradeRoute::IconConstruction, route.GetStateIconCell());
    EXPECT_TRUE(route.BuildStatusText(1).IsEmpty());
}

TEST_F(RMTradeRoutePanelsTest, ShouldTellTheBlockStillToRunAndAStormAsAWholeBlock)
{
    RMTradeRoute& route = ActiveRoute(20.0f, true);
    // The block lasts 4.5 days and its first half day does not count towards recovery: after 1.5
    // days, 1.0 of 4.0 is over, which leaves 75 per cent.
    route.MarkInterrupted(VX5Vector());
    PassDays(1.5f);
    // A quarter of the 4.0 days after the first half day have passed.
    EXPECT_EQ("blocked[75]", Line(route));
    EXPECT_EQ(RMTradeRoute::IconBlocked, route.GetStateIconCell());
    // In the stormy season the line reads 100 instead of the share left of a block, and the storm
    // icon takes the place of the blocked one.
    SetDay(30.0f);
    EXPECT_EQ("blocked[100]", Line(route));
    EXPECT_EQ(RMTradeRoute::IconStorm, route.GetStateIconCell());
}

TEST_F(RMTradeRoutePanelsTest, ShouldTellTheRatesOfAnAutomaticAndOfAManualRouteByTheWeek)
{
    RMTradeRoute& route = ActiveRoute(20.0f);
    const std::string most = std::to_string(static_cast<int>(std::floor(route.GetCapacity() * 5.0f + 0.5f)));
    // The line gives the size of the flow only, 3.5 a week rounded to 4; the backward icon carries
    // the direction.
    route.transferrate = -0.7f;
    EXPECT_EQ("auto[4/" + most + "]", Line(route));
    EXPECT_EQ(RMTradeRoute::IconLandBack, route.GetStateIconCell());
    // A manual route adds the requested rate between the current one and the capacity: 0.5 a day
    // reads 3 and 1.0 a day reads 5.
    route.autosupply = false;
    route.requestedsupply = 1.0f;
    route.transferrate = 0.5f;
    EXPECT_EQ("manual[3/5/" + most + "]", Line(route));
    EXPECT_EQ(RMTradeRoute::IconLandForward, route.GetStateIconCell());
}
} // namespace
