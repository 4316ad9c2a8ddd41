// RMMarkupText: a wide script text read as one mark-up fragment, for captions and alerts.
#pragma once

#include <string>

class VX5XMLTree;

// Reads the text as element content into the target (its children; the target keeps its name)
// and answers the target. Text that is not well-formed raises VX5XMLException with the located
// report of the engine's XML table (the error, the text near it, its column and line); a text
// that ends too early is reported at its end. What was read before the error stays in the target.
VX5XMLTree& ParseMarkupText(VX5XMLTree& target, const std::wstring& text);
VX5XMLTree& ParseMarkupText(VX5XMLTree& target, const wchar_t* begin, const wchar_t* end);
