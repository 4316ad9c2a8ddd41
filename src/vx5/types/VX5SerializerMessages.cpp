// VX5SerializerMessages: looking the serializers' message texts up in the engine table.
#include "vx5/types/VX5SerializerMessages.h"

#include "vx5/VX5Language.h"

std::wstring VX5SerializerMessageText(VX5EngineStrings::Index message, const wchar_t* fallback)
{
    VX5UTF8String entry;
    if (!VX5Language::FindTable(VX5LanguageEngineTable).TryGetString(message, entry) || !entry.HasText())
        return fallback;
    return VX5WideFromUTF8(entry);
}
