// LoadItem: stepping an item to its end and the game strings of the titles.
#include "game/world/LoadItem.h"

#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

int32_t LoadItem::Run(float* progress)
{
    if (IsDone())
        return 1;
    while (Step(progress) == 1)
        if (IsDone())
            return 1;
    return 0;
}

std::wstring LoadItem::GameString(const char* name)
{
    VX5UTF8String entry;
    if (VX5Language::FindTable(VX5LanguageGameTable).TryFindString(name, entry) && entry.HasText())
        return VX5WideFromUTF8(entry);
    return VX5ToWide(name);
}
