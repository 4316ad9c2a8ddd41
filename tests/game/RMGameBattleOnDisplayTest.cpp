// The built game program on a virtual display, played as a person would from the start camera: the
// enemy's brigades seen through the fog beside the player's; one of the player's brigades selected by
// a left click and sent against an enemy brigade by a right click on it, and the two fight until men
// fall or the enemy gives up; the quick-save key writes a saved game, which the menu loads back. The loading scene,
// the game scene, the battle and the menu are kept as pictures in the test's build folder. What
// became of the brigades is read from the program's state report.
#include "game/GameMenuOnDisplay.h"
#include "game/GameOrdersOnDisplay.h"
#include "support/ProgramOnVirtualDisplay.h"
#include "support/TestPaths.h"
#include "vx5/VX5SavedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The build names the folder where the test keeps its pictures.
#ifndef QUENDRAL_PROGRAM_TEST_OUTPUT
#define QUENDRAL_PROGRAM_TEST_OUTPUT "program-test-pictures"
#endif

namespace
{
namespace fs = std::filesystem;
using std::chrono::seconds;

// Where the sample game keeps its saved games under the data home.
constexpr const char* SavedGamesFolder = "Quendral Tarvic of Korthen";
constexpr const char* SavedGameExtension = ".QuendralSaveGame";

// The live units still fighting on either side: the player's first.
std::pair<uint32_t, uint32_t> Fighting(const GameState& state)
{
    std::pair<uint32_t, uint32_t> sides{0, 0};
    for (const BrigadeState& brigade : state.brigades)
        (brigade.player ? sides.first : sides.second) += brigade.fighting;
    return sides;
}

class RMGameBattleOnDisplay : public GameOrdersOnDisplay
{
protected:
    // Keeps the screen as it is now under the name in the test's build folder.
    void Keep(const std::string& name) const
    {
        const fs::path file = fs::path(QUENDRAL_PROGRAM_TEST_OUTPUT) / name;
        EXPECT_TRUE(SaveScreenPicture(m_display.Screen(), file)) << "the picture " << file << " was not written";
    }

    // The saved games in the folder, with their sizes.
    std::map<std::string, uintmax_t> SavedGames() const
    {
        std::map<std::string, uintmax_t> games;
        const fs::path folder = m_home.Path() / "data" / SavedGamesFolder;
        std::error_code listed;
        for (fs::directory_iterator it(folder, listed), end; !listed && it != end; it.increment(listed))
            if (it->path().extension() == SavedGameExtension)
                games[it->path().filename().string()] = fs::file_size(it->path());
        return games;
    }

    // The brigades of other factions that the player sees with a unit in view, nearest to ours first.
    std::vector<uint32_t> SeenEnemies(uint32_t ours) const
    {
        std::vector<std::pair<double, uint32_t>> found;
        const BrigadeState* brigade = m_last.Find(ours);
        for (const BrigadeState& other : m_last.brigades)
            if (brigade != nullptr && !other.player && !other.dummy && other.seen && other.unitShown &&
                InView(other.unit))
                found.emplace_back(Distance(brigade->mapX, brigade->mapY, other.mapX, other.mapY), other.id);
        std::sort(found.begin(), found.end());
        std::vector<uint32_t> ids;
        for (const auto& entry : found)
            ids.push_back(entry.second);
        return ids;
    }

