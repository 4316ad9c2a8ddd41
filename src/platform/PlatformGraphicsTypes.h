// PlatformGraphicsTypes: result codes, formats, flags, capabilities and present parameters of the graphics
// device.
#pragma once

#include "platform/PlatformGraphicsCaps.h"
#include "platform/PlatformGraphicsStates.h"

#include <cstdint>

// The answer of a graphics-device operation: 0 or above is success, negative values are
// failures. The values are those the engine's texts print, so they keep their numbers.
using PlatformResult = int32_t;

inline constexpr PlatformResult PlatformResultOk = 0;
// Success with nothing to report yet (a query whose marker has not been passed).
inline constexpr PlatformResult PlatformResultFalse = 1;
inline constexpr PlatformResult PlatformResultDeviceLost = static_cast<int32_t>(0x88760868u);
inline constexpr PlatformResult PlatformResultDeviceNotReset = static_cast<int32_t>(0x88760869u);
inline constexpr PlatformResult PlatformResultNotAvailable = static_cast<int32_t>(0x8876086Au);
inline constexpr PlatformResult PlatformResultInvalidCall = static_cast<int32_t>(0x8876086Cu);
inline constexpr PlatformResult PlatformResultDriverInternalError = static_cast<int32_t>(0x88760827u);
inline constexpr PlatformResult PlatformResultOutOfVideoMemory = static_cast<int32_t>(0x8876017Cu);
inline constexpr PlatformResult PlatformResultWasStillDrawing = static_cast<int32_t>(0x8876021Cu);
inline constexpr PlatformResult PlatformResultOutOfMemory = static_cast<int32_t>(0x8007000Eu);
// An unspecified failure (a program the shader compiler refused).
inline constexpr PlatformResult PlatformResultFail = static_cast<int32_t>(0x80004005u);

inline constexpr bool PlatformSucceeded(PlatformResult result)
{
    return result >= 0;
}

// Pixel formats by the numbers that texts and files show.
enum class PlatformFormat : uint32_t
{
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21, // 32-bit texel 0xAARRGGBB
    X8R8G8B8 = 22,
    R5G6B5 = 23,   // 16-bit display modes
    X1R5G5B5 = 24,
    D24S8 = 75, // 24-bit depth with 8-bit stencil
    D16 = 80,   // 16-bit depth, no stencil
};

// Formats whose surfaces hold colour texels (the others hold depth and stencil).
inline constexpr bool PlatformIsColourFormat(PlatformFormat format)
{
    return format == PlatformFormat::R8G8B8 || format == PlatformFormat::A8R8G8B8 ||
           format == PlatformFormat::X8R8G8B8;
}
inline constexpr bool PlatformIsDepthFormat(PlatformFormat format)
{
    return format == PlatformFormat::D24S8 || format == PlatformFormat::D16;
}
inline constexpr bool PlatformHasStencil(PlatformFormat format)
{
    return format == PlatformFormat::D24S8;
}

// What Clear clears; the flags combine (7 clears all three).
inline constexpr uint32_t PlatformClearTarget = 1;
inline constexpr uint32_t PlatformClearZBuffer = 2;
inline constexpr uint32_t PlatformClearStencil = 4;

// How a texture will be used.
inline constexpr uint32_t PlatformUsageRenderTarget = 1;

// The display mode a device is made or reset with. A windowed device with a width or height of 0
// takes the size of its window's client area.
struct PlatformPresentParams
{
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    PlatformFormat backBufferFormat = PlatformFormat::A8R8G8B8;
    bool windowed = true;
    // The depth-stencil surface made with the back buffer; Unknown for none.
    PlatformFormat depthStencilFormat = PlatformFormat::D24S8;
    // Whether Present waits for the display's vertical blank.
    bool verticalSync = true;
};
