// Fuzz target: the WAV reader must accept or refuse any bytes as a wave file, and whatever it accepts
// must lie inside the bytes given.
#include "vx5/Sound/VX5WaveReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
void Fill(VX5Buffer& buffer, const uint8_t* data, size_t size)
{
    buffer.Allocate(static_cast<uint32_t>(size), 0);
    if (size > 0)
        std::memcpy(buffer.GetData(), data, size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    for (const bool withSamples : {false, true})
    {
        VX5Buffer file(nullptr);
        Fill(file, data, size);
        PlatformWaveFormat format;
        uint32_t dataSize = 0;
        std::vector<uint8_t> samples;
        try
        {
            const bool loaded =
                VX5ReadWave(file, "input.wav", format, dataSize, withSamples ? &samples : nullptr);
            if (dataSize > size)
                __builtin_trap();
            if (loaded && withSamples && samples.size() != dataSize)
                __builtin_trap();
            if (loaded && format.formatTag == 0)
                __builtin_trap();
        }
        catch (const VX5Exception&)
        {
            // refused: a "fmt " chunk of a size no wave format has
        }
    }
    VX5Buffer stream(nullptr);
    Fill(stream, data, size);
    PlatformWaveFormat format;
    uint32_t dataOffset = 0;
    uint32_t dataSize = 0;
    if (VX5FindWaveData(stream, format, dataOffset, dataSize) &&
        (static_cast<uint64_t>(dataOffset) + dataSize > size || stream.Tell() != dataOffset))
        __builtin_trap();
    return 0;
}
