// RMBrigadeRunLog: what the headless runs of brigades in the test world share: the brigades they name, a notice's words
// for their logs, and the comparison of a run's log with the expected one in the test data.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "support/TestPaths.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The brigades a run sets up, by the names its log gives them.
using RMNamedBrigades = std::vector<std::pair<const char*, RMBrigade*>>;

inline bool RMIsNamed(const RMNamedBrigades& named, const RMBrigade* brigade)
{
    for (const auto& entry : named)
        if (entry.second == brigade)
            return true;
    return false;
}

// The brigades a run made on its own (the rout brigades) stand in the game's list only: they go with the run.
inline void RMDeleteUnnamedBrigades(RMGame& game, const RMNamedBrigades& named)
{
    std::vector<RMBrigade*> made;
    for (RMBrigade* brigade : game.GetBrigades())
        if (!RMIsNamed(named, brigade))
            made.push_back(brigade);
    for (RMBrigade* brigade : made)
        delete brigade;
}

// A mark-up text's words, its tags left out and its spaces run together.
inline std::string RMNoticeWords(const std::string& text)
{
    std::string words;
    bool inTag = false;
    for (const char c : text)
    {
        if (c == '<' || c == '>')
        {
            inTag = c == '<';
            continue;
        }
        if (inTag)
            continue;
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (space && (words.empty() || words.back() == ' '))
            continue;
        words += space ? ' ' : c;
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

// Writes a line for each notice the scene's message log took since the seen count (its kind and
// its words), then moves the count on.
inline void RMWriteNewNotices(std::ostream& log, const RMEntityGameScene& scene, size_t& seen)
{
    const auto& messages = scene.GetLogMessages();
    for (; seen < messages.size(); ++seen)
    {
        std::ostringstream text;
        messages[seen].message->WriteText(text, "");
        log << "  notice kind " << messages[seen].sound << ": " << RMNoticeWords(text.str()) << "\n";
    }
}

// Fails the test when the log differs from the expected log of that file name in the test data's
// game folder; the run's own log is then written to the test's temporary folder to compare.
inline void RMExpectRunLog(const std::string& fileName, const std::string& log)
{
    std::ifstream expected(TestDataDir() / "game" / fileName);
    ASSERT_TRUE(expected.good()) << fileName;
    std::stringstream text;
    text << expected.rdbuf();
    if (text.str() == log)
        return;
    const std::string actual = testing::TempDir() + fileName;
    std::ofstream(actual) << log;
    ADD_FAILURE() << "The run's log differs from the expected log; it is in " << actual;
}
