// VX5ConsoleScript: a run that drops what is left once it stops.
#include "vx5/Core/VX5ConsoleScript.h"

uint32_t VX5ConsoleScript::Run(float frameTime, float elapsedMs)
{
    if (VX5Script::Run(frameTime, elapsedMs) != Running)
        ClearCommands();
    return Running;
}
