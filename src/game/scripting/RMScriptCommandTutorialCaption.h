// RMScriptCommandTutorialCaption: the script command "tutorialcaption", which shows or clears the tutorial caption.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "tutorialcaption [<string name>] [<marked>]": shows the game's string of that name as the
 * tutorial caption, followed by the caption mark when marked; the same name and mark again show
 * nothing new. An empty name clears the caption. A name the game's table lacks raises the table's
 * error and leaves the caption. No game: CannotAct; a game without a scene raises the no-scene
 * text.
 */
class RMScriptCommandTutorialCaption : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_stringName;
    bool m_marked = false;
};
