// VX5EntityGUIInput: a single-line text input, as far as the input box uses it: its text.
#pragma once

#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIInputType.h"

#include <string>

// Editing, the caret and the character receiver come with the widgets; what is here is the text
// and its "Text" variable.
class VX5EntityGUIInput : public VX5EntityGUIElement
{
public:
    explicit VX5EntityGUIInput(VX5EntityGUIInputType* type);

    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;

    void SetText(const std::wstring& text) { m_text = text; }
    const std::wstring& GetText() const { return m_text; }

private:
    std::wstring m_text;
};
