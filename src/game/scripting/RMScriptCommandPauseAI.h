// RMScriptCommandPauseAI: the script command "pauseai", which sets the run state of the watched AI goal.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "pauseai [pause|play|step|act]" (default "step", letter case ignored): sets the AI debug run
 * state when the command runs, not when its line is read, so that reading a script or loading a
 * saved game's running scripts changes nothing before the line's turn comes. The word is kept
 * as it was read and written back, so a saved script does the same after loading. An unknown
 * word fails the line with "Unknown parameter <word>. Syntax: aipause [pause|play|step|act]".
 */
class RMScriptCommandPauseAI : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The run state the command sets (RMAIDebugRunState).
    int32_t GetRunState() const { return m_state; }

private:
    std::string m_word = "step";
    int32_t m_state = 2;
};
