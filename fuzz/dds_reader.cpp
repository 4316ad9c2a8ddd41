// Fuzz target: the DDS reader must read or refuse any bytes, and every level it places must lie
// inside the bytes given.
#include "vx5/Resources/VX5DDSFile.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        const VX5DDSFile file = VX5DDSFile::Parse(data, size);
        for (uint32_t face = 0; face < file.GetFaceCount(); ++face)
            for (uint32_t level = 0; level < file.GetLevelCount(); ++level)
            {
                const VX5DDSFile::Level& placed = file.GetLevel(face, level);
                if (placed.offset > size || placed.size > size - placed.offset)
                    std::abort();
            }
    }
    catch (const VX5Exception&)
    {
    }
    return 0;
}
