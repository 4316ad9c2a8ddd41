// Tests of the "draw" command: its four modes on the scene's draw-flag word, every flag name, its read
// errors, its write-back, and its answers without a game or a scene.
#include "RMScriptCommandTestSupport.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/DrawFlag.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include "support/ScopedLanguageTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test starts with a live scene built on the fixture's application, and the commands find
// that scene without being handed it. A test puts a known word into the scene, runs a script line
// and reads the word back, so the tests see the effect of a line and not only its answer. As a
// member of the derived class, the scene is destroyed before the base fixture and the application
// it was built on.
class RMScriptDrawTest : public RMScriptCommandFixture
{
protected:
    RMScriptDrawTest() : m_scene(std::make_unique<RMEntityGameScene>(App())) {}

    uint32_t Flags() const { return m_scene->GetDrawFlags(); }
    // Turns the outcome of a line into text that can be compared. The marker in parentheses stands
    // for a run that threw nothing, so a missing error shows up as a mismatch and does not pass
    // silently.
    std::string RunError(const std::wstring& line)
    {
        try
        {
            Run(line);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "(nothing thrown)";
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
};

// ---- The modes on the word.

struct DrawCase
{
    uint32_t before;
    const wchar_t* line;
    uint32_t after;
};

class RMScriptDrawModeTest : public RMScriptDrawTest, public testing::WithParamInterface<DrawCase>
{
};

// The starting word is set directly on the scene, so a case depends on one command only. If the
// command does not answer Done, the test stops before it compares the word.
TEST_P(RMScriptDrawModeTest, ShouldChangeTheDrawFlagWordAsItsModeSays)
{
    m_scene->SetDrawFlags(GetParam().before);
    ASSERT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    // The hex output lets a failed case be compared with the table by eye, since gtest prints the
    // two integers in decimal.
    EXPECT_EQ(Flags(), GetParam().after) << std::hex << Flags();
}

// The default word 0x004083BB holds bits 0, 1, 3, 4, 5, 7, 8, 9, 15 and 22. Taking off trees (0x1)
// and units (0x8) turns its last byte 0xBB into 0xB2. The names of a line are gathered into one
// mask before the mode is applied: "toggle units units" on 0 gives 0x8, where toggling name by
// name would give 0 again. Bits without a name, as in 0xF0000000, survive "on".
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptDrawModeTest,
    testing::Values(
        // "set" replaces the whole word; without flags it clears it.
        DrawCase{0xFFFFFFFF, L"draw set default", 0x004083BB}, DrawCase{0x0, L"draw set default", 0x004083BB},
        DrawCase{0xFFFFFFFF, L"draw set", 0x0}, DrawCase{0x004083BB, L"draw set grid fog", 0x00050000},
        // "on" adds bits, "off" takes them away; without flags neither changes anything.
        DrawCase{0x0, L"draw on aiactions", 0x00080000}, DrawCase{0x1, L"draw on trees units", 0x9},
        DrawCase{0x004083BB, L"draw on", 0x004083BB}, DrawCase{0x004083BB, L"draw off", 0x004083BB},
        DrawCase{0x004083BB, L"draw off trees units", 0x004083B2},
        DrawCase{0x004083BB, L"draw off default", 0x0}, DrawCase{0x0, L"draw off music", 0x0},
        DrawCase{0xF0000000, L"draw on default", 0xF04083BB},
        // "toggle" inverts them; a flag named twice is one flag.
        DrawCase{0x004083BB, L"draw toggle units", 0x004083B3}, DrawCase{0x0, L"draw toggle units", 0x8},
        DrawCase{0x0, L"draw toggle units units", 0x8}, DrawCase{0x004083BB, L"draw toggle", 0x004083BB},
        DrawCase{0x004083BB, L"draw toggle default nodes", 0x00000400}));

// Unlike a flag named twice in one line, two separate lines do cancel out: 0xBB becomes 0xB3 and
// then 0xBB again in the last byte.
TEST_F(RMScriptDrawTest, ShouldRestoreTheWordWhenTheSameFlagIsToggledTwice)
{
    m_scene->SetDrawFlags(0x004083BB);
    ASSERT_EQ(Run(L"draw toggle units"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"draw toggle units"), VX5ScriptCommand::Done);
    EXPECT_EQ(Flags(), 0x004083BBu);
}

TEST_F(RMScriptDrawTest, ShouldKnowEveryFlagByItsNameAndBit)
{
    // The position in this list is the bit number, so the order matters: "grid" at index 16 must
    // give 0x00010000. A new flag belongs at the index of its bit.
    const std::vector<const wchar_t*> names = {
        L"trees",      L"reflect",        L"reflectterrain", L"units",          L"unitshadows", L"cities",
        L"roads",      L"water",          L"props",          L"groundcover",    L"nodes",       L"audioenv",
        L"audiounits", L"audiobuildings", L"unitforces",     L"particles",      L"grid",        L"supplygrid",
        L"fog",        L"aiactions",      L"frustum",        L"pressureplates", L"buffs",       L"siegelines",
        L"boundary",   L"raidroutes",     L"shadowmap",      L"music"};
    for (size_t bit = 0; bit < names.size(); ++bit)
    {
        // "set" replaces the word, so no bit of the previous name is left over and the comparison
        // also proves that the name sets no second bit.
        ASSERT_EQ(Run(std::wstring(L"draw set ") + names[bit]), VX5ScriptCommand::Done);
        EXPECT_EQ(Flags(), 1u << bit) << VX5ToNarrow(names[bit]);
    }
}

// ---- Read errors: the words are matched exactly; nothing changes.

TEST_F(RMScriptDrawTest, ShouldRefuseWordsOutsideItsTables)
{
    struct Case
    {
        const wchar_t* line;
        const char* message;
    };
    // Case counts for modes and flags alike, and a quoted empty word is still a word to be looked
    // up. In "draw units" the flag stands where the mode is expected and is refused as a mode.
    const std::vector<Case> cases = {{L"draw on Units", "No enumeration value is named 'Units'."},
                                     {L"draw on units shadows", "No enumeration value is named 'shadows'."},
                                     {L"draw on \"\"", "No enumeration value is named ''."},
                                     {L"draw ON units", "No enumeration value is named 'ON'."},
                                     {L"draw units", "No enumeration value is named 'units'."}};
    for (const Case& test : cases)
    {
        // The units bit (0x8) is clear in 0x1234, so if "draw on units shadows" applied its valid
        // first word before failing on the second, the word would read 0x123C.
        m_scene->SetDrawFlags(0x1234);
        EXPECT_EQ(RunError(test.line), test.message) << VX5ToNarrow(test.line);
        EXPECT_EQ(Flags(), 0x1234u) << VX5ToNarrow(test.line);
    }
    // The mode has no default.
    EXPECT_NE(RunError(L"draw"), "(nothing thrown)");
}

// ---- Write-back.

struct DrawRoundTripCase
{
    const wchar_t* line;
    const wchar_t* written;
};

class RMScriptDrawRoundTripTest : public RMScriptDrawTest,
                                  public testing::WithParamInterface<DrawRoundTripCase>
{
};

TEST_P(RMScriptDrawRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    // Reading the written form once more must not change it, otherwise a line would drift each
    // time it is written and read.
    EXPECT_EQ(RoundTrip(written), written);
}

// The written form keeps the words as given: "default" is not expanded into its flags, and
// repeated names and their order stay. Only extra spaces and quotes that are not needed disappear.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptDrawRoundTripTest,
    testing::Values(DrawRoundTripCase{L"draw set", L"draw set"},
                    DrawRoundTripCase{L"draw set default", L"draw set default"},
                    DrawRoundTripCase{L"draw   toggle  units units", L"draw toggle units units"},
                    DrawRoundTripCase{L"draw off music trees", L"draw off music trees"},
                    DrawRoundTripCase{L"draw \"on\" 'aiactions'", L"draw on aiactions"}));

// ---- No game, no scene, no saved game.

TEST_F(RMScriptDrawTest, ShouldRaiseTheNoSceneTextWithoutAScene)
{
    ScopedNoSceneText noSceneText;
    // The application and its game stay; only the scene goes. This case throws, whereas a missing
    // game is answered with CannotAct.
    m_scene.reset();
    EXPECT_EQ(RunError(L"draw set default"), "No scene.");
}

TEST_F(RMScriptDrawTest, ShouldNotBeAllowedInASavedGame)
{
    EXPECT_FALSE(Parse(L"draw on aiactions")->IsAllowedInSavedGame());
}

TEST(RMScriptDrawWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    // Parsing needs no game, so the line is read normally and only its execution is turned down.
    EXPECT_EQ(application.GetScriptManager().ParseCommand(L"draw on aiactions")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::CannotAct);
}
} // namespace
