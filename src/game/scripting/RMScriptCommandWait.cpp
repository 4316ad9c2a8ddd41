// RMScriptCommandWait: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandWait.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

uint32_t RMScriptCommandWait::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The game's own clock, not the script's elapsed time: it is already 0 while paused.
    const RMGameTime& time = game->GetGameTime();
    m_remainingDays -= time.GetScaledFrameTime() / time.GetMsecInDay();
    return m_remainingDays > 0.0f ? Blocked : Done;
}

void RMScriptCommandWait::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_remainingDays);
}

void RMScriptCommandWait::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_remainingDays);
}
