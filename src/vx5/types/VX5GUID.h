// VX5GUID: the 16-byte globally unique identifier record.
#pragma once

#include <cstdint>

// A plain value: 32-bit Data1, 16-bit Data2 and Data3, then eight bytes. Text forms are made and
// read by VX5GUIDToString and VX5StringToGUID (vx5/VX5StringUtils.h). All zero by default.
struct VX5GUID
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    bool operator==(const VX5GUID&) const = default;
};
