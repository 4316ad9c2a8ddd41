// VX5XMLException: the texts of the XML layer's messages from the "VX5X" table.
#include "vx5/xml/VX5XMLException.h"

#include "vx5/VX5Language.h"

std::wstring VX5XMLMessageText(VX5XMLStrings::Index message)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageXMLTable).GetString(message));
}
