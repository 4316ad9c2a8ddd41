// PlatformGraphicsDeviceFactory: choosing the backend by the window.
#include "platform/PlatformGraphicsDeviceFactory.h"

#include "platform/PlatformGLGraphicsDevice.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"

// The window's runtime class alone decides the backend: an SDL window goes to the OpenGL device
// and any other window to the headless one.
PlatformResult PlatformCreateGraphicsDevice(PlatformWindow& window, const PlatformPresentParams& params,
                                            std::unique_ptr<PlatformGraphicsDevice>& out, std::string* error)
{
    if (auto* real = dynamic_cast<PlatformSDLWindow*>(&window))
    {
        // Create fills a local of the concrete type, which moves into out only on success, so a
        // failure leaves the caller's device in place.
        std::unique_ptr<PlatformGLGraphicsDevice> device;
        const PlatformResult result = PlatformGLGraphicsDevice::Create(*real, params, device, error);
        if (PlatformSucceeded(result))
            out = std::move(device);
        return result;
    }
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
    const PlatformResult result = PlatformHeadlessGraphicsDevice::Create(window, params, device);
    // This Create takes no error string, so the text is written here.
    if (PlatformSucceeded(result))
        out = std::move(device);
    else if (error != nullptr)
        *error = "The headless device cannot take the display mode.";
    return result;
}
