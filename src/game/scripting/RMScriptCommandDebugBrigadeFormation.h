// RMScriptCommandDebugBrigadeFormation: the script command "debugbrigadeformation", which picks the brigade
// whose formation the debug views show.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugbrigadeformation <id|tag>": a text starting with a digit is an id, any other a tag;
 * nothing live with it fails with "Object not found.". A brigade becomes the one whose formation
 * the formation and collision debug views show (the tracked brigade walk position, which lets go
 * of it when it is removed); any other object changes nothing. No game: CannotAct.
 */
class RMScriptCommandDebugBrigadeFormation : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_object;
};
