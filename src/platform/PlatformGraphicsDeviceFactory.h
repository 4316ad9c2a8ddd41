// PlatformGraphicsDeviceFactory: the graphics device that suits a window.
#pragma once

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformWindow.h"

#include <memory>
#include <string>

// Makes the device for the window in the mode: the OpenGL device for a window on the display
// (made for OpenGL), the headless device for a headless window. On failure out is untouched, the
// answer tells the failure (NotAvailable when the display has no OpenGL 3.3 core context) and
// error, when given, why.
PlatformResult PlatformCreateGraphicsDevice(PlatformWindow& window, const PlatformPresentParams& params,
                                            std::unique_ptr<PlatformGraphicsDevice>& out,
                                            std::string* error = nullptr);
