// VX5ConfigAttribute: the table of attribute names known by number.
#include "vx5/Entities/VX5ConfigAttribute.h"

#include <array>

namespace
{
// Maps attribute names to small numbers and back: a name's id is its index in this table, so the
// entries must stay in the order of the Id constants in the header.
constexpr std::array<std::string_view, 6> NameTable = {"unknown", "type", "encoding",
                                                       "numvals", "name", "id"};
} // namespace

uint32_t VX5ConfigAttribute::IdFromName(std::string_view name)
{
    for (uint32_t id = 0; id < NameTable.size(); ++id)
        if (NameTable[id] == name)
            return id;
    return IdUnknown;
}

std::string_view VX5ConfigAttribute::NameFromId(uint32_t id)
{
    return id < NameTable.size() ? NameTable[id] : std::string_view();
}
