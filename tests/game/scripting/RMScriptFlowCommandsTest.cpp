// Tests of the game flow and world-state commands: binding and write-back, the clock, the phase, the season, the fog and the object flags.
#include "RMScriptCommandTestSupport.h"

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scripting/RMScriptCommandAddPressurePlate.h"
#include "game/scripting/RMScriptCommandFog.h"
#include "game/scripting/RMScriptCommandSetObjectFlags.h"
#include "game/scripting/RMScriptCommandWait.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "game/world/RMPressurePlateManager.h"
#include "game/world/RMWorldPatch.h"

#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Core/VX5LogConsole.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5ExceptionUnexpectedEndOfParams.h"
#include "vx5/types/VX5LexicalCast.h"

#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

namespace
{
// ---- Write-back: each line is read, written back, and the written text reads back to itself.

struct RoundTripCase
{
    // The script line as a user would type it; it may leave out defaults, mix the case of words or
    // put options in another order.
    const wchar_t* line;
    // The one normal form that the writer must give, with defaults spelled out: a bare "pause"
    // comes back as "pause false user".
    const wchar_t* written;
};

// The parameter comes in through WithParamInterface and not TestWithParam, because the command
// fixture already brings its own testing::Test base and a second one would make the class
// ambiguous.
class RMScriptRoundTripTest : public RMScriptCommandFixture, public testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(RMScriptRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    // The second pass starts from the written text, so it proves that the normal form is stable: a
    // default or an escape that was written in a way the reader takes differently would show up
    // here.
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(RoundTrip(written), written);
}

// The pairs pin the rules of the writer. Surplus tokens are dropped, flag and mode words go to
// lower case, options move in front of the plate's name in a fixed order, and a blank is escaped
// with a backslash instead of quoted. For a plate with a unit tag, radius 2 is written while
// radius 6 is left out, so 6 must stay the value that such a plate has without the option.
INSTANTIATE_TEST_SUITE_P(
    Lines, RMScriptRoundTripTest,
    testing::Values(RoundTripCase{L"pause", L"pause false user"}, RoundTripCase{L"pause ON all", L"pause true all"},
                    RoundTripCase{L"pause 1 sys", L"pause true sys"}, RoundTripCase{L"timerate 3", L"timerate 3"},
                    RoundTripCase{L"timerate 3 extra tokens", L"timerate 3"}, RoundTripCase{L"wait 10", L"wait 10"},
                    RoundTripCase{L"wait 0.5", L"wait 0.5"}, RoundTripCase{L"setday 0", L"setday 0"},
                    RoundTripCase{L"changeseason 2.5", L"changeseason 2.5"},
                    RoundTripCase{L"setgamephase prelude", L"setgamephase prelude"},
                    RoundTripCase{L"loadglobals", L"loadglobals"}, RoundTripCase{L"fog off", L"fog off -1 -1"},
                    RoundTripCase{L"fog clear 1 2", L"fog clear 1 2"},
                    RoundTripCase{L"setobjectflags Fort SET NotHungry scripted",
                                  L"setobjectflags Fort set nothungry scripted"},
                    RoundTripCase{L"setobjectflags 7 toggle", L"setobjectflags 7 toggle"},
                    RoundTripCase{L"setobjectflags \"a b\" on stayhappy", L"setobjectflags a\\ b on stayhappy"},
                    RoundTripCase{L"hidegui ON", L"hidegui true"}, RoundTripCase{L"hidegui 0", L"hidegui false"},
                    RoundTripCase{L"addpressureplate well -radius 2.5 -origin 3 4",
                                  L"addpressureplate -origin 3 4 -radius 2.5 well"},
                    RoundTripCase{L"addpressureplate -city Alesia siege", L"addpressureplate -city Alesia siege"},
                    RoundTripCase{L"addpressureplate -radius 2 -unittag caesar escort",
                                  L"addpressureplate -unittag caesar -radius 2 escort"},
                    RoundTripCase{L"addpressureplate escort -unittag caesar -radius 6",
                                  L"addpressureplate -unittag caesar escort"},
                    RoundTripCase{L"fadefog 1 2", L"fadefog 1 2"}, RoundTripCase{L"fadefog 0.25 0", L"fadefog 0.25 0"},
                    RoundTripCase{L"setboundary -pt 1 2 -message Edge -pt 3 4 -pt 5 6",
                                  L"setboundary -pt 1 2 -pt 3 4 -pt 5 6 -message Edge"},
                    RoundTripCase{L"setboundary -message Edge", L"setboundary -message Edge"},
                    RoundTripCase{L"clearboundary", L"clearboundary"},
                    RoundTripCase{L"message Title", L"message Title \"\""},
                    RoundTripCase{L"message Title Text -dontcenter", L"message Title Text -dontcenter"},
                    RoundTripCase{L"addnewstag Tip 3 -userhide -page News1 -lifespan 2",
                                  L"addnewstag -page News1 -lifespan 2 -userhide Tip 3 \"\" \"\""},
                    RoundTripCase{L"addnewstag Tip 3 click double", L"addnewstag Tip 3 click double"},
                    RoundTripCase{L"errorcaption \"<b>no</b>\"", L"errorcaption <b>no</b>"},
                    RoundTripCase{L"newscaption", L"newscaption \"\" 3"}, RoundTripCase{L"newscaption News", L"newscaption News 3"},
                    RoundTripCase{L"newscaption News 4.5", L"newscaption News 4.5"},
                    RoundTripCase{L"tutorialcaption", L"tutorialcaption \"\" false"},
                    RoundTripCase{L"tutorialcaption Lesson true", L"tutorialcaption Lesson true"}));

// ---- Read errors: the message of each refused line.

struct ReadErrorCase
{
    // A line that must be refused while it is read; nothing here is executed.
    const wchar_t* line;
    // The whole text of the exception, compared character by character, so a change to a usage
    // text in a command has to be made here too.
    const char* message;
};

class RMScriptReadErrorTest : public RMScriptCommandFixture, public testing::WithParamInterface<ReadErrorCase>
{
};

TEST_P(RMScriptReadErrorTest, ShouldRefuseTheLineWithItsMessage)
{
    // The catch takes std::exception because the refusals come as different types, such as failed
    // casts and usage errors, and only their text matters here. A line that is accepted reaches
    // FAIL, which records the failure and returns.
    try
    {
        Parse(GetParam().line);
        FAIL() << "read";
    }
    catch (const std::exception& error)
    {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// The cases cover three layers: the command's own checks of count and range, the conversion of a
// token to a number or bool, and the splitting of the line, which fails on an unknown escape, a
// trailing backslash or an open quote. "fog Clear" is refused since the fog modes are matched with
// their case, unlike the modes of setobjectflags, where "SET" is read.
INSTANTIATE_TEST_SUITE_P(
    Lines, RMScriptReadErrorTest,
    testing::Values(
        ReadErrorCase{L"setday", "Usage: SetDay <day number>"},
        ReadErrorCase{L"setday soon", "Usage: SetDay <day number>"},
        ReadErrorCase{L"setday -1", "Day must be greater than 0."},
        ReadErrorCase{L"changeseason", "Usage: changeseason <season number>"},
        ReadErrorCase{L"changeseason x", "Usage: changeseason <season number>"},
        ReadErrorCase{L"changeseason 4", "Season must be between 0 and 3"},
        ReadErrorCase{L"changeseason -0.5", "Season must be between 0 and 3"},
        ReadErrorCase{L"timerate fast", "Bad lexical cast."}, ReadErrorCase{L"wait 2days", "Bad lexical cast."},
        ReadErrorCase{L"fog Clear", "Unrecognized fog command. Syntax: Fog [clear|foggy|discover|undiscover|off|on] "
                                    "[PatchX PatchY]"},
        ReadErrorCase{L"fog clear x", "Bad lexical cast."},
        ReadErrorCase{L"hidegui maybe", "Bad lexical cast."},
        ReadErrorCase{L"addpressureplate well -radius wide", "Bad lexical cast."},
        ReadErrorCase{L"setobjectflags", "Missing Object tag/id\nSyntax: SetObjectFlags <id|tag> "
                                         "<mode=[on|off|toggle|set]> <flag=[nothungry|notscared|stayhappy]>"},
        ReadErrorCase{L"setobjectflags Fort", "Missing flag mode\nSyntax: SetObjectFlags <id|tag> "
                                              "<mode=[on|off|toggle|set]> <flag=[nothungry|notscared|stayhappy]>"},
        ReadErrorCase{L"setobjectflags Fort flip", "Unrecognized command: flip\nSyntax: SetObjectFlags <id|tag> "
                                                   "<mode=[on|off|toggle|set]> <flag=[nothungry|notscared|stayhappy]>"},
        ReadErrorCase{L"setobjectflags Fort on brave", "Unknown Object flag: brave\nSyntax: SetObjectFlags <id|tag> "
                                                       "<mode=[on|off|toggle|set]> <flag=[nothungry|notscared|stayhappy]>"},
        ReadErrorCase{L"setobjectflags \\q on", "Invalid escape sequence \\q found."},
        ReadErrorCase{L"wait 1 \\", "Command ends with unfinished escape sequence."},
        ReadErrorCase{L"wait \"1", "Unclosed quote while parsing parameter '1'."},
        ReadErrorCase{L"fadefog", "Syntax: fadefog <fog blend (0..1)> <fade time>"},
        ReadErrorCase{L"fadefog 1", "Syntax: fadefog <fog blend (0..1)> <fade time>"},
        ReadErrorCase{L"fadefog dark 2", "Bad lexical cast."},
        ReadErrorCase{L"setboundary -pt 1 2 -pt 3 4 -pt 5 6", "Unexpected end of parameters."},
        ReadErrorCase{L"addnewstag Tip", "Usage: addnewstag <tooltip> <portraitslot> [<clickscript>] "
                                         "[<dblclickscript>] [-pageindex <pageindexstringname>] [-title "
                                         "<titlestringname>] [-headline <headlinestringname>] [-command "
                                         "<commandstringname>] [-lifespan <days>] [-clickclose] [-userhide]"},
        ReadErrorCase{L"addnewstag Tip many", "Usage: addnewstag <tooltip> <portraitslot> [<clickscript>] "
                                              "[<dblclickscript>] [-pageindex <pageindexstringname>] [-title "
                                              "<titlestringname>] [-headline <headlinestringname>] [-command "
                                              "<commandstringname>] [-lifespan <days>] [-clickclose] [-userhide]"},
        ReadErrorCase{L"newscaption News soon", "Bad lexical cast."}));

// ---- Results without a game: CannotAct, and the next line runs in the same frame.

// An application that has not made its game yet.
class RMScriptNoGameTest : public testing::TestWithParam<const wchar_t*>
{
protected:
    // The null argument is enough to build the application and its script manager, so lines can be
    // parsed although there is no game to act on.
    RMScriptNoGameTest() : m_application(std::make_unique<RMApp>(nullptr)) {}

    VX5ScriptManager& Manager() const { return m_application->GetScriptManager(); }

    std::unique_ptr<RMApp> m_application;
};

TEST_P(RMScriptNoGameTest, ShouldAnswerCannotActWithoutAGame)
{
    // Parsing must succeed without a game, since the lookup of the game belongs to Execute; a
    // command that reached for it while reading would fail here before the check of the result.
    std::unique_ptr<VX5ScriptCommand> command = Manager().ParseCommand(GetParam());
    VX5Script script(&Manager());
    EXPECT_EQ(command->Execute(16.0f, 16.0f, script), VX5ScriptCommand::CannotAct);
}

// Two commands are left out on purpose of this list because they answer differently without a
// game: "message" throws, and "hidegui" does its work and returns Done. Both have their own tests
// below.
INSTANTIATE_TEST_SUITE_P(Lines, RMScriptNoGameTest,
                         testing::Values(L"pause true all", L"timerate 0", L"wait 1", L"setday 4", L"changeseason 1",
                                         L"setgamephase game", L"loadglobals", L"fog off", L"setobjectflags 3 on",
                                         L"addpressureplate -radius 2 -origin 1 1 well", L"fadefog 1 0",
                                         L"setboundary -pt 0 0 -pt 1 0 -pt 0 1 -message Edge", L"clearboundary",
                                         L"addnewstag Tip 1", L"errorcaption Oops", L"newscaption News",
                                         L"tutorialcaption Lesson"));

// TEST_F on this parameterised fixture runs once and without a parameter, so GetParam must not be
// called in this test or in the plain ones after it.
TEST_F(RMScriptNoGameTest, ShouldRaiseTheGameNotInitialisedTextForAMessageWithoutAGame)
{
    std::unique_ptr<VX5ScriptCommand> command = Manager().ParseCommand(L"message Title");
    VX5Script script(&Manager());
    EXPECT_THROW(command->Execute(16.0f, 16.0f, script), VX5ScriptException);
}

TEST_F(RMScriptNoGameTest, ShouldGoOnWithTheNextLineInTheSameFrameAfterCannotAct)
{
    // Without a game both "timerate" and "wait" answer CannotAct. If that answer held the script
    // as Blocked does, the script would still be in the list after the single Think; an empty list
    // means that the run got past the echo in one frame.
    Manager().RunScriptText(L"timerate 0\nwait 5\necho next", L"flow");
    Manager().Think(16.0f, 16.0f);
    EXPECT_TRUE(Manager().GetScripts().empty());
}

TEST_F(RMScriptNoGameTest, ShouldHideTheGUIWithoutAGameAndSayItInTheLog)
{
    ScopedLanguageTables tables;
    // The table keeps the texts' addresses: literals outlive it.
    for (const auto& [name, text] : {std::pair<const char*, const char*>{"Strings::ScriptScreenshotOn", "hidden"},
                                     std::pair<const char*, const char*>{"Strings::ScriptScreenshotOff", "shown"}})
    {
        std::string key = name;
        // The text is passed as a begin and an end pointer, the end being one past the last
        // character and before the terminator: for "hidden" it is text + 6.
        VX5Language::FindTable(VX5LanguageGameTable).AddString(key, text, text + std::char_traits<char>::length(text), true);
    }
    VX5Script script(&Manager());
    // The script owns its log.
    auto* log = new std::wostringstream;
    // From here the script deletes the stream, so the test must not, and the raw pointer may be
    // read only while the script lives, as the last check does.
    script.SetLog(log);
    // Both commands run on the same script, so their lines gather in one log and the final check
    // also proves their order.
    EXPECT_EQ(Manager().ParseCommand(L"hidegui on")->Execute(16.0f, 16.0f, script), VX5ScriptCommand::Done);
    EXPECT_TRUE(m_application->IsGUIHidden());
    EXPECT_EQ(Manager().ParseCommand(L"hidegui off")->Execute(16.0f, 16.0f, script), VX5ScriptCommand::Done);
    EXPECT_FALSE(m_application->IsGUIHidden());
    EXPECT_EQ(log->str(), L"hidden\nshown\n");
}

// ---- The clock.

TEST_F(RMScriptCommandFixture, ShouldSetTheUserPauseAloneByDefaultAndBothForAll)
{
    RMGameTime& time = Game().GetGameTime();
    // "all" sets two separate pauses, the user's and the system's, and the following steps lift
    // them one at a time to show that neither touches the other.
    EXPECT_EQ(Run(L"pause true all"), VX5ScriptCommand::Done);
    EXPECT_TRUE(time.IsPaused());
    EXPECT_TRUE(time.IsSystemPaused());
    // The bare word means "pause false user": it lifts the user pause and must leave the system
    // pause that the line before has set.
    EXPECT_EQ(Run(L"pause"), VX5ScriptCommand::Done);
    EXPECT_FALSE(time.IsPaused());
    EXPECT_TRUE(time.IsSystemPaused());
    Run(L"pause false sys");
    EXPECT_FALSE(time.IsSystemPaused());
    Run(L"pause true sys");
    EXPECT_FALSE(time.IsPaused());
    EXPECT_TRUE(time.IsSystemPaused());
    // An unknown scope word is refused when the line is read, so the clock is never touched by it.
    EXPECT_THROW(Parse(L"pause true both"), VX5Exception);
}

TEST_F(RMScriptCommandFixture, ShouldSetTheTimeRateOnlyWithinTheTable)
{
    RMGameTime& time = Game().GetGameTime();
    // Three rates make 0, 1 and 2 the valid indices, which puts the 3 used below just past the
    // end.
    time.SetSpeedTable({0.0f, 1.0f, 2.0f});
    EXPECT_EQ(Run(L"timerate 2"), VX5ScriptCommand::Done);
    EXPECT_EQ(time.GetSpeedIndex(), 2u);
    // An index beyond the table still answers Done, so the script goes on, but the speed stays at
    // index 2 instead of being clamped or reset.
    EXPECT_EQ(Run(L"timerate 3"), VX5ScriptCommand::Done);
    EXPECT_EQ(time.GetSpeedIndex(), 2u);
}

TEST_F(RMScriptCommandFixture, ShouldWaitGameDaysOnTheGameClock)
{
    RMGameTime& time = Game().GetGameTime();
    // Frame times are in milliseconds while the command counts in days, so one frame of this
    // length takes exactly one day off the wait at the normal rate.
    const float day = time.GetMsecInDay();
    std::unique_ptr<VX5ScriptCommand> command = Parse(L"wait 2");
    EXPECT_EQ(Frame(*command, day), VX5ScriptCommand::Blocked);
    // The command writes the days that are left and not the days first asked for: after one day of
    // "wait 2" the text is "wait 1", so a script read back from it does not start the wait anew.
    EXPECT_EQ(Written(*command), L"wait 1");
    // The second day brings the rest to zero, and the command must report Done in that same frame,
    // not in the next one.
    EXPECT_EQ(Frame(*command, day), VX5ScriptCommand::Done);
}

TEST_F(RMScriptCommandFixture, ShouldEndAWaitOfNoDaysAtOnce)
{
    std::unique_ptr<VX5ScriptCommand> command = Parse(L"wait 0");
    // The frame has no length either, so the end of the wait has to be judged by the days left and
    // not by time having passed.
    EXPECT_EQ(Frame(*command, 0.0f), VX5ScriptCommand::Done);
}

TEST_F(RMScriptCommandFixture, ShouldKeepTheWaitSavedAfterThreeOfTenDaysAsSeven)
{
    const float day = Game().GetGameTime().GetMsecInDay();
    std::unique_ptr<VX5ScriptCommand> command = Parse(L"wait 10");
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Frame(*command, day), VX5ScriptCommand::Blocked);
    // Three frames of one day leave 10 - 3 = 7. The comparison allows a small rounding error
    // because the rest is reached by repeated float steps. The static_cast holds only because the
    // line above was parsed as a "wait".
    EXPECT_FLOAT_EQ(static_cast<RMScriptCommandWait&>(*command).GetRemainingDays(), 7.0f);
}

struct HeldWaitCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool userPause;
    bool systemPause;
    // The only entry of the speed table in this case; zero stops the game time without either
    // pause being set.
    float rate;
};

class RMScriptHeldWaitTest : public RMScriptCommandFixture, public testing::WithParamInterface<HeldWaitCase>
{
};

TEST_P(RMScriptHeldWaitTest, ShouldHoldTheWait)
{
    RMGameTime& time = Game().GetGameTime();
    // A table of one entry makes index 0 select the rate under test, so the table has to be set
    // before the index.
    time.SetSpeedTable({GetParam().rate});
    time.SetSpeedIndex(0);
    time.SetPaused(GetParam().userPause);
    time.SetSystemPaused(GetParam().systemPause);
    std::unique_ptr<VX5ScriptCommand> command = Parse(L"wait 1");
    // Ten whole days are offered to a wait of one day, so a hold that let even one frame through
    // would end it.
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(Frame(*command, time.GetMsecInDay()), VX5ScriptCommand::Blocked);
    // Compared exactly, unlike the running wait above, because a held wait must not have been
    // reduced at all, not even by a rounding error.
    EXPECT_EQ(static_cast<RMScriptCommandWait&>(*command).GetRemainingDays(), 1.0f);
}

// Each case uses one kind of hold with the other two neutral, so a failure names the hold that is
// broken.
INSTANTIATE_TEST_SUITE_P(Holds, RMScriptHeldWaitTest,
                         testing::Values(HeldWaitCase{"UserPause", true, false, 1.0f},
                                         HeldWaitCase{"SystemPause", false, true, 1.0f},
                                         HeldWaitCase{"RateZero", false, false, 0.0f}),
                         [](const testing::TestParamInfo<HeldWaitCase>& info) { return info.param.name; });

TEST_F(RMScriptCommandFixture, ShouldSetTheDayAndAcceptDayZero)
{
    EXPECT_EQ(Run(L"setday 12.5"), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().GetGameTime().GetDay(), 12.5f);
    EXPECT_EQ(Run(L"setday 0"), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().GetGameTime().GetDay(), 0.0f);
}

TEST_F(RMScriptCommandFixture, ShouldSetTheTerrainSeason)
{
    // Seasons are fractional, and the part after the point must reach the terrain engine
    // unrounded. 3.5 is accepted while 4 is refused when the line is read.
    EXPECT_EQ(Run(L"changeseason 3.5"), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().GetTerrainEngine()->GetSeasonTime(), 3.5f);
}

TEST_F(RMScriptCommandFixture, ShouldOnlyRaiseTheGamePhase)
{
    EXPECT_EQ(Run(L"setgamephase firstleader"), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().GetGamePhase(), RMGame::GamePhase::FirstLeader);
    // Intro comes before FirstLeader, so the line changes nothing, yet it answers Done: a script
    // that sets an earlier phase goes on and does not fail.
    EXPECT_EQ(Run(L"setgamephase intro"), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().GetGamePhase(), RMGame::GamePhase::FirstLeader);
    EXPECT_EQ(Run(L"setgamephase game"), VX5ScriptCommand::Done);
    EXPECT_EQ(Game().GetGamePhase(), RMGame::GamePhase::Game);
    // An unknown phase name fails in Parse, before there is a command to run.
    EXPECT_THROW(Parse(L"setgamephase epilogue"), VX5Exception);
}

// ---- The fog.

struct FogCellCase
{
    const char* mode;
    uint8_t before;
    uint8_t after;
};

class RMScriptFogCellTest : public testing::TestWithParam<FogCellCase>
{
};

TEST_P(RMScriptFogCellTest, ShouldChangeOnlyItsBits)
{
    // Stays -1 if the word is not in the list below, so a misspelt case would not be taken for
    // "clear", which is index 0.
    int32_t mode = -1;
    // The position in this list is the number passed to ApplyToCell, so the order must match the
    // numbering of the modes in the fog command.
    const char* const words[] = {"clear", "foggy", "discover", "undiscover", "off", "on"};
    for (int32_t index = 0; index < 6; ++index)
        if (std::string(words[index]) == GetParam().mode)
            mode = index;
    EXPECT_EQ(RMScriptCommandFog::ApplyToCell(mode, GetParam().before), GetParam().after);
}

// Two bits of the cell are in play. "clear" drops 0x20 and "foggy" sets it; "discover" drops 0x10
// and "undiscover" sets it; "off" drops both, 0xFF & 0xCF = 0xCF; "on" leaves the cell as it is.
// The other bits, such as the 0x01 in the cases, must come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Modes, RMScriptFogCellTest,
    testing::Values(FogCellCase{"clear", 0x31, 0x11}, FogCellCase{"clear", 0x01, 0x01}, FogCellCase{"foggy", 0x11, 0x31},
                    FogCellCase{"discover", 0x31, 0x21}, FogCellCase{"undiscover", 0x21, 0x31},
                    FogCellCase{"off", 0xFF, 0xCF}, FogCellCase{"on", 0x30, 0x30}, FogCellCase{"on", 0x00, 0x00}));

