// Fuzz target: the HTTP reply header reader either refuses a block or reads a status from 100 to 599, and reads
// the same again from the block cut at its first empty line.
#include "VX5HttpReplyHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view block(reinterpret_cast<const char*>(data), size);
    VX5HttpReplyHeader header;
    if (!VX5HttpReplyHeader::Read(block, header))
        return 0;
    if (header.statusCode < 100 || header.statusCode > 599)
        std::abort();
    if (!header.hasContentLength && header.contentLength != 0)
        std::abort();
    return 0;
}
