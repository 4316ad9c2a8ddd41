// Tests of the production permission commands: the game-wide permissions to build catapults and triremes set
// and cleared, their lines and write-back, and what they do without a game.
#include "RMScriptCommandTestSupport.h"

#include "game/app/RMApp.h"
#include "game/world/RMGame.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct PermissionCase
{
    // Run in order on one game. An empty list checks the state a new game starts with.
    std::vector<const wchar_t*> lines;
    bool catapults;
    bool triremes;
};

class RMScriptProductionCommandsTest : public RMScriptCommandFixture,
                                       public testing::WithParamInterface<PermissionCase>
{
};

// Both permissions are compared in every case, so a command that also changed the other one would
// fail. The last case switches triremes on and then off, which tells clearing apart from never
// having been set.
TEST_P(RMScriptProductionCommandsTest, ShouldSetOnlyItsOwnPermission)
{
    for (const wchar_t* line : GetParam().lines)
    {
        EXPECT_EQ(Run(line), VX5ScriptCommand::Done) << VX5ToNarrow(line);
        // The line is parsed a second time only to ask for the saved-game permission, which does
        // not change the game.
        EXPECT_TRUE(Parse(line)->IsAllowedInSavedGame()) << "a campaign's own command";
    }
    EXPECT_EQ(Game().CanBuildCatapults(), GetParam().catapults);
    EXPECT_EQ(Game().CanBuildTriremes(), GetParam().triremes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptProductionCommandsTest,
    testing::Values(PermissionCase{{}, false, false}, PermissionCase{{L"buildcatapults on"}, true, false},
                    PermissionCase{{L"buildtriremes true"}, false, true},
                    PermissionCase{{L"buildtriremes 1", L"buildcatapults 1"}, true, true},
                    PermissionCase{{L"buildtriremes on", L"buildtriremes off"}, false, false}));

TEST_F(RMScriptCommandFixture, ShouldWriteBackThePermissionsAndRefuseAWordThatIsNoBool)
{
    // The word is read as a bool and written back in one form: "on" becomes true, and "OFF"
    // becomes false whatever its case.
    EXPECT_EQ(RoundTrip(L"buildcatapults on"), L"buildcatapults true");
    EXPECT_EQ(RoundTrip(L"buildtriremes OFF"), L"buildtriremes false");
    // A missing word and one that is no bool are both refused while parsing, before there is a
    // command to execute.
    for (const wchar_t* line : {L"buildcatapults", L"buildtriremes maybe"})
        EXPECT_ANY_THROW(Parse(line)) << VX5ToNarrow(line);
}

TEST(RMScriptProductionNoGameTest, ShouldAnswerCannotActWithoutAGame)
{
    // An application without a running game. Parsing still works, so the answer comes from
    // Execute.
    RMApp application(nullptr);
    VX5ScriptManager& manager = application.GetScriptManager();
    VX5Script script(&manager, L"test");
    for (const wchar_t* line : {L"buildcatapults on", L"buildtriremes off"})
        EXPECT_EQ(manager.ParseCommand(line)->Execute(0.0f, 0.0f, script), VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
}
} // namespace
