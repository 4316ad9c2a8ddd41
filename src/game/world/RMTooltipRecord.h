// RMTooltipRecord: the result that the tooltip builders share: a macro string, a value and a flag.
#pragma once

#include "vx5/types/VX5MacroString.h"

#include <cstdint>

// A builder clears the record, fills it and answers a reference to it, so a result stays valid
// only until the next builder that shares the record runs; a caller that needs two copies the
// first.
struct RMTooltipRecord
{
    VX5MacroString text;
    uint32_t value = 0;
    uint8_t flag = 0;
    // How the tooltip box shows the text (a trade route's tooltips ask for RouteFlags).
    uint32_t flags = 0;
    static constexpr uint32_t RouteFlags = 0x180;

    // Empty macro string, value 0, flag 0, no flags.
    void Clear()
    {
        text.Reset();
        value = 0;
        flag = 0;
        flags = 0;
    }
};