class RMScriptFogTest : public RMScriptCommandFixture
{
protected:
    // The switch is a global that outlives the game of one test, so it is set before and after
    // each test; otherwise a test that ends after "fog off" would change the start of the next.
    RMScriptFogTest() { g_fogOfWar = true; }
    ~RMScriptFogTest() override { g_fogOfWar = true; }

    // Gives the cells of each patch the same value, so that a later difference can come only from
    // the command.
    void FillFog(uint8_t value)
    {
        for (auto& [key, patch] : Game().GetWorldPatches())
            patch->GetFog().fill(value);
    }
    // One cell, at index 17, stands for its patch. The result of FindGridCell is used unchecked,
    // so the position must lie inside the grid.
    uint8_t CellOf(uint32_t column, uint32_t row) const { return Game().FindGridCell(column, row)->GetFog()[17]; }
};

TEST_F(RMScriptFogTest, ShouldChangeOnePatchAtItsPosition)
{
    FillFog(0x30);
    EXPECT_EQ(Run(L"fog clear 2 1"), VX5ScriptCommand::Done);
    EXPECT_EQ(CellOf(2, 1), 0x10);
    // The position is column first, then row. The patch at (1, 2) is checked because it is the one
    // that would change if the two were swapped.
    EXPECT_EQ(CellOf(1, 2), 0x30);
    EXPECT_EQ(CellOf(0, 0), 0x30);
    // Only the modes "off" and "on" move the global switch; "clear" works on the cells alone.
    EXPECT_TRUE(g_fogOfWar);
}

