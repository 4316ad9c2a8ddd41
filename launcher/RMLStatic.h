// RMLStatic: a text label in the labels' font, left-aligned or centred, optionally clickable.
#pragma once

#include "RMLControl.h"

#include <string>
#include <vector>

class PlatformFont;

/*
 Draws its UTF-8 text in the stored colour (white unless set). The text breaks into lines at
 spaces (and at line feeds) where a line would pass the rectangle's width; a word wider than that
 keeps a line of its own. Lines that fit the rectangle's height are centred on it; more start at
 its top and may run up to TextOverhang pixels below it, where the rest is cut. A label sized to its text takes the text's
 width and one line's height. With notify on, a click on it is notified; it never takes the focus.
*/
class RMLStatic final : public RMLControl
{
public:
    enum class Alignment
    {
        Left,
        Centred,
    };

    // How far below its rectangle a label's lines may run.
    static constexpr int32_t TextOverhang = 40;

    RMLStatic(int32_t id, const std::string& text, const RMLRect& rect, Alignment alignment);
    // Sized to its text at (x, y).
    RMLStatic(int32_t id, const std::string& text, int32_t x, int32_t y, const RMLSkin& skin);

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    void SetColour(PlatformRGBA colour) { m_colour = colour; }
    void SetNotifying(bool notifying) { m_notifying = notifying; }

    bool TakesFocus() const override { return false; }
    void Draw(PlatformImage& target, const RMLSkin& skin) const override;
    void OnMouseUp(int32_t x, int32_t y) override;
    // The lines the text breaks into for a width in the font.
    static std::vector<std::string> BreakLines(const std::string& text, const PlatformFont& font, int32_t width);

private:
    std::string m_text;
    Alignment m_alignment;
    PlatformRGBA m_colour{255, 255, 255, 255};
    bool m_notifying = false;
};
