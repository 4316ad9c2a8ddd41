// Fuzz target: a saved game's general pool is read whole or refused with an error, and a pool read holds only GUID keys.
#include "FuzzDocument.h"
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

namespace
{
// One application and game for the whole run; the game's string table knows three names.
RMGame& Game()
{
    static const std::unique_ptr<RMApp> application = []
    {
        static const char* const names[] = {"GeneralName", "GeneralTip", "GeneralArticle"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        auto made = std::make_unique<RMApp>(nullptr);
        made->SetGame(new RMGame(made.get()));
        return made;
    }();
    return *application->GetGame();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5XMLTree document;
    if (!FuzzReadDocument(data, size, document))
        return 0;
    RMGame& game = Game();
    game.GetGeneralPool().clear();
    try
    {
        game.LoadGeneralPool(document);
    }
    catch (const std::exception&)
    {
        // Refused: a duplicate or missing key, a key that is no GUID, a value or string name that
        // does not read. A refused pool leaves the pool as it was.
        if (!game.GetGeneralPool().empty())
            std::abort();
        return 0;
    }
    for (const auto& [key, definition] : game.GetGeneralPool())
        if (!RMGame::IsGUIDKey(key))
            std::abort();
    return 0;
}
