// RMScriptCommandShowTip: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandShowTip.h"

#include "game/frontend/RMTipManager.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Turns the stored name into a tip number without needing a game, then leaves the showing to the
// game's tip manager. Done is returned whether or not the tip had been shown before.
uint32_t RMScriptCommandShowTip::Execute(float, float, VX5Script& script)
{
    const uint32_t tip = RMTipManager::FindTip(m_tip);
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    game->GetTips().ShowTip(tip);
    return Done;
}

void RMScriptCommandShowTip::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_tip);
}

void RMScriptCommandShowTip::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_tip);
}
