// VX5ScriptTexts: the scripts' message texts from the engine table, and the text of a caught exception.
#pragma once

#include "vx5/VX5LanguageNames.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <utility>

// The text of an entry of the engine table "VX5" with every placeholder ("%FILE%") replaced by
// its value, in the order given. When the table has no text for the entry (no language file
// loaded), an English text of the same meaning is used, so that reporting an error never fails.
std::wstring VX5ScriptText(VX5EngineStrings::Index entry,
                           std::initializer_list<std::pair<const wchar_t*, std::wstring>> values = {});

// The text of a caught exception: what() read as UTF-8 (the engine's exceptions carry their
// message so), or byte by byte when it is not valid UTF-8.
std::wstring VX5CaughtExceptionText(const std::exception& exception);