TEST_F(RMScriptFogTest, ShouldChangeEveryPatchWithoutAPositionAndSwitchTheFogOfWar)
{
    FillFog(0x30);
    EXPECT_EQ(Run(L"fog off"), VX5ScriptCommand::Done);
    for (uint32_t row = 0; row < GridSize; ++row)
        for (uint32_t column = 0; column < GridSize; ++column)
            EXPECT_EQ(CellOf(column, row), 0x00);
    EXPECT_FALSE(g_fogOfWar);
    // The cells are filled again because "fog off" left them at 0x00, where a wrong "on" that
    // cleared them could not be seen. "on" flips the switch and must leave the 0x30 alone.
    FillFog(0x30);
    EXPECT_EQ(Run(L"fog on"), VX5ScriptCommand::Done);
    EXPECT_EQ(CellOf(1, 1), 0x30);
    EXPECT_TRUE(g_fogOfWar);
}

TEST_F(RMScriptFogTest, ShouldRefuseAPositionWithoutAPatchBeforeChangingAnything)
{
    FillFog(0x30);
    try
    {
        // A fog line without a position is written with -1 -1, but here only the row is -1, so it
        // counts as a position and the lookup fails. The mode is "off" so that a switch flipped
        // too early would show in the check below.
        Run(L"fog off 7 -1");
        FAIL() << "ran";
    }
    catch (const VX5ScriptException& error)
    {
        EXPECT_STREQ(error.what(), "Patch not found at given coordinates (7, -1). Syntax: Fog "
                                   "[clear|foggy|discover|undiscover|off|on] [PatchX PatchY]");
    }
    EXPECT_EQ(CellOf(0, 0), 0x30);
    EXPECT_TRUE(g_fogOfWar);
}

