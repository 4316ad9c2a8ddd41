// VX5WindowIteratorPhase: the phase of the input walk in which a window is offered an input event.
#pragma once

#include <cstdint>

// 0 under the cursor, 1 the focus chain, 2 unclaimed (a visit without a window), 3 the end.
enum class VX5WindowIteratorPhase : uint32_t
{
    UnderCursor = 0,
    Focus = 1,
    Unclaimed = 2,
    End = 3,
};
