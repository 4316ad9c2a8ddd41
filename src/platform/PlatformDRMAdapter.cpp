// PlatformDRMAdapter: choosing the primary card and reading its sysfs attributes.
#include "platform/PlatformDRMAdapter.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace
{
// The first line of a small attribute file, without its line end; nothing when it cannot be read.
std::optional<std::string> ReadAttribute(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// A whole unsigned number in the base, nothing for any other text.
std::optional<uint64_t> ParseWhole(const std::string& text, int base)
{
    uint64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value, base);
    if (error != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return value;
}

// A PCI id such as "0x10de"; 0 when absent or malformed.
uint32_t ReadPCIId(const std::filesystem::path& path)
{
    const std::optional<std::string> text = ReadAttribute(path);
    if (!text || text->size() < 3 || (*text)[0] != '0' || ((*text)[1] != 'x' && (*text)[1] != 'X'))
        return 0;
    const std::optional<uint64_t> value = ParseWhole(text->substr(2), 16);
    return value && *value <= 0xFFFF ? static_cast<uint32_t>(*value) : 0;
}

// The N of "card<N>", nothing for any other name.
std::optional<uint64_t> CardNumber(const std::string& name)
{
    if (name.rfind("card", 0) != 0)
        return std::nullopt;
    return ParseWhole(name.substr(4), 10);
}
} // namespace

PlatformDRMAdapter PlatformReadPrimaryDRMAdapter(const std::filesystem::path& drmFolder)
{
    struct Card
    {
        uint64_t number;
        std::filesystem::path device;
        bool bootDisplay;
    };
    std::optional<Card> chosen;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(drmFolder, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::optional<uint64_t> number = CardNumber(entry->path().filename().string());
        const std::filesystem::path device = entry->path() / "device";
        std::error_code statError;
        if (!number || !std::filesystem::is_directory(device, statError))
            continue;
        const Card card{*number, device, ReadAttribute(device / "boot_vga") == "1"};
        if (!chosen || (card.bootDisplay && !chosen->bootDisplay) ||
            (card.bootDisplay == chosen->bootDisplay && card.number < chosen->number))
            chosen = card;
    }

    PlatformDRMAdapter adapter;
    if (!chosen)
        return adapter;
    adapter.found = true;
    adapter.vendorId = ReadPCIId(chosen->device / "vendor");
    adapter.deviceId = ReadPCIId(chosen->device / "device");
    if (const std::optional<std::string> text = ReadAttribute(chosen->device / "mem_info_vram_total"))
    {
        const std::optional<uint64_t> bytes = ParseWhole(*text, 10);
        if (bytes && *bytes <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            adapter.videoMemoryBytes = static_cast<int64_t>(*bytes);
    }
    return adapter;
}
