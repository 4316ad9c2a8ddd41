// VX5UTF8String: one string-table entry, a UTF-8 text held in a loaded language file, and its decoding.
#pragma once

#include <ostream>
#include <string>

// An entry of a language string table. It does not own its text: begin and end point into the
// file content that the table keeps for its whole life, and name points at the table's key for
// the entry. An entry without text has both positions null; it still exists and decodes to the
// empty text. Decoding happens on every request; the bytes stay UTF-8.
class VX5UTF8String
{
public:
    VX5UTF8String() = default;
    VX5UTF8String(const char* begin, const char* end, const std::string* name)
        : m_begin(begin), m_end(end), m_name(name)
    {
    }

    bool HasText() const { return m_begin != nullptr; }
    const char* GetBegin() const { return m_begin; }
    const char* GetEnd() const { return m_end; }
    // The entry's name in its table, or null when it has none.
    const std::string* GetName() const { return m_name; }
    // The UTF-8 bytes of the text, undecoded.
    std::string GetBytes() const;

    // Replaces out with the decoded text; raises VX5UnicodeException on malformed UTF-8.
    void ToWString(std::wstring& out) const;

private:
    const char* m_begin = nullptr;
    const char* m_end = nullptr;
    const std::string* m_name = nullptr;
};

// The decoded text of an entry.
std::wstring VX5WideFromUTF8(const VX5UTF8String& entry);
// Writes the decoded text character by character.
std::wostream& operator<<(std::wostream& out, const VX5UTF8String& entry);
