// Tests of the development command "editcity": a city's wall level, population and defence set by id or
// name, its read errors with the usage line, its look-up errors, and its write-back.
#include "RMScriptFactionCommandsFixture.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptCommandCityEdit.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGameRules.h"
#include "support/ThrownMessage.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace
{
/*
 The faction fixture's game with its two cities named: "north" (id 12, the Raiders') and
 "Fellhold" (id 40, the Wardens'). Each starts walled (1.0) with 900 people, a garrison of 0 and
 20.0 defence, which is also its most: (0 + 10) x "constwall1defenseval" 2.0 x walls 1.0.
*/
class RMScriptCityEditTest : public RMScriptFactionCommandsTest
{
protected:
    RMScriptCityEditTest() : m_savedRules(g_ruleConstants)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constwall1defenseval"))] = 2.0f;
        for (RMCity* city : {&North(), &Fellhold()})
        {
            city->SetWalls(1.0f);
            city->SetPopulation(900);
            city->SetGarrison(0);
            city->SetHitPoints(20.0f);
        }
        North().SetName(L"north");
        Fellhold().SetName(L"Fellhold");
    }
    ~RMScriptCityEditTest() override { g_ruleConstants = m_savedRules; }

    RMCity& North() const { return static_cast<RMCity&>(ObjectById(12)); }
    RMCity& Fellhold() const { return static_cast<RMCity&>(ObjectById(40)); }

    decltype(g_ruleConstants) m_savedRules;
};

// What a line leaves in the city it names.
struct EditCase
{
    const wchar_t* line;
    uint32_t city;
    float walls;
    int32_t population;
    float defence;
};

class RMScriptCityEditEffectTest : public RMScriptCityEditTest, public testing::WithParamInterface<EditCase>
{
};

