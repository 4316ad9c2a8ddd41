// Fuzz target: the rules file "globals.xnt" either reads or is refused with an error, and what it leaves
// keeps its shape: rising experience levels, a current time rate inside the rates and rows of
// AI difficulty that a reload replaces rather than adds to.
#include "../tests/game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace
{
// An application whose loose files are a folder of its own, with expressions and the game's
// entity classes, and its running game.
class RulesFuzzApp
{
public:
    RulesFuzzApp() : m_application(std::make_unique<RMApp>(nullptr))
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-rules-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder / "resources" / "data", error);
        // The application writes its settings when it goes, and the rules' steps may reach the
        // caches: the user's folders are the target's own.
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(variable, m_folder.string().c_str(), 1);
        RMSetUpLoadingApplication(*m_application, m_folder);
        VX5EntityManager* entities = m_application->GetEntityManager();
        entities->DefineType({.className = "brigade", .typeName = "legion"});
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
    }
    ~RulesFuzzApp()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    void WriteRules(const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / "resources" / "data" / "globals.xnt", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RMGame& Game() const { return *m_game; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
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
    try
    {
        Check(game.LoadGlobals() == 1, "a rules file that is there was not read");
    }
    catch (const std::exception&)
    {
        return 0; // refused
    }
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
    return 0;
}