    // Puts the cursor on the nearest of the seen enemies that the game shows under it (a HUD panel
    // may cover one); 0 when none is.
    uint32_t PointAtAnEnemy(uint32_t ours)
    {
        for (uint32_t enemy : SeenEnemies(ours))
            if (PointAt(enemy, seconds(40)))
                return enemy;
        return 0;
    }

};

TEST_F(RMGameBattleOnDisplay, ShouldFightAnEnemySeenThroughTheFogThenQuickSaveAndLoadTheBattle)
{
    m_display.Start(m_game.Path(), "./quendral resources/campaign.xml");
    ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen) { return CountNear(screen, Logo, LogoColour) > 20000; }))
        << m_display.ErrorOutput();
    Keep("loading-scene.png");

    // The game scene at the start camera: the enemy beside the player's brigades is seen through the
    // fog, with its men standing.
    ASSERT_TRUE(WaitForState(
        [](const GameState& state)
        {
            bool ours = false;
            bool theirs = false;
            for (const BrigadeState& brigade : state.brigades)
            {
                ours = ours || (brigade.player && brigade.unitShown);
                theirs = theirs || (!brigade.player && brigade.seen && brigade.unitShown && brigade.fighting > 0);
            }
            return ours && theirs;
        },
        seconds(180)))
        << "no enemy brigade was seen\n"
        << Diagnosis();
    ASSERT_TRUE(WaitForScreen(GameShown)) << Diagnosis();
    m_display.FocusWindow();
    m_cursor.Reset();
    Keep("game-scene.png");
    EXPECT_GE(m_last.cameraHeight, UnitPickHeight) << "the start camera picks brigades by their formations";

    // A left click selects one of ours; a right click on the nearest enemy orders the attack.
    const uint32_t ours = SelectOneOfOurs();
    ASSERT_NE(0u, ours) << "no brigade of the player's could be selected by a click\n" << Diagnosis();
    const uint32_t target = PointAtAnEnemy(ours);
    ASSERT_NE(0u, target) << "no enemy brigade was ever under the cursor\n" << Diagnosis();
    m_display.ClickHere(RightButton);
    ASSERT_TRUE(WaitForState([ours](const GameState& state)
                             { return state.Find(ours) != nullptr && state.Find(ours)->command == "attack"; }))
        << "no attack order\n"
        << Diagnosis();
    const std::pair<uint32_t, uint32_t> before = Fighting(m_last);

    // "p" lets the paused game run: the brigades fight until men fall or the attacked brigade is out of the fight
    // (the crew of an engine, which the start camera may show alone clear of the panels, gives up rather than
    // fight and leaves as a captive brigade); then "p" pauses it again.
    m_display.Key("p");
    EXPECT_TRUE(WaitForState(
        [&](const GameState& state)
        {
            const std::pair<uint32_t, uint32_t> now = Fighting(state);
            const BrigadeState* attacked = state.Find(target);
            return now.first < before.first || now.second < before.second || attacked == nullptr ||
                   attacked->fighting == 0;
        },
        seconds(120)))
        << "no man fell from " << before.first << " of ours and " << before.second << " of theirs, and brigade "
        << target << " still fights\n"
        << Diagnosis();
    m_display.Key("p");
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen) { return PauseTextPixels(screen) > 30; })) << Diagnosis();
    Keep("battle.png");

    // The quick-save key writes a saved game of the paused battle.
    const std::map<std::string, uintmax_t> earlier = SavedGames();
    m_display.Key("F5");
    std::string quickSave;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            for (const auto& [name, size] : SavedGames())
                if (earlier.count(name) == 0 && size > 0)
                    quickSave = name;
            return !quickSave.empty();
        },
        seconds(60)))
        << "the quick-save key wrote no saved game\n"
        << Diagnosis();

    // The menu opens with "load" offered: Escape first lets go of the selection.
    const bool menu = EscapeUntil([](const XWDScreen& screen) { return EntryState(screen, Load) == 'a'; });
    ASSERT_TRUE(menu) << "the menu shows " << MenuStates(m_display.Screen()) << "\n" << Diagnosis();
    Keep("front-end.png");

    // The quick save is a saved game with its header, named and with its screenshot.
    std::ifstream in(m_home.Path() / "data" / SavedGamesFolder / quickSave, std::ios::binary);
    VX5SavedGame header;
    ASSERT_TRUE(header.Read(in)) << quickSave;
    EXPECT_FALSE(header.GetThumbnail().empty()) << quickSave;

    // "load" lists the quick save first; "activate" brings the battle back, paused, read from it.
    ClickEntry(m_display, m_cursor, Load);
    ClickLink(m_display, m_cursor, FilesLeft + 20, FirstFileRow);
    EXPECT_TRUE(WaitForScreen([](const XWDScreen& screen)
                              { return CountNear(screen, Details, DetailsTextColour, 40) > 200; }))
        << "the quick save's details are not shown\n"
        << Diagnosis();
    ClickLink(m_display, m_cursor, ActivateLink[0], ActivateLink[1]);
    EXPECT_TRUE(WaitForScreen([](const XWDScreen& screen) { return GameShown(screen) && PauseTextPixels(screen) > 30; },
                              seconds(120)))
        << Diagnosis();
    EXPECT_NE(ReadWholeFile(m_game.Path() / "log.txt").find("Scenario: " + quickSave + " read"), std::string::npos)
        << quickSave;
}
} // namespace
