// RMScriptCommandMusicSetSection: the script command "musicsetsection", which asks the composer for another section.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "musicsetsection [section]" (default the empty name): the composer's section of that name
 * (letter case ignored) becomes the next section, changed over at the end of the loop; a name
 * that is no section, or the current section, changes nothing and is no failure. Without the
 * composer: CannotAct.
 */
class RMScriptCommandMusicSetSection : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_section;
};
