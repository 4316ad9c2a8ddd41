// VX5ScriptCommandIf: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandIf.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Core/VX5ScriptCommandElse.h"
#include "vx5/Core/VX5ScriptCommandEndIf.h"

#include <typeinfo>

namespace
{
// Compares the script's condition with the value and, on a mismatch, has the script drop commands
// through the first one this test accepts. Stopping at "else" as well as "endif" is what lets the
// false branch run.
bool IsElseOrEndIf(const VX5ScriptCommand& command)
{
    return typeid(command) == typeid(VX5ScriptCommandElse) ||
           typeid(command) == typeid(VX5ScriptCommandEndIf);
}
} // namespace

uint32_t VX5ScriptCommandIf::Execute(float, float, VX5Script& script)
{
    if (script.GetCondition() != m_value)
        script.SkipCommandsThrough(&IsElseOrEndIf);
    return Done;
}

void VX5ScriptCommandIf::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_value);
}

void VX5ScriptCommandIf::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_value);
}
