// Fuzz target: any bytes read as a saved game through the scenario step on a headless game either load,
// or are refused while parsing with the running game as it was, or fail later with the game cleared and
// paused; every error is the step's own, restored scripts hold only what a saved game may run, and the
// file is never written.
#include "GameFuzzApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/world/RMScenarioLoadRecoverableException.h"
#include "game/world/ScenarioLoadItem.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
constexpr const char* SavePath = "resources/fuzz.QuendralSaveGame";

// Two faction types and a brigade type, the game made once.
GameFuzzApp& MakeApp()
{
    static GameFuzzApp made("quendral-saved-game-fuzz-");
    VX5EntityManager* entities = made.Application().GetEntityManager();
    for (const char* name : {"wardens", "raiders"})
        entities->DefineType({.className = "faction", .typeName = name});
    entities->DefineType({.className = "brigade", .typeName = "soldiers"});
    made.MakeGame();
    return made;
}

GameFuzzApp& App()
{
    static GameFuzzApp& application = MakeApp();
    return application;
}

// A running game to tell a refused file by: one faction, the difficulty and phase of no default.
void MarkRunningGame(RMGame& game)
{
    game.ClearGame(true);
    game.GetFactions().emplace_back(static_cast<RMEntityFaction*>(App().Application().GetEntityManager()->AddEntity(
        {.className = "faction", .typeName = "wardens"}, RMEntityFactionType::ClassId)));
    game.SetDifficulty(RMGame::Difficulty::Casual);
    game.SetGamePhase(RMGame::GamePhase::Prelude);
    game.SetPaused(false);
}

bool IsMarkedGame(RMGame& game)
{
    return game.GetFactions().size() == 1 && game.GetDifficulty() == RMGame::Difficulty::Casual &&
           game.GetGamePhase() == RMGame::GamePhase::Prelude;
}

// Restored scripts go without running; none of their commands may be one a saved game may not run.
void CheckAndDropScripts(VX5ScriptManager& scripts)
{
    for (auto position = scripts.ScriptsBegin(); position != scripts.ScriptsEnd();)
    {
        for (VX5ScriptCommand* command : (*position)->GetCommands())
            if (!command->IsAllowedInSavedGame())
                __builtin_trap();
        (*position)->ClearCommands();
        position = scripts.EraseScript(position);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    GameFuzzApp& application = App();
    application.Write(SavePath, data, size);
    RMGame& game = application.Game();
    MarkRunningGame(game);
    ScenarioLoadItem item(&application.Application(), (application.Folder() / SavePath).wstring());
    float progress = 0.0f;
    try
    {
        item.Step(&progress);
    }
    catch (const RMScenarioLoadRecoverableException&)
    {
        if (!IsMarkedGame(game) || item.GetState() != 0)
            __builtin_trap();
    }
    while (item.GetState() != 0 && !item.IsDone())
    {
        const uint32_t state = item.GetState();
        try
        {
            item.Step(&progress);
        }
        catch (const RMScenarioLoadRecoverableException&)
        {
            __builtin_trap(); // only the parse state may refuse the file as recoverable
        }
        catch (const VX5Exception&)
        {
            if (!game.GetGameTime().IsPaused() || item.GetState() != state)
                __builtin_trap();
            break;
        }
    }
    std::ifstream in(application.Folder() / SavePath, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (after != std::string(reinterpret_cast<const char*>(data), size))
        __builtin_trap();
    CheckAndDropScripts(application.Application().GetScriptManager());
    game.ClearGame(true);
    return 0;
}
