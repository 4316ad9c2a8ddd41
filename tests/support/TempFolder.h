// TempFolder: a fresh folder for one test, removed with its contents afterwards; and file helpers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder's path as UTF-8 text, for the engine's wide and narrow path arguments.
    std::string Text() const { return m_path.string(); }
    std::wstring WideText() const;

    // Writes a file below the folder (relative path with "/"), creating its folders.
    void Write(const std::string& relative, const std::string& bytes) const;
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path m_path;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
