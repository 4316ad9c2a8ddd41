// RMScriptCommandTagBrigade: the script command "tagbrigade", which checks its faction and then refuses.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "tagbrigade [-city c] [-faction f] [-type t] <tag>": which brigade the options would pick is not
 * settled, so the command only checks the faction ("Faction not found: %s", letter case ignored)
 * and then fails with "Tag failed. Brigade not found."; it tags nothing. No game: CannotAct.
 */
class RMScriptCommandTagBrigade : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_tag;
    std::wstring m_faction;
    std::string m_brigadeType;
    std::wstring m_city;
};
