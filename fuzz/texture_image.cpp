// Fuzz target: any bytes read as a texture's image file either are refused or become a texture of the
// headless device, every level written through its lock without reaching past it.
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"
#include "vx5/Resources/VX5ImageDecoder.h"
#include "vx5/Resources/VX5TextureImage.h"
#include "vx5/VX5Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Images larger than this are described but not made, so that a run stays within memory.
constexpr uint64_t MaxTexels = 1024 * 1024;

PlatformHeadlessGraphicsDevice& Device()
{
    static PlatformHeadlessWindow window;
    static std::unique_ptr<PlatformHeadlessGraphicsDevice> device = []
    {
        if (!window.Create(PlatformWindowParams()))
            std::abort();
        std::unique_ptr<PlatformHeadlessGraphicsDevice> made;
        if (PlatformHeadlessGraphicsDevice::Create(window, PlatformPresentParams(), made) != PlatformResultOk)
            std::abort();
        made->GetCallLog().SetEnabled(false);
        return made;
    }();
    return *device;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        const VX5ImageInfo info = VX5ImageDecoder::Describe(data, size);
        if (static_cast<uint64_t>(info.width) * info.height * info.depth > MaxTexels)
            return 0;
    }
    catch (const VX5Exception&)
    {
        return 0;
    }
    VX5TextureImage image;
    std::string reason;
    if (!VX5TextureImage::Read(data, size, image, reason))
        return 0;
    for (const PlatformPool pool : {PlatformPool::Managed, PlatformPool::Default})
    {
        std::shared_ptr<PlatformGraphicsTexture> texture;
        const PlatformResult result =
            image.MakeTexture(Device(), image.GetWidth() / 2 + 1, image.GetHeight(), 0, pool, texture);
        if (PlatformSucceeded(result) && texture == nullptr)
            std::abort();
    }
    return 0;
}
