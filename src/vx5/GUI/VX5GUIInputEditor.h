// VX5GUIInputEditor: the editing rules of a one-line text field: caret, overwrite, validation, typed
// characters.
#pragma once

#include <cstdint>
#include <regex>
#include <string>

/*
 Edits a text it does not own (the text input keeps it as the character data of its page). The
 caret is an index from 0 to the text's length and never leaves that range, whatever the text
 is set to. Characters arrive as UTF-16 code units, as the input manager hands them on: a high
 surrogate waits for its low surrogate and the pair enters the text as one character; a lone
 surrogate, U+FFFD (what the platform sends for bytes that were not UTF-8) and the other
 non-characters are refused. A typed character is kept only when the whole new text matches the
 validation pattern (ECMAScript grammar, ".*" at first); deleting is not checked against it.

 Every change of the text or of the caret counts one revision, so that the owner knows when to
 lay the text out again.
*/
class VX5GUIInputEditor
{
public:
    static constexpr uint16_t Backspace = 8;
    // The longest text typing can make.
    static constexpr uint32_t MaxLength = 4096;

    explicit VX5GUIInputEditor(std::wstring& text);

    // Replaces the text and puts the caret after its last character.
    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return m_text; }
    uint32_t GetCaret() const { return m_caret; }
    // Clamped to the text.
    void SetCaret(uint32_t caret);
    bool IsOverwrite() const { return m_overwrite; }
    // Caret 0, insert mode, no surrogate waiting.
    void Reset();

    // Compiles the pattern; raises VX5Exception naming it when it is no regular expression, and
    // the pattern before stays.
    void SetPattern(const std::wstring& pattern);
    const std::wstring& GetPattern() const { return m_patternText; }
    // Whether the whole text matches the pattern.
    bool Matches(const std::wstring& text) const;

    // A typed code unit (see the class comment); answers whether the editor took it. Backspace is
    // taken even at position 0; other control characters are not.
    bool OnChar(uint16_t unit);

    // The key actions; each answers true.
    bool CaretLeft();
    bool CaretRight();
    bool CaretHome();
    bool CaretEnd();
    // Removes the character at the caret when the caret is before the end; the caret stays.
    bool DeleteAtCaret();
    bool ToggleOverwrite();

    uint32_t GetRevision() const { return m_revision; }

private:
    // Inserts (or in overwrite mode replaces with) one code point when the result matches.
    bool TypeCharacter(char32_t character);
    void MoveCaret(uint32_t caret);
    uint32_t Length() const { return static_cast<uint32_t>(m_text.size()); }

    std::wstring& m_text;
    uint32_t m_caret = 0;
    bool m_overwrite = false;
    uint16_t m_pendingHigh = 0;
    std::wstring m_patternText = L".*";
    std::wregex m_pattern{L".*"};
    uint32_t m_revision = 0;
};
