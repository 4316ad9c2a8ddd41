// VX5HeightImage: a grid of height samples for elevation import, with its sample utilities.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VX5FileManager;

/*
 Row-major samples of width x height points: 16-bit signed (two bytes, low byte first) or 8-bit
 unsigned. Elevation tiles mark missing points with -32768 ("void"); new patches hold -32640.
 The utilities change the samples in place; none of them fails.
*/
struct VX5HeightImage
{
    static constexpr int32_t VoidSample = -32768;
    static constexpr int32_t BlankSample = -32640;
    // Points per side of an elevation tile.
    static constexpr uint32_t ElevationSide = 1201;

    std::vector<uint8_t> data;
    int32_t bitsPerSample = 16;
    uint32_t width = 0;
    uint32_t height = 0;

    // An image of width x height samples of value 0.
    static VX5HeightImage Blank(uint32_t width, uint32_t height, int32_t bitsPerSample);

    uint32_t BytesPerSample() const { return bitsPerSample == 8 ? 1u : 2u; }
    int32_t GetSample(uint32_t x, uint32_t y) const;
    // Stores the low 8 or 16 bits.
    void SetSample(uint32_t x, uint32_t y, int32_t value);

    // The largest sample (starting from -2^31).
    int32_t MaxSample() const;
    // The smallest sample other than the void and blank markers (starting from 2^31 - 1).
    int32_t MinSample() const;
    void ClampSamples(int32_t minimum, int32_t maximum);
    // x -> (x - oldMin)·|newMax - newMin| / |oldMax - oldMin| + newMin in integers; with an
    // old range of 0 (which would divide by zero) every sample becomes newMin.
    void RescaleSamples(int32_t oldMin, int32_t oldMax, int32_t newMin, int32_t newMax);
    void AbsSamples();
    // Keeps the part of the rectangle that lies inside the image.
    void CropImage(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    // Nearest samples; the last row and column of the result are the image's own last ones.
    void ResizeImage(uint32_t w, uint32_t h);
    // A void sample takes the previous valid sample of its row, or at the start of a row the next
    // valid one, or 0 when the row has none.
    void FillVoids();

    // Reads a 1201 x 1201 tile of big-endian 16-bit samples through the file manager; false when
    // the file does not open or holds fewer bytes than a tile.
    static bool ReadElevationFile(VX5FileManager& files, const std::string& path, VX5HeightImage& image);
};
