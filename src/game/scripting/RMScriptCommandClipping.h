// RMScriptCommandClipping: the development command "clipping", which switches the display's clipping of
// drawn geometry on or off.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <string>

/*
 * "clipping <on>": the display device's clipping render state takes the value (1 on, 0 off),
 * through the application's shader manager, which keeps the device's states. No game: CannotAct;
 * a program without a display (no shader manager, or a device that refuses the state) also
 * answers CannotAct, since nothing was switched.
 */
class RMScriptCommandClipping : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    bool m_on = false;
};
