// VX5ShortcutKey: the words of a key stroke's text and the order of strokes.
#include "vx5/VX5ShortcutKey.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/VX5VirtualKeyNames.h"

#include <tuple>

void VX5ShortcutKey::SetText(const std::wstring& text)
{
    std::vector<std::wstring> words;
    size_t position = 0;
    while (true)
    {
        const size_t start = text.find_first_not_of(L" \t", position);
        if (start == std::wstring::npos)
            break;
        const size_t end = text.find_first_of(L" \t", start);
        words.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        position = end;
    }
    // Thrown before any member is written, so a failed call leaves the old stroke whole; a text of
    // blanks and tabs alone ends here too.
    if (words.empty())
        VX5_THROW(VX5Exception, L"No keycode specified!");
    // One key name is the key itself, the same stroke as the key's raw value.
    if (words.size() == 1)
    {
        std::string name;
        // Wide characters become '?' instead of being cut to a byte, since U+0156 cut that way
        // would read as 'V' and could pass for part of a key name.
        for (const wchar_t c : words.front())
            name += c < 0x80 ? static_cast<char>(c) : '?';
        if (const uint32_t code = VX5KeyNameToCode(name); code != 0)
        {
            m_keyCode = code;
            // Comparison includes the words, so they must go for this stroke to equal one made
            // from the raw code.
            m_words.clear();
            return;
        }
    }
    m_words = std::move(words);
    m_keyCode = 0;
}

std::wstring VX5ShortcutKey::GetText() const
{
    if (m_words.empty() && m_keyCode != 0)
    {
        const std::string name = VX5KeyCodeToName(m_keyCode);
        if (!name.empty())
            return VX5ToWide(name);
        // A nameless code in this range is taken as a character: 0x41 gives "VK_A".
        if (m_keyCode < 0x80)
            return L"VK_" + std::wstring(1, static_cast<wchar_t>(m_keyCode));
        return std::to_wstring(m_keyCode);
    }
    std::wstring text;
    for (const std::wstring& word : m_words)
    {
        if (!text.empty())
            text += L' ';
        text += word;
    }
    return text;
}

bool VX5ShortcutKey::operator<(const VX5ShortcutKey& other) const
{
    // Strokes kept as words share code 0, so without the words their bindings would all fall on
    // one map key.
    return std::tie(m_keyCode, m_words) < std::tie(other.m_keyCode, other.m_words);
}

bool VX5ShortcutKey::operator==(const VX5ShortcutKey& other) const
{
    return m_keyCode == other.m_keyCode && m_words == other.m_words;
}
