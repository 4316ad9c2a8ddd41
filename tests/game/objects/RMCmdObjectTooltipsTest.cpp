// Tests of the stockpile and contents tooltip texts of commandable objects, and of the scan of a text up to a terminator.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/objects/RMCommandWorkSupport.h"
#include "game/objects/RMTextReader.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMTooltipRecord.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// ---- ScanUntil ----

struct ScanCase
{
    const char* name;
    std::u16string terminator;
    std::u16string input;
    // found is what the scan returns, out the text it appends without the terminator, and rest
    // what the reader still holds afterwards. When found is false the scan has run to the end of
    // the input, so out carries the whole input and rest is empty.
    bool found;
    std::u16string out;
    std::u16string rest;
};

class RMCmdObjectScanUntil : public testing::TestWithParam<ScanCase>
{
};

TEST_P(RMCmdObjectScanUntil, ShouldReadUpToAndIncludingTheTerminator)
{
    const ScanCase& c = GetParam();
    RMTextReader reader(c.input);
    // The output starts as ">" rather than empty, so a scan that cleared or replaced it would
    // fail. For the row AfterText the full expected value is ">x".
    std::u16string out = u">";
    EXPECT_EQ(c.found, RMCmdObject::ScanUntil(reader, c.terminator, out));
    EXPECT_EQ(u">" + c.out, out) << "appended to what was there";
    std::u16string rest;
    // Drains the reader to show where the scan stopped. A matched terminator has been consumed:
    // "a--b--" scanned for "--" leaves "b--", not "--b--".
    while (!reader.AtEnd())
        rest.push_back(reader.Read());
    EXPECT_EQ(c.rest, rest);
}

// The overlap rows pin down what happens when a partial match breaks. For "aab" in "aaab" the
// third a breaks the match, yet the last two a's must still count as its beginning. A scan that
// started again from the third a alone would meet b next and miss the terminator, which begins at
// index 1. A partial match at the end of the input is ordinary text and goes to the output.
INSTANTIATE_TEST_SUITE_P(Cases, RMCmdObjectScanUntil,
                         testing::Values(ScanCase{"EmptyTerminator", u"", u"abc", true, u"", u"abc"},
                                         ScanCase{"AtOnce", u"ab", u"abc", true, u"", u"c"},
                                         ScanCase{"AfterText", u"ab", u"xab", true, u"x", u""},
                                         ScanCase{"BreakingCharacterStartsAgain", u"ab", u"aab", true, u"a",
                                                  u""},
                                         ScanCase{"LongerOverlap", u"aab", u"aaab", true, u"a", u""},
                                         ScanCase{"SelfOverlap", u"abab", u"abaababx", true, u"aba", u"x"},
                                         ScanCase{"FirstOfTwo", u"--", u"a--b--", true, u"a", u"b--"},
                                         ScanCase{"Missing", u"ab", u"xyz", false, u"xyz", u""},
                                         ScanCase{"PartialAtTheEndIsKept", u"ab", u"xa", false, u"xa", u""},
                                         ScanCase{"EmptyInput", u"ab", u"", false, u"", u""}),
                         [](const testing::TestParamInfo<ScanCase>& info)
                         { return std::string(info.param.name); });

// The terminator "ab" is split here between a pushed-back a and the reader's own input "bc", so
// the match has to run across that seam and leave just the c.
TEST(RMCmdObjectScanUntilReader, ShouldReadPushedBackCharactersFirst)
{
    RMTextReader reader(u"bc");
    reader.PushBack(u'a');
    std::u16string out;
    EXPECT_TRUE(RMCmdObject::ScanUntil(reader, u"ab", out));
    EXPECT_EQ(u"", out);
    EXPECT_EQ(u'c', reader.Read());
    EXPECT_TRUE(reader.AtEnd());
}

// ---- BuildSupplyTooltip ----

