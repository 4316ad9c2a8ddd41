// Fuzz target: a saved game's pressure plates are read and bound, or refused with an error; what is read saves and reads back the same, and after binding every name is bound once to a listed plate.
#include "FuzzDocument.h"
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlateManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace
{
// One application and game for the whole run; the game has no map, so circles reach no region.
RMGame& Game()
{
    static const std::unique_ptr<RMApp> application = []
    {
        auto made = std::make_unique<RMApp>(nullptr);
        made->SetGame(new RMGame(made.get()));
        return made;
    }();
    return *application->GetGame();
}

std::string SavedText(RMPressurePlateManager& plates)
{
    VX5XMLTree saved(L"game");
    plates.Save(saved);
    std::ostringstream out;
    saved.WriteText(out, "");
    return out.str();
}

// Every listed plate is bound under its name, and no name is listed twice.
void CheckBound(const RMPressurePlateManager& plates)
{
    std::set<std::wstring> names;
    for (const RMPressurePlate* plate : plates.GetPlates())
    {
        if (!names.insert(plate->GetName()).second)
            std::abort();
        const auto entry = plates.GetEntries().find(plate->GetName());
        if (entry == plates.GetEntries().end() || !entry->second.bound || entry->second.plate != plate)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5XMLTree document;
    if (!FuzzReadDocument(data, size, document))
        return 0;
    RMPressurePlateManager& plates = Game().GetPressurePlates();
    plates.Clear();
    try
    {
        plates.Load(document);
    }
    catch (const std::exception&)
    {
        return 0; // a value that does not read
    }
    // What was read saves and reads back as the same list.
    VX5XMLTree saved(L"game");
    plates.Save(saved);
    const std::string loaded = SavedText(plates);
    plates.Load(saved);
    if (SavedText(plates) != loaded)
        std::abort();
    try
    {
        plates.BindAll();
    }
    catch (const std::exception&)
    {
        return 0; // an area that cannot be placed: no such city or region, no origin, no radius
    }
    CheckBound(plates);
    return 0;
}
