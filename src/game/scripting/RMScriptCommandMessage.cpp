// RMScriptCommandMessage: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandMessage.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptSavedGameCheck.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/Core/VX5ScriptTexts.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/VX5UTF8Strings.h"

namespace
{
// Opens the message window from two texts, each of which is a language string reference or literal
// text. The texts are kept as typed and pass through ResolveText only in Execute, so a reference
// is looked up each time the command runs. Both are resolved before the scene is asked for, so a
// missing string raises without opening a window.
constexpr const wchar_t* DontCenterOption = L"-dontcenter";
} // namespace

// A reference returns the language string unchanged; only literal text goes through the quote
// replacement below.
std::wstring RMScriptCommandMessage::ResolveText(const std::wstring& text)
{
    std::string name;
    if (RMScriptStringReference(text, name))
    {
        std::wstring found = VX5WideFromUTF8(VX5Language::GetStringFromAllTables(name));
        if (found.empty())
            VX5_THROW(VX5Exception, "Could not find string named '" + name + "'.");
        return found;
    }
    std::wstring escaped;
    // For example, say "hi" becomes say &quot;hi&quot;, and every other character is copied as it
    // is.
    for (wchar_t c : text)
        escaped += c == L'"' ? std::wstring(L"&quot;") : std::wstring(1, c);
    return escaped;
}

uint32_t RMScriptCommandMessage::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    // Raises an error here, where most sibling commands return CannotAct.
    if (game == nullptr)
        VX5_THROW(VX5ScriptException, VX5ScriptText(VX5EngineStrings::ScriptExceptionGameNotInitialized));
    const std::wstring message = ResolveText(m_messageText);
    const std::wstring window = ResolveText(m_windowText);
    // The option is stored as a negative, so it is inverted for the window's centring argument.
    RMScriptSceneOf(*game).GetDialogManager().ShowMessage(window, message, !m_dontCenter);
    return Done;
}

bool RMScriptCommandMessage::IsAllowedInSavedGame() const
{
    // One refusal by the base rule or by either text refuses the whole command.
    return VX5ScriptCommand::IsAllowedInSavedGame() && RMMarkupAllowedInSavedGame(m_windowText) &&
           RMMarkupAllowedInSavedGame(m_messageText);
}

void RMScriptCommandMessage::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_windowText);
    VX5ReadCommandParam(list, m_messageText, std::wstring());
    VX5ReadCommandOption(list, DontCenterOption, m_dontCenter, false);
}

void RMScriptCommandMessage::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_windowText);
    VX5AppendCommandParam(line, m_messageText, std::wstring());
    VX5AppendCommandOption(line, DontCenterOption, m_dontCenter, false);
}
