// Fuzz target: the AVI reader parses any bytes or refuses them, and reads and copies a few frames
// of what it accepts (looping) into a region of the frame's size.
#include "vx5/Resources/VX5AVIReader.h"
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
    VX5AVIReader reader;
    reader.SetFile(&file);
    try
    {
        reader.Parse();
        std::vector<uint8_t> texels(static_cast<size_t>(reader.GetWidth()) * reader.GetHeight() * 4);
        const VX5RasterRegion region{static_cast<int32_t>(reader.GetWidth()), static_cast<int32_t>(reader.GetHeight()),
                                     static_cast<int32_t>(reader.GetWidth() * 4), 21, texels.data()};
        for (int frame = 0; frame < 3; ++frame)
        {
            reader.ReadFrame();
            reader.CopyFrame(region);
        }
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}
