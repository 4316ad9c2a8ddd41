// VX5XMLTextReader: decoding the UTF-8 characters of a text in memory.
#include "vx5/xml/VX5XMLTextReader.h"

#include "vx5/VX5UTF8Strings.h"

wchar_t VX5XMLByteSource::Decode(const char*& position, const char* end)
{
    int32_t length = 0;
    const auto first = static_cast<unsigned char>(*position++);
    return VX5UTF8DecodeSequence(
        first, [&]() -> int { return position == end ? -1 : static_cast<unsigned char>(*position++); }, length);
}
