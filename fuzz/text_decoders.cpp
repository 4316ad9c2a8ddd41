// Fuzz target: base64 decoding, URL unescaping and GUID reading of arbitrary text stay inside
// their buffers and agree with their encoders.
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the decoding capacity; the rest is the text.
    const size_t capacity = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<uint8_t> decoded(capacity);
    const size_t count = VX5Base64Decode(decoded.data(), capacity, text);
    if (count > capacity)
        __builtin_trap();
    const std::string encoded = VX5Base64Encode(decoded.data(), count);
    std::vector<uint8_t> again(count);
    if (VX5Base64Decode(again.data(), count, encoded) != count ||
        !std::equal(again.begin(), again.end(), decoded.begin()))
        __builtin_trap();

    for (const bool plus : {false, true})
    {
        if (VX5UnescapeURL(VX5EscapeURL(text, plus), plus) != text)
            __builtin_trap();
        if (VX5UnescapeURL(text, plus).size() > text.size())
            __builtin_trap();
    }

    VX5GUID guid;
    if (VX5StringToGUID(text, guid))
    {
        std::string written;
        VX5GUIDToString(guid, written);
        VX5GUID reread;
        if (!VX5StringToGUID(written, reread) || !(reread == guid))
            __builtin_trap();
    }
    else if (!(guid == VX5GUID{}))
    {
        __builtin_trap();
    }
    return 0;
}
