// GameFuzzApp: the application of the fuzz targets that read the game's content files: a folder of its
// own as the loose files, expressions, the game's entity classes and a running game.
#pragma once

#include "../tests/game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

/*
 The folder (named by the prefix and a random number, so that runs at the same time do not share
 it) holds "resources/data" and the user's folders, since the application writes its settings
 when it goes; it is removed with the app. Write puts a file below the folder.
*/
class GameFuzzApp
{
public:
    explicit GameFuzzApp(const std::string& folderPrefix) : m_application(std::make_unique<RMApp>(nullptr))
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) / (folderPrefix + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder / "resources" / "data", error);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(variable, m_folder.string().c_str(), 1);
        RMSetUpLoadingApplication(*m_application, m_folder);
    }
    GameFuzzApp(const GameFuzzApp&) = delete;
    GameFuzzApp& operator=(const GameFuzzApp&) = delete;
    ~GameFuzzApp()
    {
        m_application.reset();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // Makes the running game, once the target has defined what the game looks up as it is made.
    void MakeGame()
    {
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
    }
    void Write(const std::string& relative, const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / relative, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::filesystem::path& Folder() const { return m_folder; }
    RMApp& Application() const { return *m_application; }
    RMGame& Game() const { return *m_game; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game = nullptr;
};
