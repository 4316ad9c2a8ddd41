// RMDescribe: an object's display name and status lines as one text, for tests that compare what an object shows with the text expected.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/VX5UTF8Strings.h"

#include <cstdint>
#include <string>

// "name: <display name>" then "k: <line>" for each status line k of the first count that is not
// empty, one a line, in UTF-8.
inline std::string RMDescribe(RMCmdObject& object, uint32_t count)
{
    std::string text = "name: " + VX5ToNarrow(object.GetDisplayName().Expand()) + "\n";
    for (uint32_t k = 0; k < count; ++k)
    {
        const std::wstring line = object.BuildStatusText(k).Expand();
        if (!line.empty())
            text += std::to_string(k) + ": " + VX5ToNarrow(line) + "\n";
    }
    return text;
}
