// PlatformImage: four-channel pixel pictures in memory and their PNG form in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How the four 8-bit channels of a pixel lie in memory, first byte first. BGRA8 is the layout of
// a 32-bit ARGB texel stored little-endian (the render targets' colour format).
enum class PlatformPixelFormat : uint32_t
{
    BGRA8,
    RGBA8,
};

// One pixel's channels, whatever the layout it came from.
struct PlatformRGBA
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const PlatformRGBA&) const = default;
};

// Pictures no larger than this on either side are encoded and decoded; larger ones are refused,
// so that a picture header from outside cannot ask for gigabytes.
inline constexpr uint32_t PlatformImageMaxSide = 16384;

/*
 A picture of width x height pixels held in memory as rows of four bytes per pixel, without
 padding. It is what a render target is read back into (the headless graphics device draws into
 one directly) and what the PNG encoder takes. The rows lie top row first, unless the picture is
 bottom-up, as a read-back that starts at the lowest row delivers them; pixel coordinates always
 count y from the top, and the encoder writes the picture upright either way.

 Does not scale, convert or draw: it only holds pixels.
*/
class PlatformImage
{
public:
    // An empty picture (0 x 0).
    PlatformImage() = default;
    // A picture with every byte 0; sides above PlatformImageMaxSide are refused (std::length_error).
    PlatformImage(uint32_t width, uint32_t height, PlatformPixelFormat format, bool bottomUp = false);

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    PlatformPixelFormat GetFormat() const { return m_format; }
    bool IsBottomUp() const { return m_bottomUp; }
    // Bytes from one row to the next: four per pixel.
    size_t GetStride() const { return static_cast<size_t>(m_width) * 4; }
    uint8_t* GetData() { return m_pixels.data(); }
    const uint8_t* GetData() const { return m_pixels.data(); }
    size_t GetSize() const { return m_pixels.size(); }

    // Sets every pixel to the colour.
    void Fill(PlatformRGBA colour);
    // x and y must lie inside the picture (std::out_of_range otherwise); y counts from the top.
    void SetPixel(uint32_t x, uint32_t y, PlatformRGBA colour);
    PlatformRGBA GetPixel(uint32_t x, uint32_t y) const;

private:
    size_t Offset(uint32_t x, uint32_t y) const;

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    PlatformPixelFormat m_format = PlatformPixelFormat::BGRA8;
    bool m_bottomUp = false;
    std::vector<uint8_t> m_pixels;
};

// Encodes the picture as a PNG file in memory (8 bits per channel, with alpha, no palette) and
// replaces out with its bytes. Answers false, out empty and the reason in error (when given) for
// an empty picture or an encoder failure.
bool PlatformEncodePNG(const PlatformImage& image, std::vector<uint8_t>& out, std::string* error = nullptr);

// Decodes PNG file bytes into a top-down picture of the given layout (any PNG colour type and depth
// becomes four 8-bit channels). Answers false, out empty and the reason in error (when given) for
// bytes that are not a whole, valid PNG file or whose sides exceed PlatformImageMaxSide.
bool PlatformDecodePNG(const uint8_t* data, size_t size, PlatformPixelFormat format, PlatformImage& out,
                       std::string* error = nullptr);
