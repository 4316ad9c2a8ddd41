// RMScriptCommandMessage: the script command "message", which opens the in-game message window.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "message <window text> [<message text>] [-dontcenter]": opens the game scene's message window
 * with the window's mark-up and the message, centred unless "-dontcenter". Either text may be
 * "string:<name>", the language string of that name from any table (an empty one raises "Could
 * not find string named '<name>'."); a text written out has each double quote replaced by
 * "&quot;", so that it cannot break the mark-up it goes into. Without a game it raises the
 * engine's game-not-initialised text, without a scene the no-scene text.
 *
 * From a saved game's script only when the links of both texts pass the saved-game check.
 */
class RMScriptCommandMessage : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
    bool IsAllowedInSavedGame() const override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The text as the window gets it.
    static std::wstring ResolveText(const std::wstring& text);

private:
    std::wstring m_windowText;
    std::wstring m_messageText;
    bool m_dontCenter = false;
};
