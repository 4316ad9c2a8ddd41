// Fuzz target: the Theora decoder decodes a few frames of any bytes (looping) or refuses them,
// never reading for ever, and copies small frames into a region of their size.
#include "vx5/Resources/VX5TheoraDecoder.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VX5Buffer file(nullptr);
    file.Allocate(static_cast<uint32_t>(size), 0);
    if (size > 0)
        std::memcpy(file.GetData(), data, size);
    VX5TheoraDecoder decoder("fuzz.ogg");
    decoder.SetFile(&file);
    try
    {
        for (int frame = 0; frame < 3; ++frame)
        {
            decoder.DecodeNextFrame();
            const uint32_t width = decoder.GetFrameWidth();
            const uint32_t height = decoder.GetFrameHeight();
            if (static_cast<uint64_t>(width) * height > 256 * 256)
                continue;
            std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
            decoder.CopyFrame(VX5RasterRegion{static_cast<int32_t>(width), static_cast<int32_t>(height),
                                              static_cast<int32_t>(width * 4), 21, texels.data()});
        }
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}
