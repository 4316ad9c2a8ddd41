// RMScriptCommandDebugPathSearch: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugPathSearch.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMGame.h"

// Keeps the parameter as plain text while the line is read and resolves it on each run, so the id
// is looked up among the requests the path finder has then.
uint32_t RMScriptCommandDebugPathSearch::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // Tested before the parse, because this word is not a number and would raise there.
    if (m_request == L"cmd")
        return Done;
    const uint32_t id = RMScriptParseObjectId(m_request);
    RMPathFinder* finder = game->GetPathFinder();
    if (finder == nullptr)
        return CannotAct;
    // The look-up result goes on unchecked, so an unknown id also ends the following of an earlier
    // request.
    finder->SetDebuggedPathRequest(finder->FindRequestById(id));
    return Done;
}

void RMScriptCommandDebugPathSearch::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_request);
}

void RMScriptCommandDebugPathSearch::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_request);
}
