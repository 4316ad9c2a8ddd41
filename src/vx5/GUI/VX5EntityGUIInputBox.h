// VX5EntityGUIInputBox: a message box with a text input that holds the focus.
#pragma once

#include "vx5/GUI/VX5EntityGUIInputBoxType.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"

#include <string>

class VX5EntityGUIInput;

// Opened by ShowInputBox from the type "inputbox" of the class "guiinputbox". Its direct child
// "Input" (a text input) is activated when the box is initialized and whenever the box's focus
// changes, so typing goes to it; the box shows no focus frames and does not ask to be raised.
class VX5EntityGUIInputBox : public VX5EntityGUIMessageBox
{
public:
    explicit VX5EntityGUIInputBox(VX5EntityGUIInputBoxType* type);

    uint32_t Initialize() override;
    void OnFocusChanged(bool focused) override;

    void SetInputText(const std::wstring& text);
    // The input's text; empty without an input.
    std::wstring GetInputText() const;
    VX5EntityGUIInput* GetInput() const { return m_input; }

private:
    VX5EntityGUIInput* m_input = nullptr;
};
