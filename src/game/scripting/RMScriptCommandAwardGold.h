// RMScriptCommandAwardGold: the script command "awardgold", which raises or lowers the player's base income.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "awardgold <amount>": the whole amount is added to the base income of the player's faction
 * (a negative amount lowers it), whose income is then worked out again, so the change shows from
 * now on and stays for the rest of the game. A sum beyond the range of the 32-bit income is held
 * at its limit instead of wrapping round. No game: CannotAct; a game without the player's
 * faction raises "Player faction not found: <index>".
 */
class RMScriptCommandAwardGold : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // base + amount, held within the range of int32_t.
    static int32_t AddedIncome(int32_t base, int32_t amount);

private:
    int32_t m_amount = 0;
};
