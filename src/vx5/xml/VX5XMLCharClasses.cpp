// VX5XMLCharClasses: trimming white space from narrow texts.
#include "vx5/xml/VX5XMLCharClasses.h"

namespace
{
// Trims by scanning for the first non-space from the front and the last from the back, then
// copying what lies between.
bool IsSpaceByte(char c)
{
    return VX5XMLIsSpace(static_cast<unsigned char>(c));
}

size_t FirstNonSpace(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsSpaceByte(text[first]))
        ++first;
    return first;
}

size_t EndOfNonSpace(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && IsSpaceByte(text[end - 1]))
        --end;
    return end;
}
} // namespace

std::string VX5TrimText(const std::string& text)
{
    const size_t first = FirstNonSpace(text);
    // For two blanks first is 2 and the end would be 0, so the subtraction below would wrap.
    if (first == text.size())
        return std::string();
    return text.substr(first, EndOfNonSpace(text) - first);
}

std::string VX5TrimTextStart(const std::string& text)
{
    // Starting at size() is valid and gives "".
    return text.substr(FirstNonSpace(text));
}

std::string VX5TrimTextEnd(const std::string& text)
{
    return text.substr(0, EndOfNonSpace(text));
}