// ---- Object flags.

class RMScriptObjectFlagsTest : public RMScriptCommandFixture
{
protected:
    RMScriptObjectFlagsTest() : m_pile(std::make_unique<RMEntityCargoPile>(App()))
    {
        // 0x21 is 33 in decimal, the form in which the script lines and lookups below name this
        // pile.
        m_pile->CheckIDConflict(0x21);
        m_pile->SetScriptTag(L"Fort");
        // The game's list holds a bare pointer and does not own the pile; the fixture does.
        Game().GetCargoPiles().push_back(m_pile.get());
    }
    // The pile leaves the game's list before it goes, since the game walks the list as it clears.
    ~RMScriptObjectFlagsTest() override
    {
        Game().GetCargoPiles().clear();
        m_pile.reset();
    }

    std::unique_ptr<RMEntityCargoPile> m_pile;
};

struct FlagsCase
{
    const wchar_t* line;
    uint32_t before;
    uint32_t after;
};

class RMScriptObjectFlagsModeTest : public RMScriptObjectFlagsTest, public testing::WithParamInterface<FlagsCase>
{
};

TEST_P(RMScriptObjectFlagsModeTest, ShouldApplyTheModeToTheFlagsWord)
{
    // The start value is set for each case, so bits that the line does not name can be seen to
    // survive or, for "set", to go.
    m_pile->SetFlags(GetParam().before);
    EXPECT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    EXPECT_EQ(m_pile->GetFlags(), GetParam().after);
}

