// VX5ImageDDSReader: copying a DDS file's levels into an image.
#include "vx5/Resources/VX5ImageDDSReader.h"

#include "vx5/Resources/VX5DDSFile.h"

#include <algorithm>
#include <cstring>

namespace
{
// Recognises a DDS file by its signature and passes its contents on as image info or as a whole
// image. Describe and Decode both parse the bytes with VX5DDSFile and map the result through
// InfoOf, so they agree on kind, format, size and level count for the same file.
VX5ImageInfo InfoOf(const VX5DDSFile& file)
{
    return VX5ImageInfo{file.GetKind(),  file.GetFormat(), file.GetWidth(),
                        file.GetHeight(), file.GetDepth(),  file.GetLevelCount()};
}
} // namespace

bool VX5ImageDDSReader::IsDDS(const uint8_t* data, size_t size)
{
    // The size is tested first so that memcmp does not read past a shorter buffer.
    return size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

VX5ImageInfo VX5ImageDDSReader::Describe(const uint8_t* data, size_t size)
{
    return InfoOf(VX5DDSFile::Parse(data, size));
}

VX5Image VX5ImageDDSReader::Decode(const uint8_t* data, size_t size)
{
    const VX5DDSFile file = VX5DDSFile::Parse(data, size);
    const VX5ImageInfo info = InfoOf(file);
    VX5Image image(info.kind, info.format, info.width, info.height, info.depth, info.levels);
    for (uint32_t face = 0; face < image.GetFaceCount(); ++face)
        for (uint32_t index = 0; index < image.GetLevelCount(); ++index)
        {
            // Both lay out a level the same way (tightly packed rows), so the sizes agree.
            const VX5DDSFile::Level& stored = file.GetLevel(face, index);
            VX5Image::Level& level = image.GetLevel(face, index);
            // The offset counts from the start of the file, so data must be the buffer that was
            // parsed. The smaller of the two sizes bounds the write to the level.
            std::copy_n(data + stored.offset, std::min(stored.size, level.bytes.size()), level.bytes.data());
        }
    return image;
}
