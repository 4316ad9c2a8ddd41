// PlatformUUID: new random (version 4) universally unique identifiers.
#pragma once

#include <array>
#include <cstdint>

// The sixteen bytes of a new random UUID, in the byte order of the GUID record (32-bit first
// field, two 16-bit fields, eight bytes), each field as a number: 122 random bits from the
// system's random source, with the version 4 and the RFC 4122 variant bits set. Raises
// std::runtime_error when the system cannot give random bytes.
struct PlatformUUIDFields
{
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};
};
PlatformUUIDFields PlatformCreateUUID();