// The values follow from nothungry 0x20, notscared 0x40, stayhappy 0x80, citydontrebel 0x08 and
// scripted 0x800. "off" in the third case removes 0x88 from 0x8F and leaves 0x07; "toggle" on 0xA0
// clears both its bits. "set" replaces the whole word, so without a flag it gives 0. The last case
// finds the pile by id instead of tag.
INSTANTIATE_TEST_SUITE_P(
    Modes, RMScriptObjectFlagsModeTest,
    testing::Values(FlagsCase{L"setobjectflags Fort on scripted", 0x1, 0x801},
                    FlagsCase{L"setobjectflags Fort ON NOTHUNGRY notscared", 0x0, 0x60},
                    FlagsCase{L"setobjectflags Fort off stayhappy citydontrebel", 0x8F, 0x07},
                    FlagsCase{L"setobjectflags Fort toggle nothungry stayhappy", 0xA0, 0x00},
                    FlagsCase{L"setobjectflags Fort toggle nothungry", 0x00, 0x20},
                    FlagsCase{L"setobjectflags Fort set", 0xFFFF, 0x0},
                    FlagsCase{L"setobjectflags Fort Set scripted", 0x20, 0x800},
                    FlagsCase{L"setobjectflags 33 on notscared", 0x0, 0x40}));

