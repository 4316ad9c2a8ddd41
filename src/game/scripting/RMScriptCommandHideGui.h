// RMScriptCommandHideGui: the script command "hidegui", which hides the windows of every GUI scene.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "hidegui <hidden>": sets the application's hide-GUI flag, under which GUI scenes draw their
 * scene but not their windows (for screenshots; opening the console clears it), and writes the
 * text of "Strings::ScriptScreenshotOn" or "Strings::ScriptScreenshotOff" as one line to the
 * script's log. Needs no game. The value reads as a boolean ("1", "true", "on", "0", "false",
 * "off", any letter case); another text raises "Bad lexical cast." when the line is read.
 */
class RMScriptCommandHideGui : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    bool IsHidden() const { return m_hidden; }

private:
    bool m_hidden = false;
};
