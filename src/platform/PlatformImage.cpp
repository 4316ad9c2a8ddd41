// PlatformImage: pixel storage, and PNG encoding and decoding through libpng's in-memory calls.
#include "platform/PlatformImage.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace
{
// Byte positions of red, green, blue and alpha inside one pixel.
struct ChannelOrder
{
    size_t r, g, b, a;
};

ChannelOrder OrderOf(PlatformPixelFormat format)
{
    // Lists the positions in the order r, g, b, a: in BGRA8 red is byte 2 and blue byte 0.
    return format == PlatformPixelFormat::BGRA8 ? ChannelOrder{2, 1, 0, 3} : ChannelOrder{0, 1, 2, 3};
}

png_uint_32 PNGFormatOf(PlatformPixelFormat format)
{
    return format == PlatformPixelFormat::BGRA8 ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
}

// Always answers false, so a caller can store the reason and leave in one return statement. On
// success the error string is not touched.
bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

std::string LibraryMessage(const png_image& image, const char* fallback)
{
    // libpng leaves its message empty when it has nothing to report, and then the fallback is
    // used.
    return image.message[0] != '\0' ? std::string(image.message) : std::string(fallback);
}
} // namespace

PlatformImage::PlatformImage(uint32_t width, uint32_t height, PlatformPixelFormat format, bool bottomUp)
    : m_width(width), m_height(height), m_format(format), m_bottomUp(bottomUp)
{
    if (width > PlatformImageMaxSide || height > PlatformImageMaxSide)
        throw std::length_error("picture side larger than the largest supported");
    // GetStride reads m_width, which the initialiser list has already set. At the largest sides
    // this is 65536 * 16384 bytes, 1 GiB.
    m_pixels.assign(GetStride() * height, 0);
}

// Turns a pixel position into a byte offset. SetPixel and GetPixel both rely on its range check
// before touching memory.
size_t PlatformImage::Offset(uint32_t x, uint32_t y) const
{
    if (x >= m_width || y >= m_height)
        throw std::out_of_range("pixel outside the picture");
    // In a bottom-up picture 10 wide and 4 high, pixel (2, 0) lies in memory row 3, at byte 3 * 40
    // + 8 = 128. The check above keeps the subtraction from wrapping.
    const size_t row = m_bottomUp ? m_height - 1 - y : y;
    return row * GetStride() + static_cast<size_t>(x) * 4;
}

void PlatformImage::Fill(PlatformRGBA colour)
{
    for (uint32_t y = 0; y < m_height; ++y)
        for (uint32_t x = 0; x < m_width; ++x)
            SetPixel(x, y, colour);
}

void PlatformImage::SetPixel(uint32_t x, uint32_t y, PlatformRGBA colour)
{
    uint8_t* pixel = m_pixels.data() + Offset(x, y);
    const ChannelOrder order = OrderOf(m_format);
    pixel[order.r] = colour.r;
    pixel[order.g] = colour.g;
    pixel[order.b] = colour.b;
    pixel[order.a] = colour.a;
}

PlatformRGBA PlatformImage::GetPixel(uint32_t x, uint32_t y) const
{
    const uint8_t* pixel = m_pixels.data() + Offset(x, y);
    const ChannelOrder order = OrderOf(m_format);
    return PlatformRGBA{pixel[order.r], pixel[order.g], pixel[order.b], pixel[order.a]};
}

bool PlatformEncodePNG(const PlatformImage& image, std::vector<uint8_t>& out, std::string* error)
{
    out.clear();
    if (image.GetWidth() == 0 || image.GetHeight() == 0)
        return Fail(error, "an empty picture has no PNG form");

    png_image description;
    // libpng expects the structure zeroed, with only the version and the picture's properties
    // filled in.
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    description.width = image.GetWidth();
    description.height = image.GetHeight();
    description.format = PNGFormatOf(image.GetFormat());
    // A negative stride tells the encoder that the first row in memory is the bottom one.
    const png_int_32 stride = static_cast<png_int_32>(image.GetStride());
    const png_int_32 rowStride = image.IsBottomUp() ? -stride : stride;

    // The first pass only measures, so that the output is allocated once at its exact size.
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&description, nullptr, &bytes, 0, image.GetData(), rowStride, nullptr))
        return Fail(error, LibraryMessage(description, "the PNG encoder failed"));
    out.resize(bytes);
    // On entry bytes is the room in out, on return the number written, to which out is then
    // trimmed.
    if (!png_image_write_to_memory(&description, out.data(), &bytes, 0, image.GetData(), rowStride, nullptr))
    {
        out.clear();
        return Fail(error, LibraryMessage(description, "the PNG encoder failed"));
    }
    out.resize(bytes);
    return true;
}

bool PlatformDecodePNG(const uint8_t* data, size_t size, PlatformPixelFormat format, PlatformImage& out,
                       std::string* error)
{
    out = PlatformImage();
    if (data == nullptr || size == 0)
        return Fail(error, "no PNG bytes");

    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    // Reads the header only, so the sides can be checked before memory for the pixels is
    // allocated.
    if (!png_image_begin_read_from_memory(&description, data, size))
        return Fail(error, LibraryMessage(description, "not a PNG file"));
    if (description.width == 0 || description.height == 0 || description.width > PlatformImageMaxSide ||
        description.height > PlatformImageMaxSide)
    {
        // A successful begin holds the reader's state until the read is finished or freed, so
        // leaving early must free it.
        png_image_free(&description);
        return Fail(error, "the PNG picture is larger than the largest supported");
    }
    // Has to follow the begin call, which fills format from the file; setting it here asks libpng
    // to convert to the wanted layout.
    description.format = PNGFormatOf(format);
    PlatformImage picture(description.width, description.height, format, false);
    // No background colour is needed because alpha is kept, and no colour map because the format
    // is not a palette one.
    if (!png_image_finish_read(&description, nullptr, picture.GetData(),
                               static_cast<png_int_32>(picture.GetStride()), nullptr))
    {
        png_image_free(&description);
        // The message is stored in the structure itself, so it can still be read after the free.
        return Fail(error, LibraryMessage(description, "the PNG file is damaged"));
    }
    // Filled only after a complete read, so a damaged file leaves out empty instead of half
    // decoded.
    out = std::move(picture);
    return true;
}
