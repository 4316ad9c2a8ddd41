// VX5ScriptCommandBlockOnScript: the script command "blockonscript", which waits for scripts to end.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Blocks while a running script of the name exists.
 */
class VX5ScriptCommandBlockOnScript : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_name;
};
