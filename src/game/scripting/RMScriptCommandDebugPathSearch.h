// RMScriptCommandDebugPathSearch: the script command "debugpathsearch", which picks the path request the path finder's debug view follows.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugpathsearch <request id>|cmd": the game's path finder follows the request with that id in
 * its debug view (none when no request has it). "cmd" is kept for naming the selected brigade's
 * request and does nothing yet. An id that is not one whole number raises "Bad lexical cast.".
 * No game: CannotAct.
 */
class RMScriptCommandDebugPathSearch : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_request;
};
