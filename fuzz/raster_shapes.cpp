// Fuzz target: the first 16 bytes are two 32-bit line ends drawn with VX5DrawLine; the rest are
// float point pairs (any value, infinities and not-a-number included) of a polygon drawn as an
// outline, filled and filled with a pattern, all into a small padded A8R8G8B8 region. Every draw
// ends, and no texel outside the region is written.
#include "vx5/2d/VX5DynamicPoly.h"
#include "vx5/3d/VX5Raster.h"
#include "vx5/types/VX5Colour.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t Width = 16;
constexpr int32_t Height = 12;
// Four bytes of padding after each row, which no draw may touch.
constexpr int32_t Pitch = Width * 4 + 4;
constexpr uint8_t Padding = 0xA5;

template <class Value> Value Read(const uint8_t* data)
{
    Value value;
    std::memcpy(&value, data, sizeof(value));
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 16 || size > 16 + 64 * 8)
        return 0;
    std::vector<uint8_t> bytes(static_cast<size_t>(Pitch) * Height, Padding);
    const VX5RasterRegion target{Width, Height, Pitch, VX5Colour::FormatA8R8G8B8, bytes.data()};
    std::vector<uint8_t> patternBytes(4 * 4 * 4, 0x80);
    const VX5RasterRegion pattern{4, 4, 16, VX5Colour::FormatA8R8G8B8, patternBytes.data()};
    const VX5ByteColour ink{1, 2, 3, 4};
    VX5DrawLine(target, Read<int32_t>(data), Read<int32_t>(data + 4), Read<int32_t>(data + 8),
                Read<int32_t>(data + 12), ink);
    VX5DynamicPoly polygon;
    for (size_t at = 16; at + 8 <= size; at += 8)
        polygon.AddPoint(VX5Vector(Read<float>(data + at), Read<float>(data + at + 4)));
    VX5DrawPolygon(target, polygon, ink);
    VX5FillPolygon(target, polygon, ink);
    VX5FillPolygonPattern(target, polygon, pattern, VX5Vector(Read<float>(data), Read<float>(data + 4)),
                          VX5Vector(Read<float>(data + 8), Read<float>(data + 12)));
    for (int32_t row = 0; row < Height; ++row)
        for (int32_t column = Width * 4; column < Pitch; ++column)
            if (bytes[static_cast<size_t>(row) * Pitch + column] != Padding)
                std::abort();
    return 0;
}
