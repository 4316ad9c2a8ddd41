// Fuzz target: the language-file reader must load any bytes, and every string it registers must
// be found again by index and by name; decoding a text may only fail with VX5UnicodeException.
// Every category a name is filed in must list that name among its members.
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5Language table;
    table.LoadLanguageContent("fuzz.str", std::string(reinterpret_cast<const char*>(data), size), "en");
    for (uint32_t index = 1; index <= table.GetCount(); ++index)
    {
        const VX5UTF8String entry = table.GetString(index);
        const std::string name = table.GetName(index);
        if (table.FindIndex(name) != index)
            __builtin_trap();
        if (entry.HasText() && entry.GetEnd() < entry.GetBegin())
            __builtin_trap();
        try
        {
            VX5WideFromUTF8(entry);
        }
        catch (const VX5UnicodeException&)
        {
        }
        for (const std::string& category : table.GetCategories(name))
        {
            const std::vector<std::string>& members = table.GetCategoryMembers(category);
            if (std::find(members.begin(), members.end(), name) == members.end())
                __builtin_trap();
        }
    }
    return 0;
}
