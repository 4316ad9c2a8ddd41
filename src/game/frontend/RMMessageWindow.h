// RMMessageWindow: the in-game dialog that shows a scripted message with one acknowledging button.
#pragma once

#include "game/frontend/RMDialogBase.h"
#include "vx5/VX5InputCallbackHandle.h"

#include <string>

class RMMessageWindowType;
class VX5XMLTree;

/*
 A marked-up text in its "Message" control and, in its "Buttons" page layout (at any depth), the
 engine's message-box button row of which only "ok" is shown. Any link of the row, the input
 action "DefaultButton" and its "CloseButton" (wired by the dialog manager) close it; closing runs
 nothing. The layout must hold "Message" and "Buttons": without either the set-up fails with
 "Dialog control not found: <name>". Main thread only.
*/
class RMMessageWindow : public RMDialogBase
{
public:
    explicit RMMessageWindow(RMMessageWindowType* type);
    // Releases the "DefaultButton" registration, then the dialog.
    ~RMMessageWindow() override;

    // The dialog's set-up, then the button row and the "DefaultButton" action; 1. Raises the
    // string table's error without the engine string "MessageBoxButtons".
    uint32_t Initialize() override;

    // The dialog text as the window's title, then the tree as the text of "Message".
    void SetMessage(const VX5XMLTree& markup, const std::wstring& text);
    // The same with a mark-up text, parsed first: a text that is not well-formed raises the XML
    // reader's error and leaves both texts as they were.
    void SetMessageText(const std::wstring& markup, const std::wstring& text);

private:
    VX5InputCallbackHandle m_defaultButton;
};
