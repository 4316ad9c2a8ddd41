/*
 * Turns a patch type's height and splat samples into RGBA pixels in memory. Layer images are made
 * per texture slot: a hard mask of the slot's splat samples is softened by a binomial blur in two
 * passes and becomes the alpha, and the result replaces the set held by the type. The height
 * images are returned to the caller instead, with one white pixel per grid cell and an alpha
 * computed from the mean of the cell's four corner samples. These need a patch with heights and
 * throw without them, while layer images treat missing heights as 0.
 */
#include "vx5/3d/VX5TerrainPatchImages.h"

#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Row blurWidth - 1 of Pascal's triangle, summing to 1.
std::vector<float> BinomialKernel(uint32_t width)
{
    const uint32_t taps = std::max(width, 1u);
    std::vector<float> kernel(taps, 1.0f);
    // Each entry follows from the one before it: 5 taps give 1, 4, 6, 4, 1, then divided by their
    // sum of 16. A width of 0 counts as 1, a single weight of 1 that leaves the plane unblurred.
    for (uint32_t n = 1; n < taps; ++n)
        kernel[n] = kernel[n - 1] * static_cast<float>(taps - n) / static_cast<float>(n);
    float sum = 0.0f;
    for (const float weight : kernel)
        sum += weight;
    for (float& weight : kernel)
        weight /= sum;
    return kernel;
}

// One pass of the kernel along x (step 1) or y (step side) of a side x side plane, the edge values held.
std::vector<float> BlurPass(const std::vector<float>& plane, uint32_t side, const std::vector<float>& kernel, bool alongX)
{
    std::vector<float> out(plane.size(), 0.0f);
    // Centres an odd kernel: 5 taps reach from -2 to 2. An even one leans to the far side, 4 taps
    // reaching from -1 to 2.
    const int32_t first = -static_cast<int32_t>(kernel.size() - 1) / 2;
    const auto last = static_cast<int32_t>(side) - 1;
    for (int32_t y = 0; y <= last; ++y)
        for (int32_t x = 0; x <= last; ++x)
        {
            float sum = 0.0f;
            for (size_t k = 0; k < kernel.size(); ++k)
            {
                const int32_t offset = first + static_cast<int32_t>(k);
                const int32_t sx = alongX ? std::clamp(x + offset, 0, last) : x;
                const int32_t sy = alongX ? y : std::clamp(y + offset, 0, last);
                sum += kernel[k] * plane[static_cast<size_t>(sy) * side + static_cast<size_t>(sx)];
            }
            out[static_cast<size_t>(y) * side + static_cast<size_t>(x)] = sum;
        }
    return out;
}

// The grid point nearest pixel p of side pixels along a patch side of count points.
uint32_t NearestPoint(uint32_t p, uint32_t side, uint32_t count)
{
    // The first and last pixel fall exactly on the first and last grid point, which neighbouring
    // patches share. With 128 pixels over 65 points, pixel 1 gives 64 / 127 = 0.504 and so point
    // 1, and pixel 127 gives point 64. The side must be more than 1, or the division is by zero.
    return static_cast<uint32_t>(std::lround(static_cast<double>(p) * (count - 1) / (side - 1)));
}

void CheckHeights(const VX5EntityTerrainPatchType& type)
{
    if (!type.HasHeights())
        VX5_THROW(VX5Exception, L"Error making terrain image. The patch has no heights.");
}

// A white cell image whose alpha each cell's mean height gives.
template <class AlphaOf> VX5TerrainImage MakeCellImage(const VX5EntityTerrainPatchType& type, AlphaOf alphaOf)
{
    CheckHeights(type);
    const uint32_t pointsU = type.GetGrid().width;
    const uint32_t pointsV = type.GetGrid().height;
    VX5TerrainImage image;
    // Cells lie between points, so 65 points give 64 pixels, and the i + 1 and j + 1 below stop at
    // the last point.
    image.width = pointsU - 1;
    image.height = pointsV - 1;
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height * 4);
    for (uint32_t j = 0; j < image.height; ++j)
        for (uint32_t i = 0; i < image.width; ++i)
        {
            const float mean = (static_cast<float>(type.GetHeightSample(i, j)) + type.GetHeightSample(i + 1, j) +
                                type.GetHeightSample(i, j + 1) + type.GetHeightSample(i + 1, j + 1)) /
                               4.0f;
            image.pixels.insert(image.pixels.end(), {255, 255, 255, alphaOf(mean)});
        }
    return image;
}
} // namespace

