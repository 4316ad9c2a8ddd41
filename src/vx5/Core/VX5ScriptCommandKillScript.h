// VX5ScriptCommandKillScript: the script command "killscript", which removes running scripts of a name.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Removes every running script of the name except the one executing the command; each removed
 * script runs its must-run commands.
 */
class VX5ScriptCommandKillScript : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_name;
};
