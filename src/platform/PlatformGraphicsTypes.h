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
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A8 = 28,           // alpha only
    DXT1 = 0x31545844, // "DXT1": blocks of 4 x 4 texels, 8 bytes each
    DXT3 = 0x33545844, // "DXT3": 16 bytes a block
    DXT5 = 0x35545844, // "DXT5": 16 bytes a block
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

// Texture formats, pools, kinds and locks.

// Formats whose texels come in blocks of 4 x 4.
inline constexpr bool PlatformIsCompressedFormat(PlatformFormat format)
{
    return format == PlatformFormat::DXT1 || format == PlatformFormat::DXT3 || format == PlatformFormat::DXT5;
}
// Bytes of one texel; 0 for compressed, depth and unknown formats.
inline constexpr uint32_t PlatformTexelBytes(PlatformFormat format)
{
    switch (format)
    {
    case PlatformFormat::A8R8G8B8:
    case PlatformFormat::X8R8G8B8:
        return 4;
    case PlatformFormat::R8G8B8:
        return 3;
    case PlatformFormat::R5G6B5:
    case PlatformFormat::X1R5G5B5:
    case PlatformFormat::A1R5G5B5:
    case PlatformFormat::A4R4G4B4:
        return 2;
    case PlatformFormat::A8:
        return 1;
    default:
        return 0;
    }
}
// Bytes of one block of 4 x 4 texels of a compressed format; 0 for the others.
inline constexpr uint32_t PlatformBlockBytes(PlatformFormat format)
{
    return format == PlatformFormat::DXT1 ? 8 : PlatformIsCompressedFormat(format) ? 16 : 0;
}
// Formats a texture (not a render target) can hold.
inline constexpr bool PlatformIsTextureFormat(PlatformFormat format)
{
    return PlatformTexelBytes(format) != 0 || PlatformIsCompressedFormat(format);
}

// Where a texture or surface lives. Default: the device's own memory (render targets, dynamic
// textures; gone with a reset, never locked unless dynamic); Managed: the device's memory with a
// copy kept by the device (survives resets, locked and uploaded again at unlock); SystemMemory:
// the program's memory only (locked, and copied to a default texture with UpdateTexture, never
// drawn from).
enum class PlatformPool : int32_t
{
    Default = 0,
    Managed = 1,
    SystemMemory = 2,
};

enum class PlatformTextureKind : uint32_t
{
    Texture2D,
    Cube,  // six square faces (the face numbers run +X, -X, +Y, -Y, +Z, -Z)
    Volume, // slices of the same size, each level halving the depth too
};
inline constexpr uint32_t PlatformCubeFaceCount = 6;
// Texture stages that SetTexture binds textures to.
inline constexpr uint32_t PlatformTextureStageCount = 8;

// A locked rectangle of a surface or texture level: pitch bytes from one row (of blocks, for
// compressed formats) to the next, which may be more than the row's texels take, and the first
// byte of the first row.
struct PlatformLockedRect
{
    int32_t pitch = 0;
    void* bits = nullptr;
};
// A locked level of a volume texture: rows rowPitch bytes apart, slices slicePitch bytes apart.
struct PlatformLockedBox
{
    int32_t rowPitch = 0;
    int32_t slicePitch = 0;
    void* bits = nullptr;
};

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