/*
 H is a city of the player; each route runs between H and another holding named Ost, active, on
 land, uninterrupted, its rates set by hand. The day counter stands at day 200, outside the storm
 season. The stockpile template shows its arguments between brackets.
*/
class RMCmdObjectSupplyTooltip : public RMCommandWorkFixture
{
protected:
    RMCmdObjectSupplyTooltip()
    {
        // The rule constants are global. They are reset here before one is changed and again in
        // the destructor, which keeps the changed value out of other tests.
        RMResetGameRules();
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("consttraderouteblockdays"))] = 5.0f;
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent(
                "supplytips.str",
                "%%LANGUAGE=en\n"
                "%%NAME=Formatting::StockpileTooltip\n%%STRING=S[%TITLE%|%TOOLTIP%|%ROUTES%]\n"
                "%%NAME=Stat_Stockpile::TITLE\n%%STRING=stockpile\n"
                "%%NAME=Stat_Stockpile::TOOLTIP\n%%STRING=level\n"
                "%%NAME=Ost\n%%STRING=Ost\n",
                "en");
        Game().GetGameTime().SetDay(200.0f);
        m_home = &Holding();
    }
    ~RMCmdObjectSupplyTooltip() override
    {
        // The game is cleared while the holdings still exist, because a destructor's body runs
        // before the members, m_holdings among them, are destroyed.
        Game().ClearGame(true);
        RMResetGameRules();
    }

    TestHolding& Holding()
    {
        // The holding is stored before its ID is given, so the size already counts it: the home
        // gets 0x10002 and the next one 0x10003. Because the holdings sit behind unique_ptr,
        // m_home and the references handed out stay valid when the vector grows.
        m_holdings.push_back(
            std::make_unique<TestHolding>(App(), VX5Vector(0.0f, 0.0f), RMWorldObject::KindCity));
        TestHolding& holding = *m_holdings.back();
        holding.CheckIDConflict(0x10001 + static_cast<uint32_t>(m_holdings.size()));
        return holding;
    }
    // A route from H to Ost (or from Ost to H) with the requested and current rates.
    RMTradeRoute& Route(bool fromHome, float requested, float rate)
    {
        TestHolding& ost = Holding();
        ost.nameText.SetString(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Ost"),
                               VX5LanguageGameTable);
        TestHolding& from = fromHome ? *m_home : ost;
        TestHolding& to = fromHome ? ost : *m_home;
        RMTradeRoute& route = AdoptLandRoute(from, to);
        // Both rates are signed from the route's start to its end. Route(true, 0, 0.3) therefore
        // takes food away from the home, while Route(false, 0, 0.3) and Route(true, 0, -0.3) both
        // bring food to it.
        route.requestedsupply = requested;
        route.transferrate = rate;
        // The order of the calls is kept, since the tooltip lists the routes in the order of this
        // array.
        m_routes.push_back(&route);
        return route;
    }
    std::wstring Tooltip(float garrison, float nearby, float stolen)
    {
        return m_home
            ->BuildSupplyTooltip(garrison, nearby, stolen, m_routes.data(),
                                 static_cast<uint32_t>(m_routes.size()))
            .text.Expand();
    }
    static std::wstring Line(const std::wstring& words)
    {
        return L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">" + words + L"</size></p></dd>\n";
    }
    static std::wstring Section(const std::wstring& lines)
    {
        return L"<p align=\"left\"><dl>" + lines + L"</dl></p>";
    }
    // With empty routes nothing stands between the last bar and the closing bracket, which is how
    // a tooltip without any line must look.
    static std::wstring Text(const std::wstring& routes) { return L"S[stockpile|level|" + routes + L"]"; }

    TestHolding* m_home = nullptr;
    std::vector<std::unique_ptr<TestHolding>> m_holdings;
    std::vector<RMTradeRoute*> m_routes;
};

