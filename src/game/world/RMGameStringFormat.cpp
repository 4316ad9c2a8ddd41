// RMGameStringFormat: the game table's strings by name into macro strings.
#include "game/world/RMGameStringFormat.h"

#include "vx5/VX5Language.h"
#include "vx5/types/VX5MacroString.h"

uint32_t RMGameStringIndex(const char* name)
{
    return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
}

VX5MacroString& RMFormatGameString(VX5MacroString& text, const char* name)
{
    const uint32_t index = RMGameStringIndex(name);
    // Both index and table are compared, since equal indexes in two tables name different strings.
    // A missing name raises in the look-up above, before the text is touched.
    if (text.GetStringIndex() != index || text.GetTableId() != VX5LanguageGameTable)
        text.Reset();
    return text.SetString(index, VX5LanguageGameTable);
}
