// RMScriptCommandPauseAI: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandPauseAI.h"

#include "game/factions/ai/RMAIGoalDebug.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5StringUtils.h"

#include <array>

namespace
{
// In the order of the run states.
constexpr std::array<const char*, 4> StateWords = {"pause", "play", "step", "act"};
} // namespace

// Copies the state chosen by ReadParams into a global run mode. The script is not consulted, so
// this needs no game and has no failure result.
uint32_t RMScriptCommandPauseAI::Execute(float, float, VX5Script&)
{
    RMAIDebugRunMode = m_state;
    return Done;
}

void RMScriptCommandPauseAI::ReadParams(SerializerKeyList& list)
{
    // The word's index in StateWords is the state: "play" gives 1, and no argument means "step",
    // which gives 2. Reordering the table would change what each word sets.
    VX5ReadCommandParam(list, m_word, std::string("step"));
    for (size_t state = 0; state < StateWords.size(); ++state)
        if (VX5StringEqualsNoCase(m_word, StateWords[state]))
        {
            m_state = static_cast<int32_t>(state);
            return;
        }
    VX5_THROW(VX5ScriptException, "Unknown parameter " + m_word + ". Syntax: aipause [pause|play|step|act]");
}

void RMScriptCommandPauseAI::AppendParams(std::wstring& line)
{
    // No default is passed, so the word is written even when it is "step".
    VX5AppendCommandParam(line, m_word);
}
