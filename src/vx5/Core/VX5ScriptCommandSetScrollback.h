// VX5ScriptCommandSetScrollback: the script command "setscrollback", the console's number of kept lines.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Sets the number of output lines the console keeps (the console state).
 */
class VX5ScriptCommandSetScrollback : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    uint32_t m_lines = 0;
};
