// VX5ScriptCommandDialog: the script command "dialog", which asks the player through a message box.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/GUI/MsgBox.h"
#include "vx5/GUI/VX5ScriptMessageBox.h"

#include <cstdint>
#include <memory>
#include <string>

class VX5Script;

/*
 * Opens a message box with the buttons, the message and the dialog text on the game's main scene
 * (or the root window), blocks until the player pressed a button and the box is gone, then sets
 * the script's condition to that button. A message or text of the form "string:<name>" is the
 * language string of that name. Needs a running game.
 *
 * Keeps between executions the open box, whether it has closed and the button pressed; a box
 * still open when the command is destroyed is deleted with it.
 */
class VX5ScriptCommandDialog : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The box reports that it is going: the button pressed is kept, the box forgotten.
    void OnClosed();

private:
    // The text itself, or the language string that "string:<name>" names; raises VX5Exception
    // when no such string has text.
    static std::wstring ResolveText(const std::wstring& text);

    MsgBox m_buttons = MsgBox::None;
    std::wstring m_message;
    std::wstring m_text;
    std::unique_ptr<VX5ScriptMessageBox> m_box;
    bool m_closed = false;
    MsgBox m_result = MsgBox::None;
};
