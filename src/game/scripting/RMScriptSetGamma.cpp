// RMScriptSetGamma: what the command does and how its line reads.
#include "game/scripting/RMScriptSetGamma.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/VX5Display.h"

#include <cmath>

// Computes a gamma ramp from the command's single factor and hands it to the graphics device,
// which is reached from the script through the application and its display. The ramp is built anew
// at each execution, so it follows the factor last read.
PlatformGammaRamp RMScriptSetGamma::Ramp(float factor)
{
    PlatformGammaRamp ramp;
    for (uint32_t i = 0; i < PlatformGammaRamp::Entries; ++i)
    {
        // In double, so that no product overflows before it is held to the range.
        const double level = std::floor(static_cast<double>(i) * static_cast<double>(factor));
        // The clamp comes before the cast because converting an out-of-range double to an integer
        // is undefined. With factor 1.5, entry 100 gives 150, while entry 200 gives 300 and is
        // held to 255.
        const uint32_t held = level > 0.0 ? (level < 255.0 ? static_cast<uint32_t>(level) : 255u) : 0u;
        // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535, the full
        // 16-bit range.
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(held * 257u);
    }
    return ramp;
}

uint32_t RMScriptSetGamma::Execute(float, float, VX5Script& script)
{
    const RMApp* application = RMScriptAppOf(script);
    const VX5Display* display = application != nullptr ? application->GetDisplay() : nullptr;
    PlatformGraphicsDevice* device = display != nullptr ? display->GetDevice() : nullptr;
    if (device == nullptr || !PlatformSucceeded(device->SetGammaRamp(Ramp(m_factor))))
        return CannotAct;
    return Done;
}

void RMScriptSetGamma::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_factor);
}

void RMScriptSetGamma::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_factor);
}
