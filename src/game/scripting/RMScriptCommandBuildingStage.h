// RMScriptCommandBuildingStage: the script command "buildingstage", which sets a building's construction stage.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "buildingstage <building id> <stage>": the building of the game's list with that world-object
 * id takes the stage as it is (the building's own update reports a stage beyond its type's
 * stages); none has the id: VX5ScriptException "Building not found.". A line that cannot be read
 * fails with the reader's message, a line feed and Usage. No game: CannotAct.
 */
class RMScriptCommandBuildingStage : public VX5ScriptCommand
{
public:
    static constexpr const char* Usage = "Syntax: buildingstage [ID] [Stage]";

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    uint32_t m_building = 0;
    float m_stage = 0.0f;
};
