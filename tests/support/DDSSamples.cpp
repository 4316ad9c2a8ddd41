// DDSSamples: the header fields and texels of the sample DDS files.
#include "support/DDSSamples.h"

// Builds small DDS files in memory by writing 32-bit header fields at fixed offsets into a zeroed
// buffer. The caller sizes the buffer first, as this writer needs four bytes from the offset on
// and does not grow it. Fields that are not written stay zero.
void PutDDSWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> MakeDDS(uint32_t width, uint32_t height, uint32_t levels, uint32_t fourCC, size_t dataBytes,
                             uint32_t caps2, uint32_t depth)
{
    // The header takes 128 bytes: the four letters "DDS " and a 124-byte structure, with the texel
    // data straight after it.
    std::vector<uint8_t> bytes(128 + dataBytes, 0);
    PutDDSWord(bytes, 0, 0x20534444);
    PutDDSWord(bytes, 4, 124);
    PutDDSWord(bytes, 8, 0x1007 | (levels > 1 ? 0x20000 : 0));
    PutDDSWord(bytes, 12, height);
    PutDDSWord(bytes, 16, width);
    PutDDSWord(bytes, 24, depth);
    PutDDSWord(bytes, 28, levels);
    PutDDSWord(bytes, 76, 32);
    if (fourCC != 0)
    {
        PutDDSWord(bytes, 80, 0x4);
        PutDDSWord(bytes, 84, fourCC);
    }
    else
    {
        PutDDSWord(bytes, 80, 0x41);
        PutDDSWord(bytes, 88, 32);
        PutDDSWord(bytes, 92, 0xFF0000);
        PutDDSWord(bytes, 96, 0xFF00);
        PutDDSWord(bytes, 100, 0xFF);
        PutDDSWord(bytes, 104, 0xFF000000u);
    }
    PutDDSWord(bytes, 112, caps2);
    return bytes;
}

// The data length follows the number of texels, so the caller supplies width times height of them.
// A texel 0xAARRGGBB is stored as the bytes BB, GG, RR, AA.
std::vector<uint8_t> MakeDDS(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels)
{
    std::vector<uint8_t> bytes = MakeDDS(width, height, 1, 0, texels.size() * 4);
    for (size_t index = 0; index < texels.size(); ++index)
        PutDDSWord(bytes, 128 + index * 4, texels[index]);
    return bytes;
}

// The colour is stored twice, low byte first: 0xF800 gives 00 F8 00 F8, then four index bytes.
std::vector<uint8_t> SolidDXT1Block(uint16_t colour)
{
    // Both end colours the same and every texel index 0.
    return {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour),
            static_cast<uint8_t>(colour >> 8), 0, 0, 0, 0};
}
