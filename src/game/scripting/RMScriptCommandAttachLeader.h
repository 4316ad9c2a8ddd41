// RMScriptCommandAttachLeader: the script command "attachleader", which gives a brigade a general.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "attachleader <leader tag> <brigade tag>": the brigade takes the leader in as its general. The
 * brigade is looked for first, then the leader; a leader whose type is not of the general
 * subclass raises "Leader brigade is not a leader." and changes nothing. Any read error becomes
 * the syntax text. No game: CannotAct.
 */
class RMScriptCommandAttachLeader : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    void ReadTokens(SerializerKeyList& list);

    std::wstring m_brigade;
    std::wstring m_leader;
};
