// RMScriptCommandLevelUpWindow: the script command "levelupwindow", which opens the level-up window for a brigade.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "levelupwindow <brigade>": the brigade named under the digit rule (a text beginning with a
 * digit is an id of the brigade list, any other the tag of its first brigade, exactly) gets the
 * level-up window through the game scene's dialog manager; a brigade that is not found is left
 * alone without a word. A line that cannot be read fails with "Syntax: levelupwindow [brigade
 * id]"; a game without its scene raises the no-scene text. No game: CannotAct.
 */
class RMScriptCommandLevelUpWindow : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_brigade;
};
