// XMLTreeDump: a one-line picture of an XML tree that shows every node boundary, for test expectations.
#pragma once

#include "vx5/VX5XMLElement.h"

#include <string>

// An element is its name, its attributes in braces ("{a=1;b=x}", left out when it has none) and
// its children in parentheses; character data stands in double quotes, every other value node
// as its text form after its kind ("Int:5"). Text is shown as it is, unescaped.
std::wstring XMLTreeDump(const VX5XMLElement& node);
