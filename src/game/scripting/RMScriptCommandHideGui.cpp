// RMScriptCommandHideGui: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandHideGui.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "vx5/Core/VX5Script.h"

// Stores the flag in the application, not in a game, so the command also works with no game
// running, and then reports the new state in the script's log.
uint32_t RMScriptCommandHideGui::Execute(float, float, VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    if (application == nullptr)
        return CannotAct;
    application->SetGUIHidden(m_hidden);
    // The text follows the value just set: true picks the "On" entry, false the "Off" one. It is
    // logged on every run, even when the flag already had that value.
    script.GetLog() << RMScriptLanguageText(m_hidden ? "Strings::ScriptScreenshotOn"
                                                     : "Strings::ScriptScreenshotOff",
                                            std::wstring())
                    << L'\n';
    return Done;
}

void RMScriptCommandHideGui::ReadParams(SerializerKeyList& list)
{
    // No default is given, so the value must be on the line.
    VX5ReadCommandParam(list, m_hidden);
}

void RMScriptCommandHideGui::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_hidden);
}
