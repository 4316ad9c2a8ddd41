// RMScriptCommandNewsCaption: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandNewsCaption.h"

#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMMarkupText.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptSavedGameCheck.h"
#include "vx5/xml/VX5XMLTree.h"

// Resolves the stored text, parses it into a mark-up tree and queues that tree with its duration.
// Parsing comes before queueing, so a text that fails to parse never reaches the caption manager.
uint32_t RMScriptCommandNewsCaption::Execute(float, float, VX5Script& script)
{
    RMCaptionManager* captions = RMScriptCaptionsOf(script);
    if (captions == nullptr)
        return CannotAct;
    VX5XMLTree text;
    ParseMarkupText(text, RMScriptResolveGameText(m_text));
    captions->QueueCaption(text, m_seconds);
    return Done;
}

bool RMScriptCommandNewsCaption::IsAllowedInSavedGame() const
{
    // Checks the resolved text, the same form that Execute parses, so links inside a referenced
    // string are examined as well as those typed in the line.
    return VX5ScriptCommand::IsAllowedInSavedGame() && RMMarkupAllowedInSavedGame(RMScriptResolveGameText(m_text));
}

void RMScriptCommandNewsCaption::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_text, std::wstring());
    VX5ReadCommandParam(list, m_seconds, DefaultSeconds);
}

void RMScriptCommandNewsCaption::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_text, std::wstring());
    VX5AppendCommandParam(line, m_seconds, DefaultSeconds);
}
