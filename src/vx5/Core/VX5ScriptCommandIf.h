// VX5ScriptCommandIf: the script command "if", which skips a branch unless the condition matches.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/GUI/MsgBox.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * When the script's condition equals the value (all eight bits), the commands after it run.
 * Otherwise it removes the commands after it up to and including the next "else" or "endif"
 * (there is no nesting: the first one of any depth ends the skip), so the script goes on after
 * that one; with none, the rest of the script. The condition stays as it is.
 */
class VX5ScriptCommandIf : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    MsgBox m_value = MsgBox::None;
};
