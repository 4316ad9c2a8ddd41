// RMLTextField: a one-line field of typed text in the labels' font, such as the export's file path.
#pragma once

#include "RMLControl.h"

#include <string>

/*
 A dark box with a frame that lightens with hover and focus. Typed characters are added at the end and
 Backspace takes away the last character (a whole UTF-8 sequence); control characters are dropped and
 the text holds at most MaxBytes bytes. While the text is wider than the box, its end is shown. Return
 (or Press) notifies a click, for the owner to act on the text. A focused field draws a caret after it.
*/
class RMLTextField final : public RMLControl
{
public:
    static constexpr size_t MaxBytes = 4096;

    RMLTextField(int32_t id, const RMLRect& rect);

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text);

    void Draw(PlatformImage& target, const RMLSkin& skin) const override;
    bool OnKey(PlatformCanvasKey key) override;
    bool OnText(const std::string& text) override;
    void Press() override;

private:
    std::string m_text;
};
