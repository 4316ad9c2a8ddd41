// RMScriptCommandTestSupport: a running game (a small patch grid, or a world of the test's choice) with a script of its own, for the tests of the game's script commands.
#pragma once

#include "game/RMPatchWorldSupport.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

// The line read by the manager, then written back as it writes a saved script (no line end).
inline std::wstring RMScriptRoundTrip(VX5ScriptManager& manager, const std::wstring& line)
{
    VX5Script script(&manager);
    script.AddCommand(manager.ParseCommand(line));
    std::wstring text;
    manager.WriteScriptText(script, text);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

// The application registered the game's commands when it was made; lines are read through its
// script manager and run in the test's own script. World is the game fixture the lines run in.
template <class World> class RMScriptCommandsOn : public World
{
protected:
    RMScriptCommandsOn() : m_script(&Manager(), L"test") {}

    VX5ScriptManager& Manager() const { return this->App()->GetScriptManager(); }

    std::unique_ptr<VX5ScriptCommand> Parse(const std::wstring& line) const { return Manager().ParseCommand(line); }
    // The line read, then written back as the manager writes a saved script.
    std::wstring RoundTrip(const std::wstring& line) { return RMScriptRoundTrip(Manager(), line); }
    // The command's parameters as its write binder gives them, after its registered name.
    std::wstring Written(VX5ScriptCommand& command) const
    {
        for (const auto& [name, factory] : Manager().GetCommands())
            if (factory->TypeId() == std::type_index(typeid(command)))
            {
                std::wstring text = name;
                factory->Bind(&command)->AppendParam(text);
                return text;
            }
        return {};
    }
    // Reads the line and executes its command once in the test's script.
    uint32_t Run(const std::wstring& line, float frameTime = 0.0f)
    {
        std::unique_ptr<VX5ScriptCommand> command = Parse(line);
        return command->Execute(frameTime, 0.0f, m_script);
    }
    // One frame of the game clock (frameTime ms), then one execution of the command.
    uint32_t Frame(VX5ScriptCommand& command, float frameTime)
    {
        this->Game().GetGameTime().Advance(frameTime);
        return command.Execute(frameTime, this->Game().GetGameTime().GetScaledFrameTime(), m_script);
    }

    VX5Script m_script;
};

// The command tests on the small patch grid.
using RMScriptCommandFixture = RMScriptCommandsOn<RMPatchWorldFixture>;
