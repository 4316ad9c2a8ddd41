// RMScriptCommandWait: the script command "wait", which blocks for a number of game days.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "wait <days>": each run takes the frame's scaled game time, in days of the game's calendar, off
 * the days that remain, and blocks while some remain; pauses and a speed of 0 hold it. Written
 * back, it gives the days that remain. No game: CannotAct.
 */
class RMScriptCommandWait : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    float GetRemainingDays() const { return m_remainingDays; }

private:
    float m_remainingDays = 0.0f;
};
