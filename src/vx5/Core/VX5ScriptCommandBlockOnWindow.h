// VX5ScriptCommandBlockOnWindow: the script command "blockonwindow", which waits for a window to go.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Blocks while a window of the name exists.
 */
class VX5ScriptCommandBlockOnWindow : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_name;
};
