// ScopedXMLMessages: gives a test the XML table "VX5X" with message texts of its own.
#pragma once

#include "support/ScopedLanguageTables.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"

#include <string>

// Puts an empty "VX5X" table in place for the scope, registers the XML layer's compiled name list
// and loads the given language-file text (for the language "en"), so that tests can check how
// messages are filled in with texts they choose. The table that was there comes back afterwards.
class ScopedXMLMessages
{
public:
    explicit ScopedXMLMessages(const std::string& languageText) : m_tables({VX5LanguageXMLTable})
    {
        VX5Language& table = VX5Language::FindTable(VX5LanguageXMLTable);
        table.RegisterNames(VX5XMLStrings::Names, VX5MakeNameCodes(VX5XMLStrings::Names));
        table.LoadLanguageContent("test XML messages", "%%LANGUAGE=en\n" + languageText, "en");
    }

private:
    ScopedLanguageTables m_tables;
};
