// RMScriptSetGamma: the script command "setgamma", which sets the gamma ramp of the display's graphics device.
#pragma once

#include "platform/PlatformGammaRamp.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "setgamma <factor>": the display's graphics device shows its frames through the ramp of that
 * factor (Ramp), the same for red, green and blue. The device's own ramp, never the screen's:
 * other programs on the same display keep theirs. Needs no game; without a display, or when the
 * device refuses the ramp, nothing is set and the command answers CannotAct.
 */
class RMScriptSetGamma : public VX5ScriptCommand
{
public:
    // Entry i is floor(i x factor) held to 0 .. 255 (0 for NaN), widened to 16 bits (x 257), so
    // that factor 1 gives the identity ramp and a negative factor a black one.
    static PlatformGammaRamp Ramp(float factor);

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    float m_factor = 1.0f;
};
