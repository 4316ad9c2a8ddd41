// VX5ScriptCommandWindowAnimationPlay: the script command "windowanimationplay" for window animations.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Sets the animation-playing flag of the window of the name and of every window below it; a
 * missing window ends the script.
 */
class VX5ScriptCommandWindowAnimationPlay : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_name;
    bool m_play = true;
};
