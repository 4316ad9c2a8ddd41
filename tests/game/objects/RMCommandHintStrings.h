// RMCommandHintStrings: short texts of the key hints that close an object's tooltip, for the tests whose game string table is their own.
#pragma once

#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

// Adds (or replaces) the hint texts in the game table, each showing its arguments between
// brackets, and gives a key without a binding the text "unbound" when the engine's table has none.
inline void RMAddCommandHintStrings()
{
    static constexpr std::pair<const char*, const char*> Texts[] = {
        {"Formatting::PressCommand", "press[%KEY%|%COMMAND%]"},
        {"Formatting::PressCommandError", "refused[%KEY%|%COMMAND%|%ERROR%]"},
        {"Formatting::PressCommandDouble", "press[%KEY1%|%COMMAND1%|%KEY2%|%COMMAND2%]"},
        {"Formatting::ReleaseCommand", "release[%KEY%|%COMMAND%]"},
        {"Formatting::SingleTipCommand", "<%COMMAND1%>"},
        {"Formatting::DualTipCommand", "<%COMMAND1%|%COMMAND2%>"},
        {"Select::ACTIVE", "selected"},
        {"Select::NAME", "select"},
        {"Select_Add::NAME", "add"},
        {"Select_Remove::NAME", "remove"},
        {"Select_Group::NAME", "group"},
        {"Select_Single::NAME", "single"},
    };
    VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    for (const auto& [name, text] : Texts)
    {
        std::string key = name;
        strings.AddString(key, text, text + std::strlen(text), true);
    }
    // The input manager finds the engine's texts by their place in its compiled list.
    VX5Language& engine = VX5Language::FindTable(VX5LanguageEngineTable);
    std::string unbound = "InputBindingUnbound";
    uint32_t index = 0;
    if (!engine.TryFindIndex(unbound, index))
        engine.RegisterNames(VX5EngineStrings::Names, VX5MakeNameCodes(VX5EngineStrings::Names));
    static constexpr const char* Unbound = "unbound";
    engine.AddString(unbound, Unbound, Unbound + std::strlen(Unbound), false);
}
