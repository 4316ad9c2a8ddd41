// VX5SerializerMessages: the serializers' message texts from the engine's string table.
#pragma once

#include "vx5/VX5LanguageNames.h"

#include <string>

// The text of an entry of the engine table "VX5", placeholders still in it, or fallback when the
// table has no text for it, so that a serializer's error never turns into a look-up error.
std::wstring VX5SerializerMessageText(VX5EngineStrings::Index message, const wchar_t* fallback);
