// VX5ScriptCommandDelay: the script command "delay", which waits for an amount of game time.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Blocks until the game's elapsed time of the frames it ran in adds up to its milliseconds: each
 * execution subtracts the frame's elapsed time and blocks while time is left, so a delay of 0
 * or less ends at once. Written back, it gives the time still left.
 */
class VX5ScriptCommandDelay : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    float GetRemaining() const { return m_remaining; }

private:
    float m_remaining = 0.0f;
};
