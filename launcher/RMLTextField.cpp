// RMLTextField: its editing and its look.
#include "RMLTextField.h"

#include "RMLSkin.h"

#include "platform/PlatformFont.h"

namespace
{
// Keeps the text as UTF-8 bytes and edits it by whole characters at its end. SetText and typing
// share OnText, so both obey the same filter and byte limit, and Draw cuts the shown text at
// character starts too.
constexpr int32_t Padding = 6;

// Continuation bytes have the top bits 10: in C3 A9 the second byte masks to 0x80, the lead byte
// to 0xC0.
bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

RMLTextField::RMLTextField(int32_t id, const RMLRect& rect) : RMLControl(id, rect) {}

void RMLTextField::SetText(const std::string& text)
{
    m_text.clear();
    OnText(text);
}

bool RMLTextField::OnText(const std::string& text)
{
    size_t at = 0;
    while (at < text.size())
    {
        // One character: its lead byte and the continuation bytes after it, added whole or not at all.
        size_t end = at + 1;
        while (end < text.size() && IsContinuationByte(text[end]))
            ++end;
        const auto lead = static_cast<unsigned char>(text[at]);
        const bool control = lead < 0x20 || lead == 0x7F;
        // With 4095 bytes held, a two-byte character is refused and the rest of the input is
        // dropped with it, so no later, shorter character slips in after a gap.
        if (!control && m_text.size() + (end - at) > MaxBytes)
            break;
        if (!control)
            m_text.append(text, at, end - at);
        at = end;
    }
    return true;
}

bool RMLTextField::OnKey(PlatformCanvasKey key)
{
    if (key == PlatformCanvasKey::Backspace)
    {
        // Continuation bytes go first, then the lead byte below them; stopping earlier would leave
        // a broken sequence.
        while (!m_text.empty() && IsContinuationByte(m_text.back()))
            m_text.pop_back();
        if (!m_text.empty())
            m_text.pop_back();
        return true;
    }
    // Return is left to the window, which presses the focused control.
    return key == PlatformCanvasKey::Left || key == PlatformCanvasKey::Right || key == PlatformCanvasKey::Space;
}

void RMLTextField::Press()
{
    if (IsEnabled())
        Notify(RMLNotification::Clicked);
}

void RMLTextField::Draw(PlatformImage& target, const RMLSkin& skin) const
{
    const uint8_t frame = HasFocus() ? 240 : HasHover() ? 200 : 150;
    RMLFillRect(target, m_rect, PlatformRGBA{frame, frame, frame, 255});
    RMLFillRect(target, RMLRect{m_rect.x + 1, m_rect.y + 1, m_rect.width - 2, m_rect.height - 2},
                PlatformRGBA{20, 20, 24, 255});
    if (skin.labelFont == nullptr)
        return;
    const PlatformFont& font = *skin.labelFont;
    const int32_t room = m_rect.width - 2 * Padding;
    // The end of the text that fits, cut at a character's start.
    size_t start = 0;
    // The caret is measured even without focus, so the visible part of the text does not shift
    // when the focus comes or goes.
    while (start < m_text.size() && font.MeasureWidth(m_text.substr(start) + "|") > room)
    {
        ++start;
        while (start < m_text.size() && IsContinuationByte(m_text[start]))
            ++start;
    }
    const std::string shown = m_text.substr(start) + (HasFocus() ? "|" : "");
    const int32_t y = m_rect.y + (m_rect.height - font.GetLineHeight()) / 2;
    font.Draw(target, m_rect.x + Padding, y, shown, PlatformRGBA{255, 255, 255, 255});
}
