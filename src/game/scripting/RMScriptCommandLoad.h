// RMScriptCommandLoad: the script command "loadgame", which replaces the campaign by a saved game.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "loadgame <name>": RMGame::LoadGame with the saved game's name (without folder and extension;
 * refused names raise RMGame's error). No game: CannotAct.
 */
class RMScriptCommandLoad : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    const std::wstring& GetFileName() const { return m_fileName; }

private:
    std::wstring m_fileName;
};
