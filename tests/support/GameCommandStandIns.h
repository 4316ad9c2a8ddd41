// GameCommandStandIns: silent stand-ins for the game's script commands, for the engine's tests that run the
// sample game's scripts on a plain engine application.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/VX5ScriptManager.h"

#include <array>

// The game's commands that the sample start-up script uses. The engine knows none of them (it
// must not depend on the game layer); the game's own tests check that the game registers each.
inline constexpr std::array<const wchar_t*, 11> GameCommandStandInNames = {
    L"timerate",    L"fog",       L"addpressureplate", L"addnewstag", L"message",        L"addbrigade",
    L"brigadewalk", L"tracktask", L"showtip",          L"playsound",  L"musicsetsection"};

// Reads nothing of its line (the words left over are ignored) and does nothing.
class GameCommandStandIn : public VX5ScriptCommand
{
public:
    uint32_t Execute(float, float, VX5Script&) override { return Done; }
};

// Registers the stand-ins under the game's names, so that the sample's scripts read and run their
// engine commands as they would in the game.
inline void RegisterGameCommandStandIns(VX5ScriptManager& manager)
{
    for (const wchar_t* name : GameCommandStandInNames)
        manager.RegisterCommand(name, VX5Serializer<GameCommandStandIn>());
}
