// VX5PathUtils: splitting paths into their folder part and name.
#pragma once

#include <string>

// Splits path at its last '/', '\' or ':', searched from the last character down to the second
// (a separator in the first character does not split). The folder part keeps the separator and
// the name is the rest; a path without such a separator gives an empty folder part and the whole
// path as the name; an empty path gives two empty strings.
void VX5SplitPath(const std::wstring& path, std::wstring& folder, std::wstring& name);
