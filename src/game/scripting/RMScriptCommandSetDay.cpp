// RMScriptCommandSetDay: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSetDay.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "game/scripting/RMScriptUsage.h"
#include "vx5/Core/VX5ScriptException.h"

// Sets the game clock's day to the number on the line. ReadParams turns a negative day away, so
// Execute passes m_day on without a check.
uint32_t RMScriptCommandSetDay::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    game->GetGameTime().SetDay(m_day);
    return Done;
}

void RMScriptCommandSetDay::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(VX5ReadCommandParam(list, m_day), "Usage: SetDay <day number>");
    // Stands outside RM_READ_OR_USAGE, so that this message is not replaced by the usage text.
    if (m_day < 0.0f)
        VX5_THROW(VX5ScriptException, "Day must be greater than 0.");
}

void RMScriptCommandSetDay::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_day);
}
