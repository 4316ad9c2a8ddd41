// PlatformTextureDescription: the checks of a texture request.
#include "platform/PlatformTextureDescription.h"

#include "platform/PlatformGraphicsStates.h"

// Runs a texture request through a chain of checks on its own fields and the device's caps,
// answering InvalidCall at the first that fails.
PlatformResult PlatformCheckTextureDescription(const PlatformTextureDescription& d, const PlatformGraphicsCaps& caps)
{
    const bool volume = d.kind == PlatformTextureKind::Volume;
    // Only a volume may have a depth other than 1, so a 2-D request of 64 x 64 x 2 stops here.
    if (d.width == 0 || d.height == 0 || d.depth == 0 || d.width > caps.maxTextureWidth ||
        d.height > caps.maxTextureHeight || (volume && d.depth > caps.maxVolumeExtent) || (!volume && d.depth != 1))
        return PlatformResultInvalidCall;
    if (d.kind == PlatformTextureKind::Cube && d.width != d.height)
        return PlatformResultInvalidCall;
    if (!PlatformIsTextureFormat(d.format) ||
        (d.usage & ~(PlatformUsageRenderTarget | PlatformUsageDynamic)) != 0)
        return PlatformResultInvalidCall;
    // A render target may not be dynamic as well, so past this check at most one usage flag is
    // set.
    if ((d.usage & PlatformUsageRenderTarget) != 0 &&
        (d.pool != PlatformPool::Default || d.kind != PlatformTextureKind::Texture2D ||
         !PlatformIsColourFormat(d.format) || (d.usage & PlatformUsageDynamic) != 0))
        return PlatformResultInvalidCall;
    if ((d.usage & PlatformUsageDynamic) != 0 && d.pool == PlatformPool::Managed)
        return PlatformResultInvalidCall;
    return PlatformResultOk;
}
