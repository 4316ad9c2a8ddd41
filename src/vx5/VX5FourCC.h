// VX5FourCC: four-character ids (file systems, class ids, string tables) as 32-bit values.
#pragma once

#include <cstdint>

// The value of four characters with the first in the most significant byte, as a multi-character
// constant gives it: VX5FourCC("DFLT") == 0x44464C54.
constexpr uint32_t VX5FourCC(const char (&text)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}
