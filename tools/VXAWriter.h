// VXAWriter: builds resource archives (".vxa") for the sample game, the tests and benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes the archive format the engine's archive reader reads: the magic bytes 30 41 58 56, three
// zero bytes and a zero u32 (which the reader ignores), the u32 entry count, the directory (per
// entry: u32 name length, the UTF-8 name, u32 data offset, u32 data size) and then the entries'
// data one after the other, in the order they were added. All integers little-endian. The output
// depends only on the entries, so packing the same folder twice gives the same bytes.
class VXAWriter
{
public:
    // Adds an entry; the name is the path by which the game asks for it ("resources/data/x.xnt").
    void AddEntry(const std::string& name, const std::vector<uint8_t>& data);
    // Adds every file below folder, named by its path relative to folder with the given separator,
    // in case-insensitive path order. Raises std::runtime_error when a file cannot be read.
    void AddFolder(const std::filesystem::path& folder, char separator = '/');

    size_t GetEntryCount() const { return m_entries.size(); }

    // The archive's bytes. Raises std::runtime_error when the archive would pass 4 GiB.
    std::vector<uint8_t> Build() const;
    // Writes the archive to a temporary file beside path and renames it over path, so a failed
    // write keeps the old archive. Raises std::runtime_error on failure.
    void WriteFile(const std::filesystem::path& path) const;

private:
    struct Entry
    {
        std::string name;
        std::vector<uint8_t> data;
    };
    std::vector<Entry> m_entries;
};
