// Fuzz target: any bytes read as the campaign map through every stage of the map reader on a headless
// game either load or stop with VX5Exception; a failing stage leaves the reader in it, and what was read
// stays in the world lists until the next clear, which leaves them empty.
#include "GameFuzzApp.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr const char* MapPath = "resources/data/fuzz.map";

// The game with a ground-cover file of two types, a prop and a building type, made once.
GameFuzzApp& MakeApp()
{
    static GameFuzzApp made("quendral-map-fuzz-");
    const std::string types = "<groundcover><gcpatch><name>grass</name><shaderstyle>basic</shaderstyle></gcpatch>"
                              "<gcpatch><name>scrub</name><shaderstyle>basic</shaderstyle></gcpatch></groundcover>";
    made.Write("resources/data/groundcover.xnt", reinterpret_cast<const uint8_t*>(types.data()), types.size());
    VX5EntityManager* entities = made.Application().GetEntityManager();
    entities->DefineType({.className = "terrainprop", .typeName = "rock"});
    entities->DefineType({.className = "building", .typeName = "farm"});
    made.MakeGame();
    made.Game().LoadGroundCover();
    return made;
}

GameFuzzApp& App()
{
    static GameFuzzApp& application = MakeApp();
    return application;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    GameFuzzApp& application = App();
    application.Write(MapPath, data, size);
    RMGame& game = application.Game();
    RMMapReader reader(MapPath);
    while (!reader.IsDone())
    {
        const uint32_t stage = reader.stage;
        bool refused = false;
        try
        {
            game.LoadMap(reader);
        }
        catch (const VX5Exception&)
        {
            refused = true;
        }
        catch (const VX5LanguageException&)
        {
            // A city named by a string the game lacks fails with the string table's error.
            refused = true;
        }
        if (refused)
        {
            // Refused as damaged: the reader stays in its stage.
            if (reader.stage != stage)
                std::abort();
            break;
        }
        if (reader.stage <= stage)
            std::abort();
    }
    // Every region that was read can be found by its id until the clear.
    for (const std::unique_ptr<RMPathRegion>& region : game.GetPathRegions())
        if (game.FindPathRegionById(region->GetID()) == nullptr)
            std::abort();
    game.ClearWorld();
    if (!game.GetPathRegions().empty() || !game.GetWorldPatches().empty() || !game.GetMapRegions().empty())
        std::abort();
    return 0;
}
