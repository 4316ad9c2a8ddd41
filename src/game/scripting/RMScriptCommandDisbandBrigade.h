// RMScriptCommandDisbandBrigade: the script command "disbandbrigade", which sends a brigade's men home.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "disbandbrigade <id|tag>": the object (an id when the text begins with a digit, else a tag) must
 * be a brigade; it is disbanded, the selection is cleared and the game scene's panels are brought
 * up to date. "Object ID not found (<text>)" and "Object is not a brigade." before anything
 * changes. Any read error becomes the syntax text. No game: CannotAct.
 */
class RMScriptCommandDisbandBrigade : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_object;
};
