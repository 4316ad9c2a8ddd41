// RMScriptCommandAttachLeader: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAttachLeader.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMGame.h"

namespace
{
// Gives a brigade its general from two tags on a script line. ReadParams passes the reading to
// ReadTokens and replaces its errors with this text, while Execute looks both brigades up when it
// runs, so the tags need not exist when the line is read.
const std::wstring Syntax = L"Invalid syntax: attachleader <Leader Tag> <Brigade Tag>";
} // namespace

uint32_t RMScriptCommandAttachLeader::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMBrigade& brigade = RMScriptFindBrigadeByTag(*game, m_brigade);
    RMBrigade& leader = RMScriptFindBrigadeByTag(*game, m_leader);
    // Tested before AddGeneral so that a wrong leader leaves the brigade as it was.
    if (leader.GetSubclass() != RMBrigade::SubclassGeneral)
        VX5_THROW(VX5Exception, L"Leader brigade is not a leader.");
    brigade.AddGeneral(&leader);
    return Done;
}

void RMScriptCommandAttachLeader::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(ReadTokens(list), Syntax);
}

void RMScriptCommandAttachLeader::ReadTokens(SerializerKeyList& list)
{
    // The leader comes first in the line, although Execute looks for the brigade first;
    // AppendParams must keep this order or a written line would read back with the tags swapped.
    VX5ReadCommandParam(list, m_leader);
    VX5ReadCommandParam(list, m_brigade);
}

void RMScriptCommandAttachLeader::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_leader);
    VX5AppendCommandParam(line, m_brigade);
}
