// VX5ScriptCommandEndIf: what the command does.
#include "vx5/Core/VX5ScriptCommandEndIf.h"

uint32_t VX5ScriptCommandEndIf::Execute(float, float, VX5Script&)
{
    return Done;
}
