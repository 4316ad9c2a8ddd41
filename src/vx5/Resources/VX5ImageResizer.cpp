// VX5ImageResizer: weights of the tent filter per output column and row, applied across then down.
#include "vx5/Resources/VX5ImageResizer.h"

#include "vx5/Resources/VX5ImageConverter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace
{
// Scales in two passes driven by lists of taps. Weights works out, for one axis, which source
// texels each output blends, and ResizeSlice applies the lists for columns and then those for
// rows. Resize builds both lists once and shares them among all faces and slices, as they depend
// only on the side lengths.
struct Tap
{
    uint32_t index = 0;
    float weight = 0.0f;
};

// For each of the to outputs, the source texels it blends and their weights, summing to 1.
std::vector<std::vector<Tap>> Weights(uint32_t from, uint32_t to)
{
    std::vector<std::vector<Tap>> all(to);
    const double scale = static_cast<double>(from) / to;
    // Shrinking widens the tent with the scale (8 to 2 gives radius 4) so that no source texel is
    // skipped; enlarging keeps radius 1, which blends the two nearest neighbours.
    const double radius = std::max(1.0, scale);
    for (uint32_t out = 0; out < to; ++out)
    {
        // Maps texel centres, not corners: from 2 to 4, output 1 lands at 1.5 * 0.5 - 0.5 = 0.25
        // and takes 0.75 of texel 0 and 0.25 of texel 1.
        const double centre = (out + 0.5) * scale - 0.5;
        // Signed, because near the left or top edge the range starts below 0. Both ends leave out
        // positions a full radius away, where the weight is 0.
        const int64_t first = static_cast<int64_t>(std::floor(centre - radius)) + 1;
        const int64_t last = static_cast<int64_t>(std::ceil(centre + radius)) - 1;
        double total = 0.0;
        std::vector<Tap>& taps = all[out];
        for (int64_t at = first; at <= last; ++at)
        {
            const double weight = 1.0 - std::fabs(static_cast<double>(at) - centre) / radius;
            if (weight <= 0.0)
                continue;
            // Clamped only after the weight is taken from the true position, so an edge texel can
            // appear in several taps whose weights add up.
            const uint32_t index = static_cast<uint32_t>(std::clamp<int64_t>(at, 0, from - 1));
            taps.push_back(Tap{index, static_cast<float>(weight)});
            // Dividing by the total keeps brightness: from 4 to 2 the first output has weights
            // 0.25, 0.75, 0.75, 0.25, which sum to 2 and are halved.
            total += weight;
        }
        if (taps.empty())
            taps.push_back(Tap{static_cast<uint32_t>(std::clamp<int64_t>(std::llround(centre), 0, from - 1)), 1.0f});
        else
            for (Tap& tap : taps)
                tap.weight = static_cast<float>(tap.weight / total);
    }
    return all;
}

// Expects both levels in four-byte texels, one list in across per output column and one in down
// per output row. The same z serves both levels because the depth does not change.
void ResizeSlice(const VX5Image::Level& from, uint32_t z, VX5Image::Level& to,
                 const std::vector<std::vector<Tap>>& across, const std::vector<std::vector<Tap>>& down)
{
    // Across first, into rows of the source's height and the output's width.
    std::vector<float> rows(static_cast<size_t>(from.height) * to.width * 4, 0.0f);
    for (uint32_t y = 0; y < from.height; ++y)
    {
        const uint8_t* source = from.Row(y, z);
        float* row = rows.data() + static_cast<size_t>(y) * to.width * 4;
        for (uint32_t x = 0; x < to.width; ++x)
            for (const Tap& tap : across[x])
                for (int channel = 0; channel < 4; ++channel)
                    row[x * 4 + channel] += tap.weight * source[tap.index * 4 + channel];
    }
    for (uint32_t y = 0; y < to.height; ++y)
    {
        uint8_t* target = to.Row(y, z);
        // Counts bytes, not texels, since all four channels of a row share the same weights.
        for (uint32_t x = 0; x < to.width * 4; ++x)
        {
            float sum = 0.0f;
            for (const Tap& tap : down[y])
                sum += tap.weight * rows[static_cast<size_t>(tap.index) * to.width * 4 + x];
            // Values are rounded only here, after both passes; the clamp keeps float error from
            // wrapping around in the byte.
            target[x] = static_cast<uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
}
} // namespace

VX5Image VX5ImageResizer::Resize(const VX5Image& image, uint32_t width, uint32_t height)
{
    if (image.IsEmpty() || width == 0 || height == 0 || width > VX5ImageMaxSide || height > VX5ImageMaxSide)
        throw std::invalid_argument("resize of an empty image or to a size out of range");
    const VX5Image source = image.GetFormat() == VX5ImageFormat::A8R8G8B8 ? VX5Image() : VX5ImageConverter::ToA8R8G8B8(image);
    const VX5Image& texels = source.IsEmpty() ? image : source;
    VX5Image resized(texels.GetKind(), VX5ImageFormat::A8R8G8B8, width, height, texels.GetDepth(), 1);
    const std::vector<std::vector<Tap>> across = Weights(texels.GetWidth(), width);
    const std::vector<std::vector<Tap>> down = Weights(texels.GetHeight(), height);
    for (uint32_t face = 0; face < texels.GetFaceCount(); ++face)
        for (uint32_t z = 0; z < texels.GetDepth(); ++z)
            ResizeSlice(texels.GetLevel(face, 0), z, resized.GetLevel(face, 0), across, down);
    return resized;
}
