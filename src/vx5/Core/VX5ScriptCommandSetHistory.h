// VX5ScriptCommandSetHistory: the script command "sethistory", the console's number of remembered lines.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Sets the number of entered lines the console remembers (the console state).
 */
class VX5ScriptCommandSetHistory : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    uint32_t m_entries = 0;
};
