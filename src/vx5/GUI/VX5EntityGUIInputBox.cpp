// VX5EntityGUIInputBox: the input and its focus.
#include "vx5/GUI/VX5EntityGUIInputBox.h"

#include "vx5/GUI/VX5EntityGUIInput.h"

VX5EntityGUIInputBox::VX5EntityGUIInputBox(VX5EntityGUIInputBoxType* type) : VX5EntityGUIMessageBox(type) {}

uint32_t VX5EntityGUIInputBox::Initialize()
{
    if (VX5EntityGUIMessageBox::Initialize() != 1)
        return 0;
    m_input = FindTextInput("Input", false);
    if (m_input != nullptr)
        m_input->Activate();
    return 1;
}

void VX5EntityGUIInputBox::OnFocusChanged(bool)
{
    if (m_input != nullptr)
        m_input->Activate();
}

void VX5EntityGUIInputBox::SetInputText(const std::wstring& text)
{
    if (m_input != nullptr)
        m_input->SetText(text);
}

std::wstring VX5EntityGUIInputBox::GetInputText() const
{
    return m_input != nullptr ? m_input->GetText() : std::wstring();
}
