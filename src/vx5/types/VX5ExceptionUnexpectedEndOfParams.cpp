// VX5ExceptionUnexpectedEndOfParams: the message text from the engine's string table.
#include "vx5/types/VX5ExceptionUnexpectedEndOfParams.h"

#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"

std::wstring VX5UnexpectedEndOfParamsText()
{
    return VX5WideFromUTF8(
        VX5Language::FindTable(VX5LanguageEngineTable).GetString(VX5EngineStrings::UnexpectedEndOfParams));
}