TEST_F(RMScriptObjectFlagsTest, ShouldRefuseAnObjectThatIsNotThere)
{
    try
    {
        Run(L"setobjectflags Keep on scripted");
        FAIL() << "ran";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), "Object not found: Keep");
    }
    // A text that does not start with a letter is taken as an id, and "9x" is not a whole number.
    // The same holds for "_Fort": the underscore is no letter, so it ends as a failed cast and not
    // as a tag that is not found.
    EXPECT_THROW(Run(L"setobjectflags 9x on scripted"), VX5BadLexicalCast);
    EXPECT_THROW(Run(L"setobjectflags _Fort on scripted"), VX5BadLexicalCast);
}

// ---- Shared look-ups.

TEST_F(RMScriptObjectFlagsTest, ShouldTellTagsFromIdsByEachRule)
{
    EXPECT_EQ(RMScriptFindObjectByDigitRule(Game(), L"33"), m_pile.get());
    EXPECT_EQ(RMScriptFindObjectByDigitRule(Game(), L"Fort"), m_pile.get());
    EXPECT_EQ(RMScriptFindObjectByLetterRule(Game(), L"Fort"), m_pile.get());
    EXPECT_EQ(RMScriptFindObjectByLetterRule(Game(), L"33"), m_pile.get());
    // A well-formed id that no object has gives null, while a malformed one throws, so callers
    // have to deal with both outcomes.
    EXPECT_EQ(RMScriptFindObjectByDigitRule(Game(), L"34"), nullptr);
    EXPECT_THROW(RMScriptFindObjectByDigitRule(Game(), L"3 3"), VX5BadLexicalCast);
    // The empty text has no first letter, so it goes the way of an id and fails in the cast.
    EXPECT_THROW(RMScriptFindObjectByLetterRule(Game(), L""), VX5BadLexicalCast);
    EXPECT_EQ(&RMScriptResolveObjectReference(Game(), L"Fort"), m_pile.get());
    try
    {
        // This lookup returns a reference and so has no null to give; a miss has to be an
        // exception.
        RMScriptResolveObjectReference(Game(), L"selected");
        FAIL() << "found";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), "Object ID not found (selected)");
    }
}

