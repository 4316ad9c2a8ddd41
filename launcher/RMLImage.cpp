// RMLImage: PNG skin files, premultiplied, blended and copied.
#include "RMLImage.h"

#include "platform/PlatformMessageBox.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

void RMLImage::Load(uint32_t id, bool premultiply, PlatformMessageBox& boxes, const std::string& folder)
{
    m_picture = PlatformImage();
    std::ifstream file(folder + "/" + std::to_string(id) + ".png", std::ios::binary);
    if (!file)
        return;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    PlatformImage picture;
    if (!PlatformDecodePNG(bytes.data(), bytes.size(), PlatformPixelFormat::RGBA8, picture))
    {
        boxes.ShowOk("Error", "Error with resource: " + std::to_string(id), PlatformMessageBoxIcon::Error);
        return;
    }
    if (premultiply)
        Premultiply(picture);
    m_picture = std::move(picture);
}

void RMLImage::Premultiply(PlatformImage& picture)
{
    uint8_t* pixel = picture.GetData();
    for (size_t i = 0; i < picture.GetSize(); i += 4)
    {
        const uint32_t alpha = pixel[i + 3];
        if (alpha == 255)
            continue;
        for (size_t c = 0; c < 3; ++c)
            pixel[i + c] = static_cast<uint8_t>((pixel[i + c] * alpha + 127) / 255);
    }
}

void RMLImage::Blend(PlatformImage& target, int32_t x, int32_t y, int32_t width) const
{
    if (!IsLoaded())
        return;
    const int32_t drawnWidth = width < 0 ? GetWidth() : width;
    const int32_t targetWidth = static_cast<int32_t>(target.GetWidth());
    const int32_t targetHeight = static_cast<int32_t>(target.GetHeight());
    const bool swap = target.GetFormat() == PlatformPixelFormat::BGRA8;
    for (int32_t row = 0; row < GetHeight(); ++row)
    {
        const int32_t ty = y + row;
        if (ty < 0 || ty >= targetHeight)
            continue;
        for (int32_t column = 0; column < drawnWidth; ++column)
        {
            const int32_t tx = x + column;
            if (tx < 0 || tx >= targetWidth)
                continue;
            const int32_t sourceColumn = drawnWidth == GetWidth() ? column : column * GetWidth() / drawnWidth;
            const uint8_t* source = m_picture.GetData() + static_cast<size_t>(row) * m_picture.GetStride() +
                                    static_cast<size_t>(sourceColumn) * 4;
            uint8_t* destination =
                target.GetData() + static_cast<size_t>(ty) * target.GetStride() + static_cast<size_t>(tx) * 4;
            const uint32_t rest = 255u - source[3];
            for (size_t c = 0; c < 3; ++c)
            {
                const uint8_t value = source[swap ? 2 - c : c];
                destination[c] = static_cast<uint8_t>(
                    std::min<uint32_t>(255u, value + (destination[c] * rest + 127u) / 255u));
            }
            destination[3] = static_cast<uint8_t>(
                std::min<uint32_t>(255u, source[3] + (destination[3] * rest + 127u) / 255u));
        }
    }
}

void RMLImage::Copy(PlatformImage& target, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t width,
                    int32_t height) const
{
    const bool swap = target.GetFormat() == PlatformPixelFormat::BGRA8;
    for (int32_t row = 0; row < height; ++row)
    {
        const int32_t ty = y + row;
        const int32_t syRow = sy + row;
        if (ty < 0 || ty >= static_cast<int32_t>(target.GetHeight()) || syRow < 0 || syRow >= GetHeight())
            continue;
        for (int32_t column = 0; column < width; ++column)
        {
            const int32_t tx = x + column;
            const int32_t sxColumn = sx + column;
            if (tx < 0 || tx >= static_cast<int32_t>(target.GetWidth()) || sxColumn < 0 ||
                sxColumn >= GetWidth())
                continue;
            const uint8_t* source = m_picture.GetData() + static_cast<size_t>(syRow) * m_picture.GetStride() +
                                    static_cast<size_t>(sxColumn) * 4;
            uint8_t* destination =
                target.GetData() + static_cast<size_t>(ty) * target.GetStride() + static_cast<size_t>(tx) * 4;
            for (size_t c = 0; c < 3; ++c)
                destination[c] = source[swap ? 2 - c : c];
            destination[3] = source[3];
        }
    }
}
