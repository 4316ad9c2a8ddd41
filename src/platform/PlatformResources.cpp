// PlatformResources: finds blocks in the built-in table, behind the overrides that tests set.
#include "platform/PlatformResources.h"

#include "platform/PlatformResourceTable.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace
{
using Key = std::pair<std::string, std::string>;

// An override with no value hides the block.
std::map<Key, std::optional<std::vector<uint8_t>>>& Overrides()
{
    static std::map<Key, std::optional<std::vector<uint8_t>>> overrides;
    return overrides;
}
} // namespace

bool PlatformFindResource(std::string_view name, std::string_view type, std::span<const uint8_t>& out)
{
    out = {};
    const auto found = Overrides().find(Key(name, type));
    if (found != Overrides().end())
    {
        if (!found->second)
            return false;
        out = std::span<const uint8_t>(found->second->data(), found->second->size());
        return true;
    }
    for (const PlatformResourceEntry* entry = PlatformBuiltInResources; entry->name != nullptr; ++entry)
    {
        if (name == entry->name && type == entry->type)
        {
            out = std::span<const uint8_t>(entry->data, entry->size);
            return true;
        }
    }
    return false;
}

bool PlatformFirstResourceName(std::string_view type, std::string& name)
{
    name.clear();
    std::span<const uint8_t> ignored;
    for (const PlatformResourceEntry* entry = PlatformBuiltInResources; entry->name != nullptr; ++entry)
    {
        if (type == entry->type && PlatformFindResource(entry->name, type, ignored))
        {
            name = entry->name;
            return true;
        }
    }
    for (const auto& [key, bytes] : Overrides())
    {
        if (key.second == type && bytes)
        {
            name = key.first;
            return true;
        }
    }
    return false;
}

void PlatformOverrideResource(std::string_view name, std::string_view type, std::span<const uint8_t> bytes)
{
    Overrides()[Key(name, type)] = std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void PlatformHideResource(std::string_view name, std::string_view type)
{
    Overrides()[Key(name, type)] = std::nullopt;
}

void PlatformClearResourceOverrides()
{
    Overrides().clear();
}
