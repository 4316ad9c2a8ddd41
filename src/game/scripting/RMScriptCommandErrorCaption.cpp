// RMScriptCommandErrorCaption: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandErrorCaption.h"

#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMMarkupText.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptSavedGameCheck.h"
#include "vx5/xml/VX5XMLTree.h"

// Stores the mark-up as raw text and parses it on each run, so faulty mark-up is reported when the
// command runs and not when its line is read.
uint32_t RMScriptCommandErrorCaption::Execute(float, float, VX5Script& script)
{
    RMCaptionManager* captions = RMScriptCaptionsOf(script);
    if (captions == nullptr)
        return CannotAct;
    VX5XMLTree text;
    // The parse is an argument of the call, so an error in it leaves before the caption manager is
    // reached.
    captions->ShowErrorCaption(ParseMarkupText(text, m_text));
    return Done;
}

bool RMScriptCommandErrorCaption::IsAllowedInSavedGame() const
{
    // Looks at the stored text, so the answer counts only after ReadParams.
    return VX5ScriptCommand::IsAllowedInSavedGame() && RMMarkupAllowedInSavedGame(m_text);
}

void RMScriptCommandErrorCaption::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_text);
}

void RMScriptCommandErrorCaption::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_text);
}
