// RMScriptCommandTimeRate: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandTimeRate.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Sets the game's speed by its position in the speed table. With four speeds, 0 to 3 are accepted;
// 4 leaves the speed as it is, without an error, and the command still reports Done.
uint32_t RMScriptCommandTimeRate::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMGameTime& time = game->GetGameTime();
    if (m_index < time.GetSpeedTable().size())
        time.SetSpeedIndex(m_index);
    return Done;
}

void RMScriptCommandTimeRate::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_index);
}

void RMScriptCommandTimeRate::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_index);
}
