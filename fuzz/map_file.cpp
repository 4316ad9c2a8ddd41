// Fuzz target: any bytes read as the campaign map through every stage of the map reader on a headless
// game either load or stop with VX5Exception; a failing stage leaves the reader in it, and what was read
// stays in the world lists until the next clear, which leaves them empty.
#include "../tests/game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace
{
constexpr const char* MapPath = "resources/data/fuzz.map";

// An application whose loose files are a folder of its own, with the game's entity classes, a
// ground-cover file of two types, a prop and a building type, and its running game.
class MapFuzzApp
{
public:
    MapFuzzApp() : m_application(std::make_unique<RMApp>(nullptr))
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-map-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder / "resources" / "data", error);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(variable, m_folder.string().c_str(), 1);
        std::ofstream(m_folder / "resources" / "data" / "groundcover.xnt")
            << "<groundcover><gcpatch><name>grass</name><shaderstyle>basic</shaderstyle></gcpatch>"
               "<gcpatch><name>scrub</name><shaderstyle>basic</shaderstyle></gcpatch></groundcover>";
        RMSetUpLoadingApplication(*m_application, m_folder);
        VX5EntityManager* entities = m_application->GetEntityManager();
        entities->DefineType({.className = "terrainprop", .typeName = "rock"});
        entities->DefineType({.className = "building", .typeName = "farm"});
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        m_game->LoadGroundCover();
    }
    ~MapFuzzApp()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    void WriteMap(const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / "resources" / "data" / "fuzz.map", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RMGame& Game() const { return *m_game; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
};

MapFuzzApp& App()
{
    static MapFuzzApp application;
    return application;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    MapFuzzApp& application = App();
    application.WriteMap(data, size);
    RMGame& game = application.Game();
    RMMapReader reader(MapPath);
    while (!reader.IsDone())
    {
        const uint32_t stage = reader.stage;
        try
        {
            game.LoadMap(reader);
        }
        catch (const VX5Exception&)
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
