// RMScriptCommandTutorialCaption: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandTutorialCaption.h"

#include "game/hud/RMCaptionManager.h"
#include "game/scripting/RMScriptLookups.h"
#include "vx5/VX5Language.h"

// Resolves the stored string name to an index of the game's language table and passes it to the
// caption manager, or clears the caption when the name is empty.
uint32_t RMScriptCommandTutorialCaption::Execute(float, float, VX5Script& script)
{
    RMCaptionManager* captions = RMScriptCaptionsOf(script);
    if (captions == nullptr)
        return CannotAct;
    if (m_stringName.empty())
        captions->ClearCaption();
    else
        captions->ShowCaption(VX5Language::FindTable(VX5LanguageGameTable).FindIndex(m_stringName), m_marked);
    return Done;
}

void RMScriptCommandTutorialCaption::ReadParams(SerializerKeyList& list)
{
    // Both parameters are optional, so a bare line clears the caption. Order and defaults must
    // match AppendParams, or a line written back would read differently.
    VX5ReadCommandParam(list, m_stringName, std::string());
    VX5ReadCommandParam(list, m_marked, false);
}

void RMScriptCommandTutorialCaption::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_stringName, std::string());
    VX5AppendCommandParam(line, m_marked, false);
}
