// VX5ConfigAttribute: one attribute of a configuration node, and the table of attribute names
// that the readers know by number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An attribute as a configuration file wrote it: its name keeps its case, its value is the text
// as written. The id is the name's number in the table below (0 for a name not in it), so that
// the readers can find "type", "encoding" and "numvals" without comparing texts.
struct VX5ConfigAttribute
{
    // The table of known names: 0 "unknown", 1 "type", 2 "encoding", 3 "numvals", 4 "name",
    // 5 "id".
    static constexpr uint32_t IdUnknown = 0;
    static constexpr uint32_t IdType = 1;
    static constexpr uint32_t IdEncoding = 2;
    static constexpr uint32_t IdNumVals = 3;
    static constexpr uint32_t IdName = 4;
    static constexpr uint32_t IdId = 5;

    // The id of name in the table, matched exactly (case-sensitive); 0 when it is not there.
    static uint32_t IdFromName(std::string_view name);
    // The table's name for id; "" for ids of 6 and more.
    static std::string_view NameFromId(uint32_t id);

    uint32_t id = IdUnknown;
    std::string name;
    std::string value;
};
