// Fuzz target: judging a sound cache file against its Ogg file's comments and format must answer or
// raise the comparison errors for any bytes, never read outside them.
#include "vx5/Sound/VX5OggWaveCache.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    VX5Buffer file(nullptr);
    file.Allocate(static_cast<uint32_t>(size), 0);
    if (size > 0)
        std::memcpy(file.GetData(), data, size);
    try
    {
        VX5OggWaveCache::IsCacheFileOf(file, "DATE=2008-05-01 12:00\n", 1, 22050, L"input.ogg", L"input.wav");
    }
    catch (const VX5Exception&)
    {
        // refused: a note without comments
    }
    return 0;
}
