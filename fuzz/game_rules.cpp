// Fuzz target: the rules file "globals.xnt" either reads or is refused with an error, and what it leaves
// keeps its shape: rising experience levels, a current time rate inside the rates, rows of AI
// difficulty that a reload replaces rather than adds to, finite faction constants and a campaign city tag
// taken from the file.
#include "GameFuzzApp.h"
#include "game/app/RMApp.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace
{
// The running game, after the brigade and faction types the rules look up.
class RulesFuzzApp
{
public:
    RulesFuzzApp() : m_app("quendral-rules-fuzz-")
    {
        VX5EntityManager& entities = *m_app.Application().GetEntityManager();
        entities.DefineType({.className = "brigade", .typeName = "legion"});
        entities.DefineType({.className = "faction", .typeName = "wardens"});
        m_faction = static_cast<RMEntityFactionType*>(
            entities.FindType({.className = "faction", .typeName = "wardens"}, RMEntityFactionType::ClassId));
        m_app.MakeGame();
    }

    void WriteRules(const uint8_t* data, size_t size) const { m_app.Write("resources/data/globals.xnt", data, size); }
    RMGame& Game() const { return m_app.Game(); }
    const RMEntityFactionType& Faction() const { return *m_faction; }

private:
    GameFuzzApp m_app;
    RMEntityFactionType* m_faction = nullptr;
};

void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "The rules left a bad state: %s\n", what);
    std::abort();
}

size_t RowCount(RMGame& game)
{
    size_t rows = 0;
    for (auto difficulty : {RMGame::Difficulty::Casual, RMGame::Difficulty::Normal, RMGame::Difficulty::Expert})
        rows += game.GetAIDifficultyTable(difficulty).size();
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    static RulesFuzzApp application;
    application.WriteRules(data, size);
    RMGame& game = application.Game();
    const uint32_t speedBefore = game.GetGameTime().GetSpeedIndex();
    const std::wstring tagBefore = g_campaignCityTag;
    try
    {
        Check(game.LoadGlobals() == 1, "a rules file that is there was not read");
    }
    catch (const std::exception&)
    {
        return 0; // refused
    }
    Check(std::isfinite(application.Faction().GetHostility()) && std::isfinite(application.Faction().GetAllianceCost()),
          "a faction constant that is no finite number");
    for (size_t i = 1; i < g_experienceLevels.size(); ++i)
        Check(g_experienceLevels[i] > g_experienceLevels[i - 1], "experience levels that do not rise");
    const RMGameTime& time = game.GetGameTime();
    // A default that the file does not give is kept, but the current rate only ever moves to one
    // of the rates.
    Check(time.GetSpeedIndex() == speedBefore || time.GetSpeedIndex() < time.GetSpeedTable().size(),
          "a current time rate past the rates");
    const size_t rows = RowCount(game);
    try
    {
        game.LoadGlobals();
    }
    catch (const std::exception&)
    {
        Check(false, "a rules file read once is refused the second time");
    }
    Check(RowCount(game) == rows, "a reload that adds AI difficulty rows");
    // A file without the key keeps the tag there was; one with it gives a text of the file.
    Check(g_campaignCityTag == tagBefore || g_campaignCityTag.size() <= size, "a campaign city tag longer than the file");
    return 0;
}
