// VXAWriter: the archive layout, folder packing and the atomic write.
#include "tools/VXAWriter.h"

#include "platform/PlatformFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
// Collects named byte blocks in memory and turns them into one archive image. Adding a folder
// reads its files in sorted order through the same path as adding a single entry, so the entry
// list alone decides the output. Build sums the directory's size first, since data offsets are
// stored ahead of the data; WriteFile builds fully before it touches the disk.
void AppendU32(std::vector<uint8_t>& out, uint64_t value)
{
    // The parameter is 64 bits wide so that an oversized length or offset is caught here instead
    // of being cut off.
    if (value > UINT32_MAX)
        throw std::runtime_error("archive larger than 4 GiB");
    for (int32_t i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
} // namespace

void VXAWriter::AddEntry(const std::string& name, const std::vector<uint8_t>& data)
{
    // Name and data are copied, and a repeated name becomes a second entry.
    m_entries.push_back(Entry{name, data});
}

void VXAWriter::AddFolder(const std::filesystem::path& folder, char separator)
{
    // Directory iteration has no fixed order, so names are collected and sorted before a file is
    // read.
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!item.is_regular_file())
            continue;
        std::string name = std::filesystem::relative(item.path(), folder).generic_string();
        std::replace(name.begin(), name.end(), '/', separator);
        names.push_back(name);
    }
    // The same order as the engine's folder listings.
    std::sort(names.begin(), names.end(), PlatformNameLess);
    for (const std::string& name : names)
    {
        std::string relative = name;
        std::replace(relative.begin(), relative.end(), separator, '/');
        std::ifstream in(folder / relative, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + (folder / relative).string());
        // Stream buffer iterators take the raw bytes, whitespace included.
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        AddEntry(name, data);
    }
}

std::vector<uint8_t> VXAWriter::Build() const
{
    std::vector<uint8_t> out = {0x30, 0x41, 0x58, 0x56, 0, 0, 0};
    AppendU32(out, 0);
    AppendU32(out, m_entries.size());

    // Header of 15 bytes, then 12 plus the name per entry: names "a" and "b" put the first data at
    // 41.
    uint64_t offset = out.size();
    for (const Entry& entry : m_entries)
        offset += 12 + entry.name.size();
    for (const Entry& entry : m_entries)
    {
        AppendU32(out, entry.name.size());
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        AppendU32(out, offset);
        AppendU32(out, entry.data.size());
        offset += entry.data.size();
    }
    for (const Entry& entry : m_entries)
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    // Offsets check where data starts; this also covers where the last entry ends.
    if (out.size() > UINT32_MAX)
        throw std::runtime_error("archive larger than 4 GiB");
    return out;
}

void VXAWriter::WriteFile(const std::filesystem::path& path) const
{
    const std::vector<uint8_t> bytes = Build();
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes, so late write errors show in the test below.
        out.close();
        if (!out)
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path);
}
