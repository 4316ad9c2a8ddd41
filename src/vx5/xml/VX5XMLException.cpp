// VX5XMLException: the texts of the XML layer's messages from the "VX5X" table, or built-in English ones.
#include "vx5/xml/VX5XMLException.h"

#include "vx5/VX5Language.h"

#include <array>

namespace
{
// The English texts of the language file, in index order from XMLCannotIterateEmptyTree on; they
// stand in while the table has no text for a message (tools, early start-up, a missing file).
constexpr std::array<const wchar_t*, VX5XMLStrings::Count - VX5XMLStrings::XMLCannotIterateEmptyTree>
    BuiltInTexts = {
        L"The walk through the XML tree has already passed its last element.",
        L"The child of this XML element is not character data.",
        L"XML error at line %LINE%, column %COLUMN%: %ERROR%\nNear: %NEAR%",
        L"Error in the XML file '%FILE%': %ERROR%",
        L"The entity reference '%REFNAME%' is not known or not ended by ';'.",
        L"The character '%CHAR%' is not allowed here.",
        L"The characters '%SEQUENCE%' are not allowed in a start tag.",
        L"A second element follows the root element.",
        L"The end tag '%END%' does not close the element '%START%'.",
        L"This XML element has more than one child and cannot be read as character data.",
        L"A second byte-order mark follows the first.",
        L"The text ended inside a character data section.",
        L"The text ended inside a comment.",
        L"The text ended inside a document type declaration.",
        L"The text ended inside a processing instruction.",
};
} // namespace

std::wstring VX5XMLMessageText(VX5XMLStrings::Index message)
{
    VX5UTF8String entry;
    if (VX5Language::FindTable(VX5LanguageXMLTable).TryGetString(message, entry) && entry.HasText())
        return VX5WideFromUTF8(entry);
    if (message < VX5XMLStrings::XMLCannotIterateEmptyTree || message >= VX5XMLStrings::Count)
        return L"XML error " + std::to_wstring(static_cast<uint32_t>(message)) + L".";
    return BuiltInTexts[message - VX5XMLStrings::XMLCannotIterateEmptyTree];
}
