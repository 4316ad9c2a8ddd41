// VX5DDSFile: reading and checking the DDS header and the place of every level.
#include "vx5/Resources/VX5DDSFile.h"

#include "vx5/VX5Exception.h"

#include <algorithm>
#include <string>

namespace
{
// Checks a DDS header held in memory and works out where each level's texels lie, without copying
// them. Parse reads the kind and size first, then the texel format, then the level count, because
// each check relies on the ones before it. A running offset then moves through the faces and their
// levels, and each level must fit in the bytes that remain before it is recorded. What comes back
// holds offsets into the caller's bytes, not pointers. Whatever does not fit ends in Refuse, which
// throws.
constexpr uint32_t Magic = 0x20534444; // "DDS "
constexpr size_t HeaderSize = 124;
constexpr size_t DataStart = 4 + HeaderSize;
constexpr uint32_t FlagMipMapCount = 0x20000;
constexpr uint32_t PixelFourCC = 0x4;
constexpr uint32_t PixelRGB = 0x40;
constexpr uint32_t Caps2CubeMap = 0x200;
constexpr uint32_t Caps2AllFaces = 0xFC00;
constexpr uint32_t Caps2Volume = 0x200000;

// Checks no bounds itself: Parse has made sure of the 128 leading bytes, and the highest offset
// read from the header is 108.
uint32_t ReadU32(const uint8_t* data, size_t offset)
{
    return static_cast<uint32_t>(data[offset]) | static_cast<uint32_t>(data[offset + 1]) << 8 |
           static_cast<uint32_t>(data[offset + 2]) << 16 | static_cast<uint32_t>(data[offset + 3]) << 24;
}

// Being noreturn lets ReadFormat end in a call to it without a return value.
[[noreturn]] void Refuse(const std::string& why)
{
    VX5_THROW(VX5Exception, "Error reading DDS file. " + why);
}

// The texel format of the header's pixel-format record.
VX5DDSFile::Format ReadFormat(const uint8_t* header)
{
    const uint32_t flags = ReadU32(header, 76);
    if ((flags & PixelFourCC) != 0)
    {
        const uint32_t fourCC = ReadU32(header, 80);
        // The comparison relies on these three enumerators having their four-character codes as
        // values.
        for (VX5DDSFile::Format format :
             {VX5DDSFile::Format::DXT1, VX5DDSFile::Format::DXT3, VX5DDSFile::Format::DXT5})
            if (fourCC == static_cast<uint32_t>(format))
                return format;
        Refuse("Unsupported compressed format.");
    }
    if ((flags & PixelRGB) == 0)
        Refuse("Unsupported texel format.");
    const uint32_t bits = ReadU32(header, 84);
    const uint32_t red = ReadU32(header, 88);
    const uint32_t green = ReadU32(header, 92);
    const uint32_t blue = ReadU32(header, 96);
    const uint32_t alpha = ReadU32(header, 100);
    // The colour masks must match exactly, while an alpha mask other than the top byte is not
    // refused: the texels are then read as having no alpha.
    if (bits == 32 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF)
        return alpha == 0xFF000000u ? VX5DDSFile::Format::A8R8G8B8 : VX5DDSFile::Format::X8R8G8B8;
    if (bits == 24 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF)
        return VX5DDSFile::Format::R8G8B8;
    if (bits == 16 && red == 0xF800 && green == 0x7E0 && blue == 0x1F)
        return VX5DDSFile::Format::R5G6B5;
    Refuse("Unsupported texel format.");
}

} // namespace

VX5DDSFile VX5DDSFile::Parse(const uint8_t* data, size_t size)
{
    if (size < DataStart || ReadU32(data, 0) != Magic || ReadU32(data, 4) != HeaderSize)
        Refuse("Not a DDS file.");
    // Offsets from here on count from the header's own size field, 4 bytes into the file.
    const uint8_t* header = data + 4;
    VX5DDSFile file;
    file.m_height = ReadU32(header, 8);
    file.m_width = ReadU32(header, 12);
    const uint32_t caps2 = ReadU32(header, 108);
    // Volume is tested first, so a file with both bits set is read as a volume. Without either bit
    // the kind stays 2-D and the depth 1, which passes the depth check below.
    if ((caps2 & Caps2Volume) != 0)
    {
        file.m_kind = Kind::Volume;
        file.m_depth = ReadU32(header, 20);
    }
    else if ((caps2 & Caps2CubeMap) != 0)
    {
        if ((caps2 & Caps2AllFaces) != Caps2AllFaces)
            Refuse("A cube map must hold all six faces.");
        file.m_kind = Kind::Cube;
    }
    if (file.m_width == 0 || file.m_height == 0 || file.m_width > MaxSide || file.m_height > MaxSide ||
        file.m_depth == 0 || file.m_depth > MaxDepth)
        Refuse("Bad size: " + std::to_string(file.m_width) + " x " + std::to_string(file.m_height) + " x " +
               std::to_string(file.m_depth) + ".");
    file.m_format = ReadFormat(header);
    // A file without the flag has one level whatever its count field says, and a flagged count of
    // 0 is taken as 1 too.
    file.m_levelCount = (ReadU32(header, 4) & FlagMipMapCount) != 0 ? ReadU32(header, 24) : 1;
    if (file.m_levelCount == 0)
        file.m_levelCount = 1;
    // Bounds the loops below, since the count comes straight from the file.
    if (file.m_levelCount > VX5ImageChainLength(file.m_width, file.m_height, file.m_depth))
        Refuse("More levels than the texture's size allows: " + std::to_string(file.m_levelCount) + ".");

    const bool compressed = file.IsCompressed();
    const uint64_t unit = VX5ImageUnitBytes(file.m_format);
    uint64_t offset = DataStart;
    for (uint32_t face = 0; face < file.GetFaceCount(); ++face)
        for (uint32_t index = 0; index < file.m_levelCount; ++index)
        {
            Level level;
            level.width = std::max(1u, file.m_width >> index);
            level.height = std::max(1u, file.m_height >> index);
            level.depth = std::max(1u, file.m_depth >> index);
            // Blocks cover 4 x 4 texels and a partial block counts as whole: a width of 5 gives 2
            // blocks, a width of 1 gives 1.
            const uint64_t columns = compressed ? (level.width + 3) / 4 : level.width;
            const uint64_t rows = compressed ? (level.height + 3) / 4 : level.height;
            const uint64_t bytes = columns * unit * rows * level.depth; // at most 2^14 * 4 * 2^14 * 2^11
            // Compares with the bytes left rather than adding to the offset; the min keeps the
            // subtraction from going below 0.
            if (bytes > size - std::min<uint64_t>(offset, size))
                Refuse("The texels run past the end of the file.");
            // Rows follow each other without padding: 5 texels of 3 bytes give a pitch of 15.
            level.pitch = static_cast<uint32_t>(columns * unit);
            level.offset = static_cast<size_t>(offset);
            level.size = static_cast<size_t>(bytes);
            offset += bytes;
            // Faces outermost and levels inside is the order GetLevel indexes by: with 3 levels
            // per face, level 1 of face 2 is entry 2 * 3 + 1 = 7.
            file.m_levels.push_back(level);
        }
    return file;
}
