// RMScriptCommandSetGamePhase: the script command "setgamephase", which raises the campaign phase.
#pragma once

#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "setgamephase <phase>": the phase by its saved name; a phase below the current one leaves it
 * as it is, since the campaign never goes back. No game: CannotAct.
 */
class RMScriptCommandSetGamePhase : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    RMGame::GamePhase GetPhase() const { return m_phase; }

private:
    RMGame::GamePhase m_phase = RMGame::GamePhase::Intro;
};
