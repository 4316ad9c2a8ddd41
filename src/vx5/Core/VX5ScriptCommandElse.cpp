// VX5ScriptCommandElse: what the command does.
#include "vx5/Core/VX5ScriptCommandElse.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Core/VX5ScriptCommandEndIf.h"

#include <typeinfo>

namespace
{
// Execute hands this exact-type test to the script, which drops the commands after the "else"
// until one passes; nested blocks are not counted.
bool IsEndIf(const VX5ScriptCommand& command)
{
    return typeid(command) == typeid(VX5ScriptCommandEndIf);
}
} // namespace

uint32_t VX5ScriptCommandElse::Execute(float, float, VX5Script& script)
{
    script.SkipCommandsThrough(&IsEndIf);
    return Done;
}
