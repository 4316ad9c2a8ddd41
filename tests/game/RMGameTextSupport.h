// RMGameTextSupport: the check that the game's string table holds texts with the macros their code sets.
#pragma once

#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A text of the game's table by name and the macros that its code fills in.
struct RMGameTextCase
{
    const char* name;
    std::vector<const char*> macros;
};

// Each text is in the game's table and holds each of its macros.
inline void RMExpectGameTexts(const std::vector<RMGameTextCase>& cases)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    for (const RMGameTextCase& c : cases)
    {
        VX5UTF8String entry;
        ASSERT_TRUE(strings.TryFindString(c.name, entry)) << c.name;
        const std::wstring text = VX5ToWide(entry.GetBytes());
        for (const char* macro : c.macros)
            EXPECT_NE(std::wstring::npos, text.find(VX5ToWide(macro))) << c.name << " " << macro;
    }
}
