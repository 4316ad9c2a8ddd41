// ScopedCurrentFolder: a current folder that lasts for one scope.
#pragma once

#include <filesystem>

// Makes a folder the current folder for the scope, as the program's start-up does with the game
// folder, and goes back afterwards.
class ScopedCurrentFolder
{
public:
    explicit ScopedCurrentFolder(const std::filesystem::path& folder)
        : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
    ~ScopedCurrentFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};
