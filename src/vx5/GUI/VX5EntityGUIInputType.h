// VX5EntityGUIInputType: the text input type: class id "GINP", its five keys and the page type its text is
// laid out with.
#pragma once

#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"

#include <array>
#include <string>

/*
 Reads "text" (the text an input starts with), "font" and "padding" (four expressions in ems:
 left, top, bottom, right), which go to its embedded page layout type, "caretcolour" (the
 caret's tint, (0, 0, 0, 0) when absent) and "caretshader" (the shader file that draws the
 caret). The embedded page type is built without a definition: one unbroken line, the first line
 placed by its ascent. The embedded type lives as long as this type.
*/
class VX5EntityGUIInputType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GINP");

    VX5EntityGUIInputType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntityGUIInput of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    VX5EntityGUIPageLayoutType& GetPageType() { return m_pageType; }
    const std::wstring& GetText() const { return m_text; }
    const std::array<float, 4>& GetCaretColour() const { return m_caretColour; }
    const std::string& GetCaretShader() const { return m_caretShader; }

private:
    void ReadKeys(VX5ConfigNode& node);

    VX5EntityGUIPageLayoutType m_pageType;
    std::wstring m_text;
    std::array<float, 4> m_caretColour{0.0f, 0.0f, 0.0f, 0.0f};
    std::string m_caretShader;
};
