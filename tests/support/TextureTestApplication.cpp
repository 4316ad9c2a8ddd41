// TextureTestApplication: the folder mounted for the texture tests, and their PNG fixtures.
#include "support/TextureTestApplication.h"

#include "platform/PlatformImage.h"
#include "vx5/VX5FileManager.h"
#include "vx5/files/VX5Win32FileSystem.h"

// Gives the application a file manager over a temporary folder and encodes PNG images that a test
// can write there. The manager is initialised and has its folder mounted before the application
// receives it.
TextureTestApplication::TextureTestApplication()
{
    auto* files = new VX5FileManager(nullptr);
    files->Init();
    files->Mount(new VX5Win32FileSystem(m_folder.WideText()), 0);
    SetFileManager(files);
}

std::vector<uint8_t> MakePNG(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels)
{
    PlatformImage image(width, height, PlatformPixelFormat::BGRA8);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // The list must hold at least width * height texels. The shifts take 0x80FF4020 apart
            // into red 0xFF, green 0x40, blue 0x20 and alpha 0x80.
            const uint32_t texel = texels[static_cast<size_t>(y) * width + x];
            image.SetPixel(x, y,
                           PlatformRGBA{static_cast<uint8_t>(texel >> 16), static_cast<uint8_t>(texel >> 8),
                                        static_cast<uint8_t>(texel), static_cast<uint8_t>(texel >> 24)});
        }
    std::vector<uint8_t> bytes;
    PlatformEncodePNG(image, bytes);
    return bytes;
}
