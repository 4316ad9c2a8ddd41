// VX5ScriptCommandDebug: the script command "debug", which switches the application's debug mode.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Sets the application's debug-mode flag and says so in the script's log (the engine texts
 * "ScriptDebugOn" and "ScriptDebugOff").
 */
class VX5ScriptCommandDebug : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    bool m_on = false;
};
