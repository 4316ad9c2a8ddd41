// RMScriptCommandTimeRate: the script command "timerate", which picks an entry of the game's speed table.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "timerate <index>": makes the entry of that index of the speed table the game speed; an index
 * at or past the end of the table changes nothing. No game: CannotAct.
 */
class RMScriptCommandTimeRate : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    uint32_t GetIndex() const { return m_index; }

private:
    uint32_t m_index = 0;
};
