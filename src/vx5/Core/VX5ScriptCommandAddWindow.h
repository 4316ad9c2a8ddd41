// VX5ScriptCommandAddWindow: the script command "addwindow", which opens a window from its entity type.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Creates a window from the entity type named type (of the window class) and adds it under the
 * window named parent, or under the root when parent is empty; with the flag "-setfocus" the new
 * window takes the focus. The flag may stand anywhere in the line: it is read first.
 */
class VX5ScriptCommandAddWindow : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_type;
    std::string m_parent;
    bool m_setFocus = false;
};
