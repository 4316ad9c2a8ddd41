// Fuzz target: the JPEG reader describes and decodes any bytes or refuses them, and a decoded
// image has the size its header gave.
#include "vx5/Resources/VX5ImageJPEGReader.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        const VX5ImageInfo info = VX5ImageJPEGReader::Describe(data, size);
        const VX5Image image = VX5ImageJPEGReader::Decode(data, size);
        if (image.GetInfo() != info || image.GetLevel(0, 0).bytes.size() != size_t{info.width} * info.height * 4)
            std::abort();
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}
