// RMMarkupText: reading a script text as mark-up, with every reader failure located.
#include "game/hud/RMMarkupText.h"

#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLParsingException.h"
#include "vx5/xml/VX5XMLTextParser.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>

VX5XMLTree& ParseMarkupText(VX5XMLTree& target, const wchar_t* begin, const wchar_t* end)
{
    const std::wstring text(begin, end);
    std::string utf8;
    VX5EncodeUTF8(text, utf8);
    try
    {
        VX5XMLParseText(target, utf8, VX5XMLTextMode::Content);
    }
    catch (const VX5XMLParsingException& error)
    {
        // The reader locates what it finds inside the text; only an early end reaches here.
        uint32_t line = 1;
        uint32_t column = 1;
        for (wchar_t c : text)
        {
            if (c == L'\n')
            {
                ++line;
                column = 1;
            }
            else
            {
                ++column;
            }
        }
        VX5_THROW(VX5XMLException, VX5XMLLocatedMessage(line, column, std::wstring(), error.GetMessage()));
    }
    return target;
}

VX5XMLTree& ParseMarkupText(VX5XMLTree& target, const std::wstring& text)
{
    return ParseMarkupText(target, text.data(), text.data() + text.size());
}
