// RMUnitDefinitionText: the text of a definition key, as the unit definition readers take it.
#pragma once

#include "vx5/Entities/VX5ConfigNode.h"

#include <string>

// The node's current child as text; empty without a current child or a value.
inline std::string RMCurrentChildText(const VX5ConfigNode& node)
{
    std::string text;
    node.ReadChildString(text);
    return text;
}
