// VX5ShortcutKey: a key stroke that key bindings of scripts are stored under, with its text form.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 * A key stroke, made from a raw key value (as the input layer reports it) or from its text (as
 * the "bind" command and saved games write it). Strokes are ordered, so that they can key a
 * map: by key code, then by the words of the text.
 *
 * The text is a list of words separated by blanks or tabs. A text of one key name ("VK_F5",
 * "VK_A") is that key: the stroke of its code, written back by its name, and the stroke the
 * input manager reports when the key goes down. Other texts are kept as their words (one blank
 * between them when written back) with the key code 0; no key reaches them.
 */
class VX5ShortcutKey
{
public:
    VX5ShortcutKey() = default;
    explicit VX5ShortcutKey(uint32_t keyCode) : m_keyCode(keyCode) {}

    // Takes the key of a one-name text, or else the words of the text with the key code 0.
    // Raises VX5Exception "No keycode specified!" when the text holds no word; the stroke is
    // then unchanged.
    void SetText(const std::wstring& text);
    // The key's name ("VK_" and the character for letters and digits, the number for a key
    // without name), or the words joined by one blank.
    std::wstring GetText() const;

    uint32_t GetKeyCode() const { return m_keyCode; }
    const std::vector<std::wstring>& GetWords() const { return m_words; }

    bool operator<(const VX5ShortcutKey& other) const;
    bool operator==(const VX5ShortcutKey& other) const;

private:
    uint32_t m_keyCode = 0;
    std::vector<std::wstring> m_words;
};

// A key stroke is written by its text form: an attribute, character data, one parameter word.
template <> class VX5BoundSerializer<VX5ShortcutKey> : public VX5BoundSerializerBase<VX5ShortcutKey>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = Object().GetText(); }
    void DoFromText(const std::wstring& text) override { Object().SetText(text); }
};
