// VX5ScriptCommandRemoveWindow: the script command "removewindow", which closes a window.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Marks the window of the name for destruction (its parent drops it in its next update). A
 * missing window is reported on the console, not in the script's log, and the script goes on.
 */
class VX5ScriptCommandRemoveWindow : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_name;
};
