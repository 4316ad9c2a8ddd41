// RMScriptCommandGeneralPool: the script command "generalpool", which opens the general pool window.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "generalpool [villa id]": opens the general pool window through the game scene's dialog
 * manager, for the building of that id in the building list, or for no building with id 0 (the
 * default). A line that cannot be read fails with "Syntax: generalpool [villa id]"; an id that
 * names no building raises "Building <id> not found"; a game without its scene raises the
 * no-scene text. No game: CannotAct.
 */
class RMScriptCommandGeneralPool : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    uint32_t m_buildingId = 0;
};
