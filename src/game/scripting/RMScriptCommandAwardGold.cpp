// RMScriptCommandAwardGold: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAwardGold.h"

#include "game/factions/RMEntityFaction.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

#include <algorithm>
#include <limits>

// Raises or lowers the base income of the player's faction by the amount on the script line. The
// sum is formed in 64 bits and clamped here, and Execute then passes the faction only the
// difference that this clamped sum allows.
int32_t RMScriptCommandAwardGold::AddedIncome(int32_t base, int32_t amount)
{
    const int64_t sum = static_cast<int64_t>(base) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

uint32_t RMScriptCommandAwardGold::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityFaction* player = game->GetFaction(game->GetPlayerFaction());
    if (player == nullptr)
        VX5_THROW(VX5ScriptException,
                  "Player faction not found: " + std::to_string(static_cast<int32_t>(game->GetPlayerFaction())));
    const int32_t base = player->GetBaseIncome();
    // The faction adds rather than sets, so the old base is taken off again. With base 2147483000
    // and amount 1000 the sum is held at 2147483647 and 647 is added. The difference lies between
    // 0 and the amount, so it cannot overflow.
    player->AddBaseIncome(AddedIncome(base, m_amount) - base);
    // Must follow the change, so that the income is worked out from the new base.
    player->UpdateIncome();
    return Done;
}

void RMScriptCommandAwardGold::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_amount);
}

void RMScriptCommandAwardGold::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_amount);
}
