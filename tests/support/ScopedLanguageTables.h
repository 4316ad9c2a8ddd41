// ScopedLanguageTables: gives a test empty string tables in the process-wide registry.
#pragma once

#include "vx5/VX5Language.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Moves the registry's tables of the given ids aside and leaves empty ones in their place; puts
// the old tables back when the scope ends. Tests that load or inspect the shared tables use it,
// so that their order never matters.
class ScopedLanguageTables
{
public:
    explicit ScopedLanguageTables(std::initializer_list<uint32_t> ids)
    {
        for (uint32_t id : ids)
        {
            m_saved.emplace_back(id, std::move(VX5Language::FindTable(id)));
            VX5Language::FindTable(id) = VX5Language();
        }
    }
    // The four tables of the engine and the game.
    ScopedLanguageTables()
        : ScopedLanguageTables(
              {VX5LanguageCoreTable, VX5LanguageEngineTable, VX5LanguageXMLTable, VX5LanguageGameTable})
    {
    }
    ScopedLanguageTables(const ScopedLanguageTables&) = delete;
    ScopedLanguageTables& operator=(const ScopedLanguageTables&) = delete;
    ~ScopedLanguageTables()
    {
        for (auto& [id, table] : m_saved)
            VX5Language::FindTable(id) = std::move(table);
    }

private:
    std::vector<std::pair<uint32_t, VX5Language>> m_saved;
};

// Empty tables for the scope, the game's holding only the scripts' no-scene text, "No scene.".
class ScopedNoSceneText
{
public:
    ScopedNoSceneText()
    {
        std::string key = "Strings::ScriptExceptionNoScene";
        // The table views the text where it stands: a literal, which lasts.
        static constexpr std::string_view Text = "No scene.";
        VX5Language::FindTable(VX5LanguageGameTable).AddString(key, Text.data(), Text.data() + Text.size(), true);
    }

private:
    ScopedLanguageTables m_tables;
};
