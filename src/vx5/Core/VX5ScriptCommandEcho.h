// VX5ScriptCommandEcho: the script command "echo", which writes a text to the script's log.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Writes its text and a newline to the log of the script that executes it.
 */
class VX5ScriptCommandEcho : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_text;
};
