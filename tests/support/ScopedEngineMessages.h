// ScopedEngineMessages: gives a test the engine table "VX5" with message texts of its own.
#pragma once

#include "support/ScopedLanguageTables.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"

#include <string>

// Puts an empty "VX5" table in place for the scope, registers the engine's compiled name list
// and loads the given language-file text (for the language "en"), so that tests can check the
// messages the engine takes from that table. The table that was there comes back afterwards.
class ScopedEngineMessages
{
public:
    explicit ScopedEngineMessages(const std::string& languageText) : m_tables({VX5LanguageEngineTable})
    {
        VX5Language& table = VX5Language::FindTable(VX5LanguageEngineTable);
        table.RegisterNames(VX5EngineStrings::Names, VX5MakeNameCodes(VX5EngineStrings::Names));
        table.LoadLanguageContent("test engine messages", "%%LANGUAGE=en\n" + languageText, "en");
    }

private:
    ScopedLanguageTables m_tables;
};
