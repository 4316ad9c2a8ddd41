// VX5GUIInputEditor: the caret, the typed characters and the validation of a one-line text.
#include "vx5/GUI/VX5GUIInputEditor.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>

namespace
{
bool IsHighSurrogate(uint16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsControl(char32_t character)
{
    return character < 32 || character == 127 || (character >= 0x80 && character <= 0x9F);
}

// U+FFFD stands for bytes that were not UTF-8; U+FFFE and U+FFFF are no characters at all.
bool IsRefusedCharacter(char32_t character)
{
    return character >= 0xFFFD && character <= 0xFFFF;
}
} // namespace

// Length() reads m_text, so m_text has to stay declared before m_caret.
VX5GUIInputEditor::VX5GUIInputEditor(std::wstring& text) : m_text(text), m_caret(Length()) {}

void VX5GUIInputEditor::SetText(const std::wstring& text)
{
    // The text is taken as it is, without a match against the pattern; only typing is checked.
    m_text = text;
    m_caret = Length();
    m_pendingHigh = 0;
    ++m_revision;
}

void VX5GUIInputEditor::SetCaret(uint32_t caret)
{
    MoveCaret(std::min(caret, Length()));
}

void VX5GUIInputEditor::Reset()
{
    m_caret = 0;
    m_overwrite = false;
    m_pendingHigh = 0;
    ++m_revision;
}

void VX5GUIInputEditor::SetPattern(const std::wstring& pattern)
{
    try
    {
        // A bad pattern throws before either member is assigned, so the compiled pattern and its
        // text stay a matching pair. The text already in the field is not checked again.
        m_pattern = std::wregex(pattern, std::regex_constants::ECMAScript);
        m_patternText = pattern;
    }
    catch (const std::regex_error& error)
    {
        VX5_THROW(VX5Exception, L"Invalid input pattern '" + pattern + L"': " + VX5ToWide(error.what()));
    }
}

bool VX5GUIInputEditor::Matches(const std::wstring& text) const
{
    try
    {
        return std::regex_match(text, m_pattern);
    }
    catch (const std::regex_error& error)
    {
        // A pattern too costly for this text: the text is not taken, and the log says why.
        VX5WriteLog("Input pattern could not be matched: " + std::string(error.what()) + "\n");
        return false;
    }
}

bool VX5GUIInputEditor::OnChar(uint16_t unit)
{
    const uint16_t high = m_pendingHigh;
    // A high surrogate waits for one unit only: whatever comes next uses it up or drops it, so it
    // cannot pair with a low one that arrives later.
    m_pendingHigh = 0;
    if (IsHighSurrogate(unit))
    {
        m_pendingHigh = unit;
        return true;
    }
    if (IsLowSurrogate(unit))
    {
        if (high == 0)
            return false;
        // Each half carries ten bits. For 0xD83D and 0xDE00, 0x3D shifted by 10 gives 0xF400, the
        // low half adds 0x200, and with 0x10000 the result is 0x1F600.
        return TypeCharacter(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
    }
    // Has to come before the control character test, which would refuse code 8.
    if (unit == Backspace)
    {
        if (m_caret > 0)
        {
            --m_caret;
            m_text.erase(m_caret, 1);
            ++m_revision;
        }
        return true;
    }
    if (IsControl(unit) || IsRefusedCharacter(unit))
        return false;
    return TypeCharacter(unit);
}

bool VX5GUIInputEditor::TypeCharacter(char32_t character)
{
    // Overwrite mode replaces only when a character stands at the caret; at the end it inserts. A
    // text of 4096 characters can therefore still be overwritten, while an insertion would make
    // 4097 and is refused.
    const bool grows = !(m_overwrite && m_caret < Length());
    if (Length() + (grows ? 1u : 0u) > MaxLength)
        return false;
    // The edit is tried on a copy, so a refused character leaves text, caret and revision
    // untouched.
    std::wstring copy = m_text;
    const wchar_t typed = static_cast<wchar_t>(character);
    if (!grows)
        copy[m_caret] = typed;
    else
        copy.insert(copy.begin() + m_caret, typed);
    if (!Matches(copy))
        return false;
    m_text = std::move(copy);
    ++m_caret;
    ++m_revision;
    return true;
}

bool VX5GUIInputEditor::CaretLeft()
{
    if (m_caret > 0)
        MoveCaret(m_caret - 1);
    return true;
}

bool VX5GUIInputEditor::CaretRight()
{
    if (m_caret < Length())
        MoveCaret(m_caret + 1);
    return true;
}

bool VX5GUIInputEditor::CaretHome()
{
    MoveCaret(0);
    return true;
}

bool VX5GUIInputEditor::CaretEnd()
{
    MoveCaret(Length());
    return true;
}

bool VX5GUIInputEditor::DeleteAtCaret()
{
    if (m_caret < Length())
    {
        m_text.erase(m_caret, 1);
        ++m_revision;
    }
    return true;
}

bool VX5GUIInputEditor::ToggleOverwrite()
{
    m_overwrite = !m_overwrite;
    // The mode counts as a change too, although neither the text nor the caret position differs.
    ++m_revision;
    return true;
}

void VX5GUIInputEditor::MoveCaret(uint32_t caret)
{
    // A move to the same place, such as Home at 0, counts no revision and so asks for no new
    // layout.
    if (caret == m_caret)
        return;
    m_caret = caret;
    ++m_revision;
}
