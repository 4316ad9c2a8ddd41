// RMScriptCommandNewsCaption: the script command "newscaption", which queues a timed caption message.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "newscaption [<mark-up>] [<seconds>]": queues the text, read as mark-up, as a caption message
 * of that many seconds (3 by default). The text may be "string:<name>" of the game's table. Mark-up
 * that does not read raises the located XML error and queues nothing. No game: CannotAct; a game
 * without a scene raises the no-scene text. From a saved game's script only when its links pass
 * the saved-game check.
 */
class RMScriptCommandNewsCaption : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
    bool IsAllowedInSavedGame() const override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    static constexpr float DefaultSeconds = 3.0f;

private:
    std::wstring m_text;
    float m_seconds = DefaultSeconds;
};
