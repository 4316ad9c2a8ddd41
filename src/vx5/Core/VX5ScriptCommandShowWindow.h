// VX5ScriptCommandShowWindow: the script command "showwindow", which shows or hides a window.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Shows or hides the window of the name; a missing window ends the script.
 */
class VX5ScriptCommandShowWindow : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_name;
    bool m_show = true;
};
