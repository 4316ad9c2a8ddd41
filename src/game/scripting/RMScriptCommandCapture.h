// RMScriptCommandCapture: the script command "capture", which lets a faction capture an object.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "capture <id|tag> <faction>": the object under the digit rule, the faction by name (letter
 * case ignored). An object that the faction already controls is left alone; any other is
 * captured by it as a capture in the field would, by the object's own rules. Nothing changes
 * before both look-ups succeed. Any read error becomes "Missing Parameters. capture [id|tag]
 * [faction]". No game: CannotAct.
 */
class RMScriptCommandCapture : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_object;
    std::string m_factionName;
};
