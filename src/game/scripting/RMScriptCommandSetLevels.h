// RMScriptCommandSetLevels: the script command "setlevels", which sets a brigade's own four skill levels.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <array>
#include <cstdint>
#include <string>

class RMBrigade;
class RMGame;

/*
 * "setlevels <tag|id> <initiative> <logistics> <heroics> <engineering>" or, for the first selected
 * brigade, "setlevels <initiative> <logistics> <heroics> <engineering>": a first text that begins
 * with a letter is a tag; otherwise it is a number, an id above 100 and the first skill value at
 * 100 or less. Each value is a whole decimal number ("Bad lexical cast." otherwise), kept within
 * the levels a brigade has (0 to 4); the generals' levels are worked out again afterwards.
 * "Missing Parameters." for an empty first text, "Brigade not found." when nothing answers.
 * No game: CannotAct.
 */
class RMScriptCommandSetLevels : public VX5ScriptCommand
{
public:
    static constexpr uint32_t ArgumentCount = 5;
    // The largest first number that is a skill value rather than an id.
    static constexpr uint32_t LargestSkillForm = 100;

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The level a skill value sets: within 0 and the top level.
    static uint32_t ClampLevel(int32_t value);

private:
    void ReadTokens(SerializerKeyList& list);
    // The brigade the first text names, and the index of the first skill value.
    RMBrigade* FindBrigade(const RMGame& game, size_t& firstValue) const;

    std::array<std::wstring, ArgumentCount> m_arguments;
};
