// Fuzz target: any bytes are described and decoded as an image file, or refused; what is decoded
// agrees with its description and goes through conversion and fitting to a smaller size.
#include "vx5/Resources/VX5ImageConverter.h"
#include "vx5/Resources/VX5ImageDecoder.h"
#include "vx5/Resources/VX5ImageFitter.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        const VX5ImageInfo info = VX5ImageDecoder::Describe(data, size);
        const VX5Image image = VX5ImageDecoder::Decode(data, size);
        if (image.GetInfo() != info)
            std::abort();
        // Keep each run quick: work on small images only.
        if (static_cast<uint64_t>(info.width) * info.height * info.depth <= 256 * 256)
        {
            VX5ImageConverter::ToA8R8G8B8(image);
            VX5ImageFitter::Fit(image, (info.width + 1) / 2, (info.height + 1) / 2, 0);
        }
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}
