// VX5HeightImage: sample access, the range utilities, crop, resize, void filling and the elevation tile.
#include "vx5/3d/VX5HeightImage.h"

#include "vx5/VX5FileManager.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

// Keeps a grid of heights as raw bytes and edits it one sample at a time. The range utilities,
// crop, resize and void filling reach the bytes through GetSample and SetSample, while
// ReadElevationFile writes them directly in the same low-byte-first order. Crop and resize build a
// second image with Blank and move it over this one; the other edits work in place. Neither
// accessor checks its coordinates, so width, height, depth and the byte count must agree, and
// Blank sets the four together, turning a depth other than 8 into 16.
VX5HeightImage VX5HeightImage::Blank(uint32_t width, uint32_t height, int32_t bitsPerSample)
{
    VX5HeightImage image;
    image.bitsPerSample = bitsPerSample == 8 ? 8 : 16;
    image.width = width;
    image.height = height;
    image.data.assign(static_cast<size_t>(width) * height * image.BytesPerSample(), 0);
    return image;
}

int32_t VX5HeightImage::GetSample(uint32_t x, uint32_t y) const
{
    const size_t at = (static_cast<size_t>(y) * width + x) * BytesPerSample();
    if (bitsPerSample == 8)
        return data[at];
    // The cast through int16_t restores the sign: bytes 0x00, 0x80 join to 0x8000 and read as
    // -32768, the void marker. An 8-bit sample reads as 0 to 255 and so can never equal a marker.
    return static_cast<int16_t>(static_cast<uint16_t>(data[at] | (data[at + 1] << 8)));
}

void VX5HeightImage::SetSample(uint32_t x, uint32_t y, int32_t value)
{
    const size_t at = (static_cast<size_t>(y) * width + x) * BytesPerSample();
    data[at] = static_cast<uint8_t>(value);
    if (bitsPerSample != 8)
        data[at + 1] = static_cast<uint8_t>(value >> 8);
}

namespace
{
// Calls change(sample) for every sample and stores what it answers.
template <class Change> void ForEachSample(VX5HeightImage& image, Change change)
{
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            image.SetSample(x, y, change(image.GetSample(x, y)));
}
} // namespace

int32_t VX5HeightImage::MaxSample() const
{
    int32_t largest = std::numeric_limits<int32_t>::min();
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            largest = std::max(largest, GetSample(x, y));
    return largest;
}

int32_t VX5HeightImage::MinSample() const
{
    int32_t smallest = std::numeric_limits<int32_t>::max();
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const int32_t sample = GetSample(x, y);
            if (sample != VoidSample && sample != BlankSample)
                smallest = std::min(smallest, sample);
        }
    }
    return smallest;
}

void VX5HeightImage::ClampSamples(int32_t minimum, int32_t maximum)
{
    ForEachSample(*this, [&](int32_t sample) { return std::min(std::max(sample, minimum), maximum); });
}

void VX5HeightImage::RescaleSamples(int32_t oldMin, int32_t oldMax, int32_t newMin, int32_t newMax)
{
    // The ranges are taken in 64 bits because the difference of two int32_t values, and its
    // product with a sample below, can exceed 32 bits.
    const int64_t oldRange = std::llabs(static_cast<int64_t>(oldMax) - oldMin);
    const int64_t newRange = std::llabs(static_cast<int64_t>(newMax) - newMin);
    ForEachSample(*this, [&](int32_t sample) {
        if (oldRange == 0)
            return newMin;
        // Multiplying before dividing keeps the precision, and the division drops the fraction: 7
        // from 0..10 to 0..5 gives 7 * 5 / 10 = 3. Samples outside the old range are not clamped.
        return static_cast<int32_t>((static_cast<int64_t>(sample) - oldMin) * newRange / oldRange + newMin);
    });
}

void VX5HeightImage::AbsSamples()
{
    ForEachSample(*this, [](int32_t sample) { return std::abs(sample); });
}

