// PlatformGraphicsResultName: the table of result names.
#include "platform/PlatformGraphicsResultName.h"

#include <cstdio>

// Maps a result code to its constant's name with a switch; a code without a case falls through to
// the hexadecimal text.
std::string PlatformGraphicsResultName(PlatformResult result)
{
    switch (result)
    {
    case PlatformResultOk:
        return "S_OK";
    case PlatformResultFalse:
        return "S_FALSE";
    case PlatformResultDeviceLost:
        return "D3DERR_DEVICELOST";
    case PlatformResultDeviceNotReset:
        return "D3DERR_DEVICENOTRESET";
    case PlatformResultNotAvailable:
        return "D3DERR_NOTAVAILABLE";
    case PlatformResultInvalidCall:
        return "D3DERR_INVALIDCALL";
    case PlatformResultDriverInternalError:
        return "D3DERR_DRIVERINTERNALERROR";
    case PlatformResultOutOfVideoMemory:
        return "D3DERR_OUTOFVIDEOMEMORY";
    case PlatformResultWasStillDrawing:
        return "D3DERR_WASSTILLDRAWING";
    case PlatformResultOutOfMemory:
        return "E_OUTOFMEMORY";
    default:
        break;
    }
    // The prefix, eight digits and the closing zero take 11 characters, so 16 are enough for every
    // 32-bit value.
    char text[16];
    // The cast gives %X the unsigned value it expects; -1 would print as 0xFFFFFFFF.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(result));
    return text;
}
