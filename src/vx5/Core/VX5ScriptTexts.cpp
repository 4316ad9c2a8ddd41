// VX5ScriptTexts: look-up with fallbacks, placeholder replacement, exception texts.
#include "vx5/Core/VX5ScriptTexts.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5SerializerMessages.h"

namespace
{
// Builds message texts from the engine table or from built-in English, fills in their
// placeholders, and separately turns caught exceptions into wide text. The placeholders are
// replaced after the text is chosen, so a fallback must spell them just as the callers pass them.
const wchar_t* FallbackText(VX5EngineStrings::Index entry)
{
    switch (entry)
    {
    case VX5EngineStrings::ConsoleEchoCommand:
        return L"> %COMMAND%";
    case VX5EngineStrings::ConsoleExceptionErrorParsing:
        return L"Could not run that command: %EXCEPTION%";
    case VX5EngineStrings::ConsoleWelcomeMessage:
        return L"Script console. Type a command and press Enter.";
    case VX5EngineStrings::ScriptDebugOff:
        return L"Debug mode is off.";
    case VX5EngineStrings::ScriptDebugOn:
        return L"Debug mode is on.";
    case VX5EngineStrings::ScriptDialogExceptionCouldNotCreate:
        return L"The script could not open its message box.";
    case VX5EngineStrings::ScriptExceptionCouldNotOpen:
        return L"Could not open the script file '%FILE%'.";
    case VX5EngineStrings::ScriptExceptionErrorOnLine:
        return L"Error on line %LINE% of the script '%NAME%':\n%EXCEPTION%";
    case VX5EngineStrings::ScriptExceptionGameNotInitialized:
        return L"This script command needs a running game.";
    case VX5EngineStrings::ScriptExceptionUnknownCommand:
        return L"Unknown script command '%COMMAND%'.";
    case VX5EngineStrings::UnknownException:
        return L"An unknown error occurred.";
    // An entry without a case still gets a valid string pointer, never null.
    default:
        return L"";
    }
}
} // namespace

// With the fallback for ScriptExceptionCouldNotOpen and the pair "%FILE%", "a.txt", the result is
// "Could not open the script file 'a.txt'."
std::wstring VX5ScriptText(VX5EngineStrings::Index entry,
                           std::initializer_list<std::pair<const wchar_t*, std::wstring>> values)
{
    std::wstring text = VX5SerializerMessageText(entry, FallbackText(entry));
    // Each pass works on the result of the one before, so the order matters: a value that itself
    // contains a later placeholder has that replaced too.
    for (const auto& [placeholder, value] : values)
        VX5StringReplaceAll(text, placeholder, value);
    return text;
}

std::wstring VX5CaughtExceptionText(const std::exception& exception)
{
    const std::string text = exception.what();
    try
    {
        return VX5ToWide(text);
    }
    catch (const VX5UnicodeException&)
    {
        // Reached only when the UTF-8 conversion fails; any other exception type goes on to the
        // caller.
        return VX5WidenBytes(text);
    }
}
