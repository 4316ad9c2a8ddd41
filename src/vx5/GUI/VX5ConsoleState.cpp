// VX5ConsoleState: the one console state of the process.
#include "vx5/GUI/VX5ConsoleState.h"

VX5ConsoleState& VX5ConsoleState::Instance()
{
    static VX5ConsoleState state;
    return state;
}
