// RMScriptCommandPause: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandPause.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Treats the pause type as a bit mask and applies one paused value to each pause whose bit is set.
// The two are set independently: "pause true sys" has only bit 2 and leaves the player's pause as
// it is, while "all" is 3, which holds both bits.
uint32_t RMScriptCommandPause::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    const auto bits = static_cast<uint32_t>(m_type);
    if ((bits & static_cast<uint32_t>(PauseType::User)) != 0)
        game->SetPaused(m_paused);
    if ((bits & static_cast<uint32_t>(PauseType::System)) != 0)
        game->GetGameTime().SetSystemPaused(m_paused);
    return Done;
}

void RMScriptCommandPause::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_paused, false);
    VX5ReadCommandParam(list, m_type, PauseType::User);
}

void RMScriptCommandPause::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_paused, false);
    VX5AppendCommandParam(line, m_type, PauseType::User);
}
