// Fuzz target: a commandable object's saved state is read or refused with an error that leaves the object as it was; what is read saves and reads back the same.
#include "FuzzDocument.h"
#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/objects/RMCmdObjectSerializer.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// One application and game for the whole run, with two factions that saved names may name.
RMGame& Game()
{
    static const std::unique_ptr<RMApp> application = []
    {
        static RMEntityFactionPrototype factions;
        auto made = std::make_unique<RMApp>(nullptr);
        auto* entities = new VX5EntityManager();
        made->SetEntityManager(entities);
        entities->Init(made.get());
        entities->RegisterPrototype(&factions, RMEntityFactionPrototype::ClassKeyword);
        auto* game = new RMGame(made.get());
        made->SetGame(game);
        for (const char* name : {"romans", "gauls"})
        {
            const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = name};
            entities->DefineType(spec);
            game->GetFactions().emplace_back(
                static_cast<RMEntityFaction*>(entities->AddEntity(spec, RMEntityFactionType::ClassId)));
        }
        return made;
    }();
    return *application->GetGame();
}

std::string SavedText(RMCmdObject& object)
{
    VX5XMLTree saved(L"saved");
    VX5Serializer<RMCmdObject>().Bind(object)->SaveChild(L"cmdobject", saved);
    std::ostringstream out;
    saved.WriteText(out, "");
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5XMLTree document;
    if (!FuzzReadDocument(data, size, document))
        return 0;
    RMApp* application = Game().GetApp();
    RMRaidNode object(application);
    const std::string fresh = SavedText(object);
    try
    {
        VX5Serializer<RMCmdObject>().Bind(object)->LoadFrom(document);
    }
    catch (const std::exception&)
    {
        // A refused state changes nothing.
        if (SavedText(object) != fresh || object.GetID() != 0)
            std::abort();
        return 0;
    }
    // What was read saves and reads back as the same state, into an object of the same id.
    VX5XMLTree saved(L"saved");
    VX5Serializer<RMCmdObject>().Bind(object)->SaveChild(L"cmdobject", saved);
    const std::string loaded = SavedText(object);
    const VX5XMLTree* element = saved.FindChild(L"cmdobject", false);
    if (element == nullptr)
        std::abort();
    VX5Serializer<RMCmdObject>().Bind(object)->LoadFrom(*element);
    if (SavedText(object) != loaded)
        std::abort();
    return 0;
}
