// RMHabitation: the texts of the game's string table that holdings name their kinds with.
#include "game/settlements/RMHabitation.h"

#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

std::wstring RMHabitation::GameText(const char* entryName)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(entryName));
}
