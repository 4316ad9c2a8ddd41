// LittleEndianBytes: appending 16- and 32-bit values, low byte first, to the bytes of a test file.
#pragma once

#include <cstdint>
#include <vector>

inline void AppendLE16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendLE32(std::vector<uint8_t>& bytes, uint32_t value)
{
    AppendLE16(bytes, value & 0xFFFF);
    AppendLE16(bytes, value >> 16);
}
