// VX5ImageJPEGReader: libjpeg's decompressor over the file's bytes, its errors brought back by a jump.
#include "vx5/Resources/VX5ImageJPEGReader.h"

#include "vx5/VX5Exception.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace
{
// Every 8 x 8 block of every channel is coded in at least one bit.
constexpr uint64_t MostTexelsPerByte = 8 * 64;

[[noreturn]] void Refuse(const std::string& why)
{
    VX5_THROW(VX5Exception, "Error reading JPEG file. " + why);
}

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// reading function, which then throws. Between the jump's set-up and the jump only C calls run,
// so no C++ object is skipped.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info)
{
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
    manager->base.format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (damaged but readable data) are not printed.
void EmitMessage(j_common_ptr, int) {}

struct Reading
{
    jpeg_decompress_struct info;
    ErrorManager errors;
};

void Begin(Reading& reading)
{
    reading.info.err = jpeg_std_error(&reading.errors.base);
    reading.errors.base.error_exit = ErrorExit;
    reading.errors.base.emit_message = EmitMessage;
    reading.errors.message[0] = '\0';
    jpeg_create_decompress(&reading.info);
}

// Reads the headers (true) or stops at an error (false, the message in reading.errors).
bool ReadHeader(Reading& reading, const uint8_t* data, size_t size)
{
    if (setjmp(reading.errors.jump) != 0)
        return false;
    jpeg_mem_src(&reading.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&reading.info, TRUE);
    return true;
}

// Decodes every row into texels (B, G, R, A), width × 4 bytes a row; false at an error.
bool ReadTexels(Reading& reading, uint8_t* texels, size_t pitch)
{
    if (setjmp(reading.errors.jump) != 0)
        return false;
    reading.info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&reading.info);
    while (reading.info.output_scanline < reading.info.output_height)
    {
        JSAMPROW row = texels + reading.info.output_scanline * pitch;
        jpeg_read_scanlines(&reading.info, &row, 1);
    }
    jpeg_finish_decompress(&reading.info);
    return true;
}

VX5ImageInfo CheckHeader(const Reading& reading, size_t size)
{
    const uint32_t width = reading.info.image_width;
    const uint32_t height = reading.info.image_height;
    const uint64_t texels = static_cast<uint64_t>(width) * height;
    if (width == 0 || height == 0 || width > VX5ImageMaxSide || height > VX5ImageMaxSide || texels > VX5ImageMaxTexels)
        Refuse("Bad size: " + std::to_string(width) + " x " + std::to_string(height) + ".");
    if (texels > MostTexelsPerByte * size * static_cast<uint64_t>(reading.info.num_components))
        Refuse("The file is too short for its size.");
    return VX5ImageInfo{VX5ImageKind::Texture2D, VX5ImageFormat::A8R8G8B8, width, height, 1, 1};
}

// The decompressor, destroyed however reading ends.
class Decompressor
{
public:
    Decompressor() { Begin(m_reading); }
    ~Decompressor() { jpeg_destroy_decompress(&m_reading.info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    Reading& Get() { return m_reading; }
    [[noreturn]] void Fail() const { Refuse(std::string(m_reading.errors.message) + "."); }

private:
    Reading m_reading{};
};
} // namespace

bool VX5ImageJPEGReader::IsJPEG(const uint8_t* data, size_t size)
{
    size_t at = 0;
    while (at < size && data[at] == 0xFF)
        ++at;
    return at > 0 && at < size && data[at] == 0xD8;
}

VX5ImageInfo VX5ImageJPEGReader::Describe(const uint8_t* data, size_t size)
{
    if (!IsJPEG(data, size))
        Refuse("Not a JPEG file.");
    Decompressor decompressor;
    if (!ReadHeader(decompressor.Get(), data, size))
        decompressor.Fail();
    return CheckHeader(decompressor.Get(), size);
}

VX5Image VX5ImageJPEGReader::Decode(const uint8_t* data, size_t size)
{
    if (!IsJPEG(data, size))
        Refuse("Not a JPEG file.");
    Decompressor decompressor;
    if (!ReadHeader(decompressor.Get(), data, size))
        decompressor.Fail();
    const VX5ImageInfo info = CheckHeader(decompressor.Get(), size);
    VX5Image image(info.kind, info.format, info.width, info.height, 1, 1);
    VX5Image::Level& level = image.GetLevel(0, 0);
    if (!ReadTexels(decompressor.Get(), level.bytes.data(), level.pitch))
        decompressor.Fail();
    if (decompressor.Get().info.output_width != info.width || decompressor.Get().info.output_height != info.height)
        Refuse("The decoded size differs from the header's.");
    return image;
}
