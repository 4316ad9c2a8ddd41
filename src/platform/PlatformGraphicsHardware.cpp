// PlatformGraphicsHardware: the choice of backend and the shared helpers of both backends.
#include "platform/PlatformGraphicsHardware.h"

#include "platform/PlatformHeadlessGraphicsHardware.h"
#include "platform/PlatformSDLGraphicsHardware.h"

#include <algorithm>

// Chooses the hardware service and holds helpers that rest on a backend's answers. The video
// memory is read through the virtual ReadPrimaryAdapter, so each backend needs to supply only
// that.
int64_t PlatformGraphicsHardware::GetDedicatedVideoMemory()
{
    PlatformGraphicsAdapterInfo adapter;
    return ReadPrimaryAdapter(adapter) ? adapter.videoMemoryBytes : -1;
}

std::unique_ptr<PlatformGraphicsHardware> PlatformCreateGraphicsHardwareService(PlatformBackendChoice choice)
{
    // Real skips the display test, so it gives the SDL service even without a display.
    if (choice == PlatformBackendChoice::Real ||
        (choice == PlatformBackendChoice::Automatic && PlatformDisplayAvailable()))
        return std::make_unique<PlatformSDLGraphicsHardware>();
    return std::make_unique<PlatformHeadlessGraphicsHardware>();
}

std::vector<PlatformDisplayMode> PlatformDistinctDisplayModes(const std::vector<PlatformDisplayMode>& modes)
{
    std::vector<PlatformDisplayMode> distinct;
    for (const PlatformDisplayMode& mode : modes)
    {
        if (mode.width != 0 && mode.height != 0)
            distinct.push_back(mode);
    }
    const auto less = [](const PlatformDisplayMode& a, const PlatformDisplayMode& b)
    { return a.width != b.width ? a.width < b.width : a.height < b.height; };
    // std::unique drops only equal neighbours, so the sort must come first: 800x600, 640x480,
    // 800x600 ends as 640x480, 800x600.
    std::sort(distinct.begin(), distinct.end(), less);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return distinct;
}
