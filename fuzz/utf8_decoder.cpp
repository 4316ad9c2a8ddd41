// Fuzz target: the UTF-8 decoder either decodes or raises VX5UnicodeException; what it decodes
// encodes back to the same bytes unless the input held overlong forms (then strictly fewer), and
// the string, character and stream forms agree.
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace
{
bool DecodeString(const std::string& bytes, std::wstring& out)
{
    try
    {
        VX5DecodeUTF8(bytes, out);
        return true;
    }
    catch (const VX5UnicodeException&)
    {
        return false;
    }
}

// Decodes a text without zero bytes through the per-character form.
bool DecodeByCharacter(const std::string& terminated, std::wstring& out)
{
    out.clear();
    try
    {
        for (const char* p = terminated.c_str(); *p != '\0'; ++p)
        {
            int32_t length = 0;
            const char* start = p;
            out += VX5UTF8DecodeChar(p, length);
            if (length < 1 || length > 4 || p - start != length - 1)
                __builtin_trap();
        }
        return true;
    }
    catch (const VX5UnicodeException&)
    {
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring wide;
    if (DecodeString(bytes, wide))
    {
        // Every decoded value fits four bytes, so encoding cannot raise here.
        const std::string back = VX5ToNarrow(wide);
        if (back != bytes && back.size() >= bytes.size())
            __builtin_trap();
        std::wstring again;
        if (!DecodeString(back, again) || again != wide)
            __builtin_trap();
        std::stringbuf written;
        VX5WriteUTF8(wide, written);
        if (written.str() != back)
            __builtin_trap();
    }

    const std::string terminated = bytes.c_str();
    std::wstring byString;
    std::wstring byCharacter;
    const bool stringDecoded = DecodeString(terminated, byString);
    const bool characterDecoded = DecodeByCharacter(terminated, byCharacter);
    if (stringDecoded != characterDecoded || (stringDecoded && byString != byCharacter))
        __builtin_trap();
    return 0;
}
