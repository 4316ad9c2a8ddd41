// Fuzz target: a brigade's saved element, as XML text or Fast Infoset, either loads into the game or is
// refused with a saved-game error that leaves no brigade behind; a brigade that loads saves an element that
// loads again to the same element.
#include "FuzzDocument.h"
#include "GameFuzzApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// A brigade type and two factions that saved names may name, the game made once.
GameFuzzApp& App()
{
    static GameFuzzApp& application = []() -> GameFuzzApp&
    {
        static GameFuzzApp made("quendral-brigade-state-fuzz-");
        VX5EntityManager* entities = made.Application().GetEntityManager();
        for (const char* name : {"wardens", "raiders"})
            entities->DefineType({.className = "faction", .typeName = name});
        entities->DefineType({.className = "brigade", .typeName = "soldiers"});
        made.MakeGame();
        for (const char* name : {"wardens", "raiders"})
            made.Game().GetFactions().emplace_back(static_cast<RMEntityFaction*>(
                entities->AddEntity({.className = "faction", .typeName = name}, RMEntityFactionType::ClassId)));
        return made;
    }();
    return application;
}

std::string SavedText(const RMBrigade& brigade)
{
    VX5XMLTree element(L"brigade");
    brigade.Save(element);
    std::ostringstream out;
    element.WriteText(out, "");
    return out.str();
}

// Lets a loaded brigade go with its scheduler entry, so that the next input may use its id.
void Release(std::unique_ptr<RMBrigade> brigade)
{
    if (brigade->schedulerPriority != RMBrigade::NoUpdateLevel)
        App().Game().GetBrigadeScheduler().Remove(brigade->schedulerPriority, brigade->GetID());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    VX5XMLTree document;
    if (!FuzzReadDocument(data, size, document))
        return 0;
    RMApp* application = &App().Application();
    RMGame& game = App().Game();
    const size_t brigades = game.GetBrigades().size();
    const size_t ids = game.GetIDRegistry().size();
    std::unique_ptr<RMBrigade> brigade;
    try
    {
        brigade = RMBrigade::CreateFromSave(application, document);
    }
    catch (const std::exception&)
    {
        // Refused whole: no brigade and no id stay behind.
        if (game.GetBrigades().size() != brigades || game.GetIDRegistry().size() != ids)
            __builtin_trap();
        return 0;
    }
    const std::string saved = SavedText(*brigade);
    Release(std::move(brigade));
    const VX5XMLTree again(saved, false);
    std::unique_ptr<RMBrigade> reloaded = RMBrigade::CreateFromSave(application, again);
    if (SavedText(*reloaded) != saved)
        __builtin_trap();
    Release(std::move(reloaded));
    if (game.GetBrigades().size() != brigades)
        __builtin_trap();
    return 0;
}
