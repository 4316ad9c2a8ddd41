// VX5XMLParsingException: the text of the located report of a parse error.
#include "vx5/xml/VX5XMLParsingException.h"

#include <array>
#include <utility>

// Walks the message once from left to right, trying the four placeholders at each position; a
// match appends its value and jumps past the placeholder, otherwise one character is copied.
std::wstring VX5XMLLocatedMessage(uint32_t line, uint32_t column, const std::wstring& near,
                                  const std::wstring& error)
{
    const std::array<std::pair<std::wstring, std::wstring>, 4> values = {{
        {L"%LINE%", std::to_wstring(line)},
        {L"%COLUMN%", std::to_wstring(column)},
        {L"%NEAR%", near},
        {L"%ERROR%", error},
    }};
    const std::wstring message = VX5XMLMessageText(VX5XMLStrings::XMLErrorAtChar);
    std::wstring filled;
    // Only a starting size: the digits of line and column are not counted, and filled grows by
    // itself when it needs more.
    filled.reserve(message.size() + near.size() + error.size());
    for (size_t position = 0; position < message.size();)
    {
        bool replaced = false;
        for (const auto& [placeholder, value] : values)
        {
            if (message.compare(position, placeholder.size(), placeholder) == 0)
            {
                filled += value;
                position += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            filled += message[position++];
    }
    return filled;
}