// Replaces the type's whole image set, or empties it when the patch has no splat. A larger
// blurWidth widens the fade between layers.
void VX5TerrainPatchImages::BuildLayerImages(VX5EntityTerrainPatchType& type, uint32_t blurWidth)
{
    auto& images = type.AccessLayerImages();
    if (!type.HasSplat())
    {
        images.clear();
        return;
    }
    const uint32_t pointsU = type.GetGrid().width;
    const uint32_t pointsV = type.GetGrid().height;
    const std::vector<float> kernel = BinomialKernel(blurWidth);
    const size_t pixels = static_cast<size_t>(LayerImageSide) * LayerImageSide;
    std::vector<uint8_t> land(pixels, 0);
    for (uint32_t y = 0; y < LayerImageSide; ++y)
        for (uint32_t x = 0; x < LayerImageSide; ++x)
        {
            const int32_t height = type.HasHeights() ? type.GetHeightSample(NearestPoint(x, LayerImageSide, pointsU),
                                                                            NearestPoint(y, LayerImageSide, pointsV))
                                                     : 0;
            land[static_cast<size_t>(y) * LayerImageSide + x] = height > 0 ? 255 : 0;
        }
    // Filled apart from the type's own map and moved in at the end, so an exception on the way
    // leaves the old images as they were.
    std::map<uint8_t, std::vector<uint8_t>> built;
    for (const auto& [slot, present] : type.GetLayerSet())
    {
        std::vector<float> mask(pixels, 0.0f);
        for (uint32_t y = 0; y < LayerImageSide; ++y)
            for (uint32_t x = 0; x < LayerImageSide; ++x)
                if (type.GetSplatSample(NearestPoint(x, LayerImageSide, pointsU),
                                        NearestPoint(y, LayerImageSide, pointsV)) == slot)
                    mask[static_cast<size_t>(y) * LayerImageSide + x] = 255.0f;
        // Blurring rows and then columns gives the full two-dimensional blur at a cost of twice
        // the kernel width per pixel instead of its square.
        const std::vector<float> blurred =
            BlurPass(BlurPass(mask, LayerImageSide, kernel, true), LayerImageSide, kernel, false);
        std::vector<uint8_t>& image = built[slot];
        image.reserve(pixels * 4);
        for (size_t k = 0; k < pixels; ++k)
        {
            // Beside a straight mask edge, 5 taps give 11/16 of 255, so 175, on the pixel just
            // inside and 5/16, so 80, just outside. The clamp catches rounding error in the sums
            // before the narrowing to a byte.
            const auto alpha = static_cast<uint8_t>(std::clamp(std::lround(blurred[k]), 0L, 255L));
            image.insert(image.end(), {0, 0, land[k], alpha});
        }
    }
    images = std::move(built);
}

// Both limits belong to the band and are compared with raw samples, without the grid's
// heightScale.
VX5TerrainImage VX5TerrainPatchImages::MakeHeightBandImage(const VX5EntityTerrainPatchType& type, float minimum,
                                                           float maximum)
{
    return MakeCellImage(type, [&](float height) -> uint8_t {
        return height >= minimum && height <= maximum ? 255 : 0;
    });
}

VX5TerrainImage VX5TerrainPatchImages::MakeHeightAlphaImage(const VX5EntityTerrainPatchType& type)
{
    return MakeCellImage(type, [](float height) -> uint8_t {
        // The two cut-offs keep the ramp within a byte: a mean of 800 gives 700 * 255 / 1400 =
        // 127.5, cut to 127, and 1500 gives exactly 255.
        if (height < 100.0f)
            return 0;
        if (height > 1500.0f)
            return 255;
        return static_cast<uint8_t>((height - 100.0f) * 255.0f / 1400.0f);
    });
}
