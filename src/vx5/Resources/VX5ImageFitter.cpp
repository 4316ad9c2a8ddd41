// VX5ImageFitter: keep, cut, resize or build the chain.
#include "vx5/Resources/VX5ImageFitter.h"

#include "vx5/Resources/VX5ImageMipChain.h"
#include "vx5/Resources/VX5ImageResizer.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// The first levels of every face, in the image's own format.
VX5Image FirstLevels(const VX5Image& image, uint32_t levels)
{
    // Both chains start at the same size, so level for level the byte counts match and whole
    // vectors can be assigned.
    VX5Image cut(image.GetKind(), image.GetFormat(), image.GetWidth(), image.GetHeight(), image.GetDepth(), levels);
    for (uint32_t face = 0; face < image.GetFaceCount(); ++face)
        for (uint32_t index = 0; index < levels; ++index)
            cut.GetLevel(face, index).bytes = image.GetLevel(face, index).bytes;
    return cut;
}
} // namespace

// A width, height or level count of 0 leaves that choice to the image. A changed size always means
// a new chain; otherwise stored levels are kept or cut where there are enough of them.
VX5Image VX5ImageFitter::Fit(const VX5Image& image, uint32_t width, uint32_t height, uint32_t levels)
{
    if (image.IsEmpty())
        throw std::invalid_argument("fit of an empty image");
    width = width == 0 ? image.GetWidth() : width;
    // A cube's faces are square, so the height asked for is ignored and the width, already settled
    // above, is used for both.
    height = image.GetKind() == VX5ImageKind::Cube ? width : (height == 0 ? image.GetHeight() : height);
    const uint32_t full = VX5ImageChainLength(width, height, image.GetDepth());
    if (width != image.GetWidth() || height != image.GetHeight())
        return VX5ImageMipChain::Build(VX5ImageResizer::Resize(image, width, height), levels == 0 ? full : levels);
    // A stored chain is kept at its length, but a single level asks for the full chain: an image
    // with 4 levels stays at 4, one with 1 level gets them all.
    if (levels == 0)
        levels = image.GetLevelCount() > 1 ? image.GetLevelCount() : full;
    levels = std::min(levels, full);
    if (image.GetLevelCount() >= levels)
        return levels == image.GetLevelCount() ? image : FirstLevels(image, levels);
    // Reached only when the size is unchanged and the image has fewer levels than wanted.
    return VX5ImageMipChain::Build(image, levels);
}