void VX5HeightImage::CropImage(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    // Limiting the corner first keeps width - left from wrapping below zero. With width 10, x 8
    // and w 5, left is 8 and two columns remain; with x 12, left is 10 and none remain.
    const uint32_t left = std::min(x, width);
    const uint32_t top = std::min(y, height);
    const uint32_t keptW = std::min(w, width - left);
    const uint32_t keptH = std::min(h, height - top);
    VX5HeightImage cropped = Blank(keptW, keptH, bitsPerSample);
    for (uint32_t row = 0; row < keptH; ++row)
        for (uint32_t column = 0; column < keptW; ++column)
            cropped.SetSample(column, row, GetSample(left + column, top + row));
    *this = std::move(cropped);
}

void VX5HeightImage::ResizeImage(uint32_t w, uint32_t h)
{
    VX5HeightImage resized = Blank(w, h, bitsPerSample);
    // An image without points has nothing to sample, so the result stays at the zeros Blank wrote.
    if (width != 0 && height != 0)
    {
        // The nearest source point of a result point; the last one maps onto the last exactly.
        const auto nearest = [](uint32_t at, uint32_t to, uint32_t from) -> uint32_t {
            // A one-point result takes the last source point, which also keeps to - 1 from being a
            // zero divisor.
            if (to <= 1 || at + 1 == to)
                return from - 1;
            // Adding half the divisor rounds to the nearest point. From 5 points to 3, index 1
            // gives (1 * 4 + 1) / 2 = 2, the middle one.
            return static_cast<uint32_t>((static_cast<uint64_t>(at) * (from - 1) + (to - 1) / 2) / (to - 1));
        };
        for (uint32_t row = 0; row < h; ++row)
            for (uint32_t column = 0; column < w; ++column)
                resized.SetSample(column, row, GetSample(nearest(column, w, width), nearest(row, h, height)));
    }
    *this = std::move(resized);
}

void VX5HeightImage::FillVoids()
{
    for (uint32_t y = 0; y < height; ++y)
    {
        bool havePrevious = false;
        int32_t previous = 0;
        for (uint32_t x = 0; x < width; ++x)
        {
            const int32_t sample = GetSample(x, y);
            if (sample != VoidSample)
            {
                havePrevious = true;
                previous = sample;
                continue;
            }
            if (!havePrevious)
            {
                // The scan ahead runs only until the row has shown a valid sample. Leading voids
                // filled here do not set havePrevious, so each one finds the same next valid
                // sample again.
                previous = 0;
                for (uint32_t next = x + 1; next < width; ++next)
                {
                    if (GetSample(next, y) != VoidSample)
                    {
                        previous = GetSample(next, y);
                        break;
                    }
                }
            }
            SetSample(x, y, previous);
        }
    }
}

bool VX5HeightImage::ReadElevationFile(VX5FileManager& files, const std::string& path, VX5HeightImage& image)
{
    VX5File* file = files.LoadFile(VX5FileReference(path), 5);
    if (file == nullptr)
        return false;
    const uint32_t bytes = ElevationSide * ElevationSide * 2;
    std::vector<uint8_t> raw(bytes);
    // The size is checked before reading, and the file's state is taken before the file is deleted
    // on the next statement, which serves both outcomes.
    const bool whole = file->GetSize() >= bytes && file->ReadRaw(bytes, raw.data()) == bytes &&
                       file->GetState() == VX5File::StateOk;
    VX5ShutdownAndDelete(file);
    if (!whole)
        return false;
    VX5HeightImage tile = Blank(ElevationSide, ElevationSide, 16);
    // Tiles store each sample high byte first.
    for (size_t k = 0; k < bytes; k += 2)
    {
        // Swapping each pair gives the order GetSample expects: file bytes 0x01, 0x2C are stored
        // as 0x2C, 0x01 and read as 300.
        tile.data[k] = raw[k + 1];
        tile.data[k + 1] = raw[k];
    }
    // The caller's image is replaced only here, so a failed read leaves it as it was.
    image = std::move(tile);
    return true;
}
