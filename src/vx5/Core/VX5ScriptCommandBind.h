// VX5ScriptCommandBind: the script command "bind", which binds a script text to a key stroke.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/VX5ShortcutKey.h"

#include <cstdint>
#include <string>

class VX5Script;

/*
 * Stores the script text under the key stroke in the script manager's bindings, replacing an
 * earlier binding of the stroke. A line whose parameters do not read fails with the usage text.
 */
class VX5ScriptCommandBind : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    VX5ShortcutKey m_key;
    std::wstring m_script;
};
