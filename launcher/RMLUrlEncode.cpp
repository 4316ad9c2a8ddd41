// RMLUrlEncode: percent-encoding byte by byte.
#include "RMLUrlEncode.h"

// Encodes each byte by itself, without regard to characters, so the two UTF-8 bytes C3 A9 become
// "%C3%A9".
std::string RMLUrlEncode(const std::string& bytes, bool blankAsPlus)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : bytes)
    {
        // Where char is signed, bytes from 0x80 up would be negative and the shift would index
        // outside Digits.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9'))
            encoded += c;
        else if (byte == ' ' && blankAsPlus)
            encoded += '+';
        else
        {
            encoded += '%';
            encoded += Digits[byte >> 4];
            encoded += Digits[byte & 15];
        }
    }
    return encoded;
}
