// GameFuzzApp: the running game of the game layer's fuzz targets, over a folder of loose files of its own.
#pragma once

#include "../tests/game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

// An application whose loose files are a fresh temporary folder (named by the prefix), with
// expressions, the game's entity classes and its running game. The application writes its settings
// when it goes, and the steps may reach the caches: the user's folders are the target's own.
class GameFuzzApp
{
public:
    explicit GameFuzzApp(const std::string& prefix) : m_application(std::make_unique<RMApp>(nullptr))
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) / (prefix + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder / "resources" / "data", error);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(variable, m_folder.string().c_str(), 1);
        RMSetUpLoadingApplication(*m_application, m_folder);
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
    }
    GameFuzzApp(const GameFuzzApp&) = delete;
    GameFuzzApp& operator=(const GameFuzzApp&) = delete;
    ~GameFuzzApp()
    {
        m_application.reset();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // Replaces the file "resources/data/<name>" of the folder with the bytes.
    void WriteDataFile(const std::string& name, const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / "resources" / "data" / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RMApp& Application() const { return *m_application; }
    RMGame& Game() const { return *m_game; }

private:
    std::unique_ptr<RMApp> m_application;
    std::filesystem::path m_folder;
    RMGame* m_game;
};