// The rates go in per day and come out per week. The expected figures fit five times the daily
// rate as a whole number: 0.11 gives 0.55, shown as 1, and 0.3 gives 1.5, shown as 2.
TEST_F(RMCmdObjectSupplyTooltip, ShouldTellTheWeeklyFoodEatenGivenAndStolenAboveATenthADay)
{
    struct Case
    {
        float garrison;
        float nearby;
        float stolen;
        std::wstring routes;
    };
    // A rate has to be above 0.1 to earn a line, so the first row, with 0.1 in all three places,
    // yields no list at all. The last row fixes the order garrison, nearby units, theft, and gives
    // theft a colour of its own.
    const Case cases[] = {
        {0.1f, 0.1f, 0.1f, L""},
        {0.0f, 0.0f, 0.0f, L""},
        {0.11f, 0.0f, 0.0f,
         Section(L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#ff4\">-1</color>/wk "
                 L"to feed the "
                 L"garrison</size></p></dd>\n")},
        {0.3f, 0.3f, 0.3f,
         Section(L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#ff4\">-2</color>/wk "
                 L"to feed the "
                 L"garrison</size></p></dd>\n"
                 L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#ff4\">-2</color>/wk "
                 L"to feed nearby "
                 L"units</size></p></dd>\n"
                 L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><color value=\"#f00\">-2</color>/wk "
                 L"stolen by "
                 L"nearby enemies</size></p></dd>\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.routes), Tooltip(c.garrison, c.nearby, c.stolen)) << c.garrison << " " << c.stolen;
}

struct RouteCase
{
    const char* name;
    bool fromHome;
    RMTradeRoute::RouteState state;
    bool water;
    float day;
    bool interrupted;
    // Signed like rate. On a route that starts at the home, -1 means the home asks for food; if
    // the rate is 0, the line then says that Ost is low. With +1 the request is Ost's, and the
    // home's tooltip stays silent.
    float requested;
    float rate;
    const wchar_t* words; // empty for no line
};

class RMCmdObjectSupplyRouteLine : public RMCmdObjectSupplyTooltip,
                                   public testing::WithParamInterface<RouteCase>
{
};

TEST_P(RMCmdObjectSupplyRouteLine, ShouldTellWhatTheRouteDoesAsTheHoldingSeesIt)
{
    const RouteCase& c = GetParam();
    Game().GetGameTime().SetDay(c.day);
    RMTradeRoute& route = Route(c.fromHome, c.requested, c.rate);
    route.state = c.state;
    route.waterroute = c.water;
    // The interruption is stamped with the current day, so no time has passed since and the route
    // is still within the block period that the fixture sets to 5 days.
    if (c.interrupted)
        route.lastinterupt = c.day;
    const std::wstring words = c.words;
    // A route without words must leave out the list markup too, so the expectation is an empty
    // string and not an empty section.
    EXPECT_EQ(Text(words.empty() ? std::wstring() : Section(Line(words))), Tooltip(0.0f, 0.0f, 0.0f));
}

constexpr auto Active = RMTradeRoute::StateActive;
// Several rows meet more than one condition to fix which one wins. Detaching is also a sea route
// in winter and interrupted, yet it reads as under construction; SeaInWinter is interrupted too,
// yet the storm is named. An interruption in turn hides the flow, as Blockaded has a rate of 5.
// LandInWinter shows that day 45 stops sea routes but not land ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCmdObjectSupplyRouteLine,
    testing::Values(RouteCase{"Building", true, RMTradeRoute::StateBuilding, false, 200.0f, false, 0.0f, 5.0f,
                              L"The route to Ost is under construction"},
                    RouteCase{"Detaching", false, RMTradeRoute::StateDetaching, true, 45.0f, true, 0.0f, 5.0f,
                              L"The route to Ost is under construction"},
                    RouteCase{"SeaInWinter", false, Active, true, 45.0f, true, 0.0f, 5.0f,
                              L"The route to Ost is blocked by winter storms"},
                    RouteCase{"SeaInSummer", false, Active, true, 200.0f, false, 0.0f, 5.0f,
                              L"<color value=\"#4f4\">+25</color>/wk from Ost"},
                    RouteCase{"LandInWinter", false, Active, false, 45.0f, false, 0.0f, 5.0f,
                              L"<color value=\"#4f4\">+25</color>/wk from Ost"},
                    RouteCase{"Blockaded", false, Active, false, 200.0f, true, 0.0f, 5.0f,
                              L"The route to Ost is blockaded"},
                    RouteCase{"InflowAtTheEnd", false, Active, false, 200.0f, false, 0.0f, 0.3f,
                              L"<color value=\"#4f4\">+2</color>/wk from Ost"},
                    RouteCase{"InflowAtTheStart", true, Active, false, 200.0f, false, 0.0f, -0.3f,
                              L"<color value=\"#4f4\">+2</color>/wk from Ost"},
                    RouteCase{"Outflow", true, Active, false, 200.0f, false, 0.0f, 0.3f,
                              L"<color value=\"#ff4\">-2</color>/wk to Ost"},
                    RouteCase{"ATenthIsNoFlow", true, Active, false, 200.0f, false, 0.0f, 0.1f, L""},
                    RouteCase{"IdleRequestedLandRoute", true, Active, false, 200.0f, false, -1.0f, 0.0f,
                              L"Ost has low food stockpiles"},
                    RouteCase{"IdleRequestAtTheOtherEnd", true, Active, false, 200.0f, false, 1.0f, 0.0f,
                              L""}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// The garrison's 0.2 a day becomes 1 a week and fills the first list. The two routes share a
// second list, in the order in which they were added.
TEST_F(RMCmdObjectSupplyTooltip, ShouldPutTheConsumptionBeforeTheRoutesEachInItsOwnList)
{
    Route(true, 0.0f, 0.3f);
    Route(false, 0.0f, 0.3f);
    EXPECT_EQ(Text(Section(Line(L"<color value=\"#ff4\">-1</color>/wk to feed the garrison")) +
                   Section(Line(L"<color value=\"#ff4\">-2</color>/wk to Ost") +
                           Line(L"<color value=\"#4f4\">+2</color>/wk from Ost"))),
              Tooltip(0.2f, 0.0f, 0.0f));
}

// The stranger is handed a route between the home and Ost. The tooltip has to find the holding at
// one end of the route to tell which end is the other one, so a holding at neither end raises an
// error.
TEST_F(RMCmdObjectSupplyTooltip, ShouldRefuseARouteThatDoesNotEndAtTheHolding)
{
    Route(true, 0.0f, 0.3f);
    TestHolding& stranger = Holding();
    EXPECT_EQ(L"Error finding trade route object. Given id doesn't match start or end object.",
              ThrownMessage(
                  [&] {
                      stranger.BuildSupplyTooltip(0.0f, 0.0f, 0.0f, m_routes.data(),
                                                  static_cast<uint32_t>(m_routes.size()));
                  }));
}

// ---- BuildCompositionTooltip ----

/*
 Ost is a city of Blue that the player sees. Each brigade it holds is a warband titled by its
 own name ("B1", "B2" ...); the buff type "moralebuff" has the article "BuffBlessed" (TITLE
 "Blessed") and the sprite "blessing".
*/
class RMCmdObjectComposition : public RMBrigadeLeavingFixture
{
protected:
    RMCmdObjectComposition()
    {
        std::string text =
            "%%LANGUAGE=en\n%%NAME=BuffBlessed\n%%STRING=x\n%%NAME=BuffBlessed::TITLE\n%%STRING=Blessed\n";
        // Names exist for B1 to B9, so a test can hold at most nine brigades with a name of their
        // own.
        for (int k = 1; k <= 9; ++k)
            text += "%%NAME=B" + std::to_string(k) + "\n%%STRING=B" + std::to_string(k) + "\n";
        VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("composition.str", text, "en");
        m_city = &City(Blue, VX5Vector(5.0f, 5.0f));
        // Both flags are needed for the player to see the city; a test that changes either one
        // gets an empty tooltip.
        m_city->fogHidden = 0;
        m_city->discovered = 1;
    }
    ~RMCmdObjectComposition() override
    {
        // The buffs are held as raw pointers and freed here. The map is then emptied, so the city
        // holds no pointers to freed buffs while the rest of the fixture is torn down.
        for (auto& [kind, buff] : m_city->buffs)
            delete buff;
        m_city->buffs.clear();
    }

    // A held brigade named Bn of the subclass.
    RMBrigade& Held(int32_t subclass = RMBrigadeType::SubclassNone)
    {
        // The reference is to the map's own slot, which operator[] creates as null. Filling it
        // below therefore stores the type, and later brigades of the same subclass share it
        // instead of defining the same type name twice.
        RMBrigadeType*& type = m_types[subclass];
        if (type == nullptr)
        {
            type = &DefineBrigadeType("held" + std::to_string(subclass), m_warrior);
            type->subclass = subclass;
        }
        RMBrigade& brigade = Brigade(*type, Blue, 0, false);
        // The counter rises before it is used, so the first brigade held is B1. The numbers follow
        // the order of the calls, whatever the subclass.
        brigade.name =
            VX5Language::FindTable(VX5LanguageGameTable).FindIndex("B" + std::to_string(++m_named));
        m_city->contents.push_back(RMCmdObject::Link(brigade.gameListLink));
        return brigade;
    }
    static std::wstring Line(const std::wstring& words)
    {
        return L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">" + words + L"</size></p></dd>\n";
    }
    static std::wstring List(const std::wstring& lines)
    {
        return L"<p align=\"left\"><dl>" + lines + L"</dl></p>";
    }
    static std::wstring General(const std::wstring& name, const std::wstring& skills)
    {
        return Line(L"<img src=\"pedia_GeneralPortrait\"/>&nbsp;" + name + L"&nbsp;" + skills);
    }

    RMCity* m_city = nullptr;
    std::map<int32_t, RMBrigadeType*> m_types;
    int m_named = 0;
};

// Each flag is switched off alone while the other one allows sight, then both allow it. The
// brigade is there throughout, so the empty text comes from the flags and not from an empty city.
TEST_F(RMCmdObjectComposition, ShouldTellNothingWhileThePlayerDoesNotSeeTheObject)
{
    Held();
    m_city->fogHidden = 1;
    EXPECT_EQ(L"", m_city->BuildCompositionTooltip());
    m_city->fogHidden = 0;
    m_city->discovered = 0;
    EXPECT_EQ(L"", m_city->BuildCompositionTooltip());
    m_city->discovered = 1;
    EXPECT_EQ(List(Line(L"B1")), m_city->BuildCompositionTooltip());
}

// The general takes one of the six lines and B2 to B6 the other five, which leaves B7 and B8 for
// "Plus 2 more". Skill levels are stored from zero and shown one higher, so four zeros read
// (1/1/1/1).
TEST_F(RMCmdObjectComposition, ShouldListSixLinesAndCountTheRest)
{
    RMBrigade& general = Held(RMBrigadeType::SubclassGeneral);
    general.skillLevels = {0, 0, 0, 0};
    std::wstring lines = General(L"B1", L"(1/1/1/1)");
    for (int k = 2; k <= 8; ++k)
    {
        Held();
        if (k <= 6)
            lines += Line(L"B" + std::to_wstring(k));
    }
    EXPECT_EQ(List(lines + Line(L"Plus 2 more ...")), m_city->BuildCompositionTooltip());
}

// The limit of six does not drop a general. B1 to B6 fill the lines, B7 is merely counted, and the
// general B8 is still written out, which makes seven lines and "Plus 1 more".
TEST_F(RMCmdObjectComposition, ShouldStillListAGeneralThatComesAfterSixBrigades)
{
    std::wstring lines;
    for (int k = 1; k <= 7; ++k)
    {
        Held();
        if (k <= 6)
            lines += Line(L"B" + std::to_wstring(k));
    }
    Held(RMBrigadeType::SubclassGeneral).skillLevels = {1, 4, 0, 2};
    lines += General(L"B8", L"(2/5/1/3)");
    EXPECT_EQ(List(lines + Line(L"Plus 1 more ...")), m_city->BuildCompositionTooltip());
}

// The order of the count lines is fixed and does not follow the contents, where a slave comes
// first. A worker held as a slave counts under Slaves and not under Workers, hence 1 and 1 from
// two workers. The dummy brigade and the empty link add neither a line nor a number.
TEST_F(RMCmdObjectComposition, ShouldCountSpecialBrigadesInTheirOrderAndLeaveDummiesOut)
{
    Held(RMBrigadeType::SubclassWorker).SetCaptiveState(RMBrigade::CaptiveSlave);
    Held(RMBrigadeType::SubclassCatapult);
    Held(RMBrigadeType::SubclassWorker);
    Held(RMBrigadeType::SubclassTrireme);
    Held(RMBrigadeType::SubclassCatapult);
    Held().dummy = true;
    m_city->contents.push_back(RMCmdObject::Link());
    EXPECT_EQ(
        List(Line(L"Triremes (1)") + Line(L"Catapults (2)") + Line(L"Workers (1)") + Line(L"Slaves (1)")),
        m_city->BuildCompositionTooltip());
}

TEST_F(RMCmdObjectComposition, ShouldOpenWithTheBuffsThatShowInATooltipThenASpacer)
{
    const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
        App(),
        "<class>buff</class><type>moralebuff</type><article>BuffBlessed</article><showtooltip>1</showtooltip>"
        "<spriteent type=\"stringlist\">guisprite, blessing</spriteent>");
    RMEntityBuffType type(App(), node.get());
    // This type differs in lacking showtooltip, though it has the same article and sprite. If it
    // were listed, the expected text would hold the Blessed line twice.
    const std::unique_ptr<VX5ConfigNode> hidden = VX5ConfigNode::FromXMLText(
        App(), "<class>buff</class><type>logisticsbuff</type><article>BuffBlessed</article>"
               "<spriteent type=\"stringlist\">guisprite, blessing</spriteent>");
    RMEntityBuffType quiet(App(), hidden.get());
    m_city->AddBuff(type.kind, 1.0f);
    m_city->AddBuff(quiet.kind, 1.0f);
    const std::wstring buff = Line(L"<img src=\"blessing\"/>&nbsp;Blessed");
    EXPECT_EQ(List(buff), m_city->BuildCompositionTooltip()) << "no spacer without brigades";
    Held();
    EXPECT_EQ(List(buff + L"<dd><p style=\"margin-bottom:0.1\"></p></dd>" + Line(L"B1")),
              m_city->BuildCompositionTooltip());
    // The two buff types are locals of this test and end before the fixture's destructor runs, so
    // their buffs are freed here first. Clearing the map keeps that destructor from deleting them
    // a second time.
    for (auto& [kind, made] : m_city->buffs)
        delete made;
    m_city->buffs.clear();
}
} // namespace
