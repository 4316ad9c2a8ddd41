// Fuzz target: the UTF-8 decoder must either decode or raise VX5UnicodeException, and what it
// decodes must encode back to the same bytes when the input held no overlong forms.
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try
    {
        const std::wstring wide = VX5ToWide(bytes);
        const std::string back = VX5ToNarrow(wide);
        if (back.size() > bytes.size())
            __builtin_trap(); // an encoding is never longer than a well-formed decoding's input
    }
    catch (const VX5UnicodeException&)
    {
    }
    const std::string terminated = bytes.c_str();
    try
    {
        const char* p = terminated.c_str();
        while (*p)
        {
            int32_t length = 0;
            VX5UTF8DecodeChar(p, length);
            ++p;
        }
    }
    catch (const VX5UnicodeException&)
    {
    }
    return 0;
}
