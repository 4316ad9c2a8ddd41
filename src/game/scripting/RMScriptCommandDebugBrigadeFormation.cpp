// RMScriptCommandDebugBrigadeFormation: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugBrigadeFormation.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"

// Resolves the text from the line to an object at run time and, for a brigade, points the shared
// g_brigadeWalkIterator at it.
uint32_t RMScriptCommandDebugBrigadeFormation::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMCmdObject& object = RMScriptFindDebugObject(*game, m_object);
    // The kind test guards the static_cast, which checks nothing itself; without it another kind
    // of object would be treated as a brigade.
    if (object.IsKindOf(RMWorldObject::KindBrigade))
        g_brigadeWalkIterator = static_cast<RMBrigade&>(object).gameListLink;
    return Done;
}

void RMScriptCommandDebugBrigadeFormation::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_object);
}

void RMScriptCommandDebugBrigadeFormation::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_object);
}