// ---- Pressure plates.

TEST_F(RMScriptCommandFixture, ShouldTellThePlatesKindByTheUnitTagOptionWherePlacedOnTheLine)
{
    // The unit tag stands after the name here, so the kind of plate can be settled only once the
    // whole line is read, and the radius read earlier must still end up in the plate.
    auto command = Parse(L"addpressureplate -radius 3 well -unittag caesar");
    auto& added = static_cast<RMScriptCommandAddPressurePlate&>(*command);
    auto* plate = dynamic_cast<RMPressurePlateDynamic*>(added.GetPlate());
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->GetUnitTag(), L"caesar");
    EXPECT_EQ(plate->GetName(), L"well");
    EXPECT_EQ(plate->GetRadius(), 3.0f);

    auto staticCommand = Parse(L"addpressureplate -origin 2 5 ford");
    RMPressurePlate* placed = static_cast<RMScriptCommandAddPressurePlate&>(*staticCommand).GetPlate();
    // Checked before the cast below, because a null plate would also give a null cast and pass for
    // a static one.
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(dynamic_cast<RMPressurePlateDynamic*>(placed), nullptr);
    EXPECT_EQ(placed->GetName(), L"ford");
    EXPECT_EQ(placed->GetOrigin(), VX5Vector(2.0f, 5.0f));
}

TEST_F(RMScriptCommandFixture, ShouldHandThePlateToTheGameWhenItRuns)
{
    auto command = Parse(L"addpressureplate -unittag nobody escort");
    auto& added = static_cast<RMScriptCommandAddPressurePlate&>(*command);
    // The address is taken before the command runs, since GetPlate returns null once the plate has
    // been handed over.
    RMPressurePlate* plate = added.GetPlate();
    EXPECT_EQ(command->Execute(16.0f, 16.0f, m_script), VX5ScriptCommand::Done);
    EXPECT_EQ(added.GetPlate(), nullptr);
    RMPressurePlateManager::Entry& entry = Game().GetPressurePlates().GetPlate(L"escort");
    EXPECT_TRUE(entry.bound);
    // The manager must hold the very same object, not a copy made on the way.
    EXPECT_EQ(entry.plate, plate);
}