TEST_P(RMScriptCityEditEffectTest, ShouldSetTheValueOfTheCommandAndLeaveTheRest)
{
    const EditCase& c = GetParam();
    ASSERT_EQ(Run(c.line), VX5ScriptCommand::Done);
    const RMCity& city = static_cast<RMCity&>(ObjectById(c.city));
    EXPECT_EQ(city.GetWalls(), c.walls);
    EXPECT_EQ(city.GetPopulation(), c.population);
    EXPECT_EQ(city.GetHitPoints(), c.defence);
    const RMCity& other = c.city == 12 ? Fellhold() : North();
    EXPECT_EQ(other.GetWalls(), 1.0f);
    EXPECT_EQ(other.GetPopulation(), 900);
    EXPECT_EQ(other.GetHitPoints(), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptCityEditEffectTest,
    testing::Values(
        // Walls are held to 0 .. 3, by id or by name, whatever the update-now flag.
        EditCase{L"editcity 12 walls 5 1", 12, 3.0f, 900, 20.0f}, EditCase{L"editcity 12 walls 2", 12, 2.0f, 900, 20.0f},
        EditCase{L"editcity 12 walls 0.5 0", 12, 0.5f, 900, 20.0f},
        EditCase{L"editcity north walls -1 1", 12, 0.0f, 900, 20.0f},
        EditCase{L"editcity Fellhold walls 0", 40, 0.0f, 900, 20.0f},
        EditCase{L"editcity 040 walls 3", 40, 3.0f, 900, 20.0f},
        // The population is truncated toward zero and never below 0 or past the 32-bit range.
        EditCase{L"editcity 12 pop 1234.9 1", 12, 1.0f, 1234, 20.0f},
        EditCase{L"editcity 12 pop 0.99", 12, 1.0f, 0, 20.0f}, EditCase{L"editcity 12 pop -5", 12, 1.0f, 0, 20.0f},
        EditCase{L"editcity 12 pop 3e10", 12, 1.0f, std::numeric_limits<int32_t>::max(), 20.0f},
        EditCase{L"editcity Fellhold pop 40 0", 40, 1.0f, 40, 20.0f},
        // The defence goes up to the city's most, and down as far as asked.
        EditCase{L"editcity 12 defense 12.5", 12, 1.0f, 900, 12.5f},
        EditCase{L"editcity 12 defense 500", 12, 1.0f, 900, 20.0f},
        EditCase{L"editcity 40 defense -3", 40, 1.0f, 900, -3.0f}));

// The defence's most follows the walls: a city without walls has none to hold.
TEST_F(RMScriptCityEditTest, ShouldHoldTheDefenceToTheMostOfTheWallsAsTheyStand)
{
    ASSERT_EQ(Run(L"editcity 12 walls 0.5"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"editcity 12 defense 18"), VX5ScriptCommand::Done);
    EXPECT_EQ(North().GetHitPoints(), 10.0f);
    ASSERT_EQ(Run(L"editcity 12 walls 0"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"editcity 12 defense 18"), VX5ScriptCommand::Done);
    EXPECT_EQ(North().GetHitPoints(), 0.0f);
}

struct EditErrorCase
{
    const wchar_t* line;
    const wchar_t* message;
};

class RMScriptCityEditErrorTest : public RMScriptCityEditTest, public testing::WithParamInterface<EditErrorCase>
{
};

TEST_P(RMScriptCityEditErrorTest, ShouldFailWithItsTextAndChangeNoCity)
{
    EXPECT_EQ(ThrownMessage([this] { Run(GetParam().line); }), GetParam().message);
    for (const RMCity* city : {&North(), &Fellhold()})
    {
        EXPECT_EQ(city->GetWalls(), 1.0f);
        EXPECT_EQ(city->GetPopulation(), 900);
        EXPECT_EQ(city->GetHitPoints(), 20.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptCityEditErrorTest,
    testing::Values(
        // Read errors carry the usage line.
        EditErrorCase{L"editcity 12 walls",
                      L"Unexpected end of parameters.\nSyntax: editcity [Name|ID] [Walls|Pop|Defense] [Value] [UpdateNow]"},
        EditErrorCase{L"editcity 12",
                      L"Unexpected end of parameters.\nSyntax: editcity [Name|ID] [Walls|Pop|Defense] [Value] [UpdateNow]"},
        EditErrorCase{L"editcity 12 towers 2", L"Unrecognized city command: towers.\nSyntax: editcity [Name|ID] "
                                               L"[Walls|Pop|Defense] [Value] [UpdateNow]"},
        EditErrorCase{L"editcity 12 Walls 2", L"Unrecognized city command: Walls.\nSyntax: editcity [Name|ID] "
                                              L"[Walls|Pop|Defense] [Value] [UpdateNow]"},
        EditErrorCase{L"editcity 12 pop many",
                      L"Bad lexical cast.\nSyntax: editcity [Name|ID] [Walls|Pop|Defense] [Value] [UpdateNow]"},
        // Look-up errors do not.
        EditErrorCase{L"editcity 99 walls 2", L"City not found: 99."},
        EditErrorCase{L"editcity 41 walls 2", L"City not found: 41."},
        EditErrorCase{L"editcity city1 pop 5", L"City not found: city1."},
        EditErrorCase{L"editcity North pop 5", L"City not found: North."},
        EditErrorCase{L"editcity 12a walls 2", L"Bad lexical cast."}));

TEST_F(RMScriptCityEditTest, ShouldWriteBackWhatItReadAsADevelopmentTool)
{
    struct Case
    {
        const wchar_t* line;
        const wchar_t* written;
    };
    // The update-now flag is always written.
    for (const Case& c : {Case{L"editcity 12 walls 5", L"editcity 12 walls 5 true"},
                          Case{L"editcity 12 walls 5 1", L"editcity 12 walls 5 true"},
                          Case{L"editcity north pop 1234.5 0", L"editcity north pop 1234.5 false"},
                          Case{L"editcity Fellhold defense -3 false", L"editcity Fellhold defense -3 false"}})
    {
        EXPECT_EQ(RoundTrip(c.line), c.written) << VX5ToNarrow(c.line);
        EXPECT_FALSE(Parse(c.line)->IsAllowedInSavedGame()) << VX5ToNarrow(c.line);
    }
}

TEST(RMScriptCityEditWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    EXPECT_EQ(application.GetScriptManager().ParseCommand(L"editcity 12 walls 2")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::CannotAct);
}

TEST(RMScriptCityEditPopulationTest, ShouldTruncateTowardZeroWithinTheSigned32BitRange)
{
    struct Case
    {
        float value;
        int32_t population;
    };
    for (const Case& c : {Case{1234.9f, 1234}, Case{-0.5f, 0}, Case{-1e20f, 0}, Case{2147483520.0f, 2147483520},
                          Case{1e20f, std::numeric_limits<int32_t>::max()},
                          Case{std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(RMScriptCommandCityEdit::TruncatedPopulation(c.value), c.population) << c.value;
}
} // namespace
