// RMScriptCommandErrorCaption: the script command "errorcaption", which replaces the HUD's error caption.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "errorcaption <mark-up>": the text, read as mark-up, becomes the caption manager's error
 * caption. Mark-up that does not read raises the located XML error and leaves the caption as it
 * was. No game: CannotAct; a game without a scene raises the no-scene text. From a saved game's
 * script only when its links pass the saved-game check.
 */
class RMScriptCommandErrorCaption : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
    bool IsAllowedInSavedGame() const override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_text;
};