TEST_F(RMScriptCommandFixture, ShouldRefuseToWriteAPlateOfNeitherKind)
{
    // The command is built by hand because the lines read above give a static or a dynamic plate;
    // the plain base class set here is neither, so the writer has no form for it.
    RMScriptCommandAddPressurePlate command;
    command.SetPlate(std::make_unique<RMPressurePlate>(L"placeholder"));
    EXPECT_THROW(Written(command), VX5ScriptException);
    try
    {
        // The first call proves that the type is thrown; this one only reads the text, and without
        // the first it would pass silently if nothing were thrown.
        Written(command);
    }
    catch (const VX5ScriptException& error)
    {
        EXPECT_STREQ(error.what(), "Unknown pressure plate type!");
    }
}

TEST(RMScriptLookups, ShouldReadIdsAsWholeDecimalTexts)
{
    EXPECT_EQ(RMScriptParseObjectId(L"42"), 42u);
    // The texts are empty, end in a letter, start with a blank and end with one; the last is all
    // digits and is refused for its size alone.
    for (const wchar_t* text : {L"", L"4x", L" 4", L"4 ", L"99999999999"})
    {
        try
        {
            RMScriptParseObjectId(text);
            // ADD_FAILURE does not return as FAIL would, so the remaining texts are still tried
            // after one that was wrongly read.
            ADD_FAILURE() << "read";
        }
        catch (const std::bad_cast& error)
        {
            EXPECT_STREQ(error.what(), "Bad lexical cast.");
        }
    }
}
} // namespace

namespace
{
// The script file of the flow commands, run through the manager for a few frames: it blocks in
// its "wait" behind the system pause that it set itself.
class RMScriptFlowFileTest : public RMScriptCommandFixture
{
protected:
    std::string Console() const
    {
        std::string console;
        // The cast relies on the manager's console log being a VX5LogConsole. Each line gets its
        // own line break, the last one too, so the expected file must end with one.
        for (const std::wstring& line :
             static_cast<VX5LogConsole&>(Manager().GetConsoleLog()).GetBuffer().GetLines())
            console += VX5ToNarrow(line) + "\n";
        return console;
    }
};

TEST_F(RMScriptFlowFileTest, ShouldRunTheFlowScriptUpToItsWait)
{
    auto pile = std::make_unique<RMEntityCargoPile>(App());
    pile->CheckIDConflict(33);
    Game().GetCargoPiles().push_back(pile.get());
    // Index 1 is the rate 1.0, which the script is expected to have chosen at the end.
    Game().GetGameTime().SetSpeedTable({0.5f, 1.0f, 2.0f, 4.0f});
    // Read by its path from the test data, which the log lines name.
    ScopedCurrentFolder folder(TestDataDir());
    Manager().LoadScriptFile(L"scripts/flow.gsc");
    // The clock advances first, so that the scaled time given to Think belongs to the same frame.
    // More frames than the script needs are run to show that it stays in its wait.
    for (int frame = 0; frame < 5; ++frame)
    {
        Game().GetGameTime().Advance(Game().GetGameTime().GetMsecInDay());
        Manager().Think(16.0f, Game().GetGameTime().GetScaledFrameTime());
    }
    EXPECT_EQ(Game().GetGameTime().GetSpeedIndex(), 1u);
    EXPECT_EQ(Game().GetGamePhase(), RMGame::GamePhase::Prelude);
    EXPECT_EQ(Game().GetTerrainEngine()->GetSeasonTime(), 1.5f);
    EXPECT_EQ(Game().FindGridCell(0, 0)->GetFog()[0] & 0x30, 0);
    EXPECT_FALSE(g_fogOfWar);
    // Put back right after it is checked and before the ASSERT below, which can leave the test
    // early and would otherwise carry the changed global into other tests.
    g_fogOfWar = true;
    EXPECT_EQ(pile->GetFlags() & 0x800u, 0x800u);
    EXPECT_TRUE(Game().GetGameTime().IsSystemPaused());
    EXPECT_TRUE(Game().GetPressurePlates().GetPlate(L"well").bound);
    // An ASSERT, since the erase at the end takes the first script and needs the list not to be
    // empty.
    ASSERT_EQ(Manager().GetScripts().size(), 1u);
    EXPECT_EQ(ReadWholeFile(TestDataDir() / "scripts/flow.expected"), Console());
    // The script is still blocked in its wait and would not leave the list by itself, so it is
    // removed by hand while the game and the pile still exist.
    Manager().EraseScript(Manager().ScriptsBegin());
    // The pile leaves the game's list before it goes, since the game walks the list as it clears.
    Game().GetCargoPiles().clear();
    pile.reset();
}
} // namespace
