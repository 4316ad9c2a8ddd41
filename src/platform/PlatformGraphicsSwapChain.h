// PlatformGraphicsSwapChain: a further back buffer of a graphics device, shown in a window of its own.
#pragma once

#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformGraphicsTypes.h"
#include "platform/PlatformImage.h"

#include <memory>

/*
 Made by the device (CreateAdditionalSwapChain) for another window than the device's own. Its back buffer is a
 colour surface of the device that SetRenderTarget takes as target 0; Present shows it in the chain's window.
 The chain always draws windowed, at the size the window's client area had when it was made (a window that
 changes size needs a new chain), and has no depth-stencil surface of its own. A chain outlives neither its
 device nor its window: once the device is gone, Present answers DeviceLost. Main thread only.
*/
class PlatformGraphicsSwapChain
{
public:
    virtual ~PlatformGraphicsSwapChain() = default;
    PlatformGraphicsSwapChain(const PlatformGraphicsSwapChain&) = delete;
    PlatformGraphicsSwapChain& operator=(const PlatformGraphicsSwapChain&) = delete;

    // The chain's parameters: windowed, its back buffer's size and format, no depth-stencil format.
    virtual const PlatformPresentParams& GetPresentParams() const = 0;
    virtual std::shared_ptr<PlatformGraphicsSurface> GetBackBuffer() = 0;
    // Shows the back buffer in the window; InvalidCall inside a scene, DeviceLost while the device is lost.
    virtual PlatformResult Present() = 0;
    // A top-down picture of what the last Present showed (black before the first).
    virtual PlatformResult GetFrontBufferData(PlatformImage& out) = 0;

protected:
    PlatformGraphicsSwapChain() = default;
};
