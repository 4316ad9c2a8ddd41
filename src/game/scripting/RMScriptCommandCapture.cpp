// RMScriptCommandCapture: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCapture.h"

#include "game/objects/RMCmdObject.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5StringUtils.h"

// Resolves the object and then the faction, and lets the object carry out the capture itself. Both
// look-ups come before the only changing call, so a bad id or faction name leaves the game
// untouched.
uint32_t RMScriptCommandCapture::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // Gives a pointer, so a miss is reported here with the text as the script wrote it.
    RMCmdObject* object = RMScriptFindObjectByDigitRule(*game, m_object);
    if (object == nullptr)
        VX5_THROW(VX5ScriptException, L"Object ID not found (" + m_object + L")");
    uint32_t index = 0;
    // The index is meaningful only when the call returns true; the 0 it starts with must not be
    // used as a faction after a miss.
    if (!game->FindFactionIndexByName(m_factionName, index))
        VX5_THROW(VX5ScriptException,
                  RMScriptLanguageText("Strings::ScriptSwitchFactionExceptionFactionNotFound",
                                       VX5ToWide(m_factionName)));
    // The object reports its faction as a signed number, so the index is cast to compare like with
    // like. Stopping here keeps a repeated line from capturing the object again.
    if (object->GetControllingFaction() == static_cast<int32_t>(index))
        return Done;
    // What the capture leaves behind is the object's own business; the script does not need it.
    RMCmdObject::Link result;
    object->Capture(result, static_cast<int32_t>(index), 0);
    return Done;
}

void RMScriptCommandCapture::ReadParams(SerializerKeyList& list)
{
    // Both reads share one block, so a failure in either gives the same usage text.
    RM_READ_OR_USAGE(
        {
            VX5ReadCommandParam(list, m_object);
            VX5ReadCommandParam(list, m_factionName);
        },
        "Missing Parameters. capture [id|tag] [faction]");
}

void RMScriptCommandCapture::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_object);
    VX5AppendCommandParam(line, m_factionName);
}
