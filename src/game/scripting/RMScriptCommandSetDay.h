// RMScriptCommandSetDay: the script command "setday", which sets the game clock's day counter.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "setday <day>": sets the day counter that the game saves. Any error reading the value reads as
 * "Usage: SetDay <day number>"; a negative day is refused with "Day must be greater than 0." (0 is
 * accepted). Both are raised when the line is read. No game: CannotAct.
 */
class RMScriptCommandSetDay : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    float GetDay() const { return m_day; }

private:
    float m_day = 0.0f;
};
