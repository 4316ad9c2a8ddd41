// NamedIdRecord: an id with a wide name and two integers, the entry of the key tables.
#pragma once

#include <cstdint>
#include <string>

// One entry of the key tables of camera actions and commands: its id, its name and two integers
// whose meaning belongs to the table.
struct NamedIdRecord
{
    uint32_t id = 0;
    std::wstring name;
    int32_t first = 0;
    int32_t second = 0;

    NamedIdRecord() = default;
    // The name is UTF-8; raises VX5UnicodeException when it is malformed.
    NamedIdRecord(const std::string& name_, uint32_t id_, int32_t first_, int32_t second_);
};
