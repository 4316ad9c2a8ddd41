// RMTextReader: a reader of 16-bit text characters that hands back pushed-back characters before its buffer.
#pragma once

#include <string>
#include <utility>

/*
 The text that the HUD's scans read: a buffer of 16-bit characters read from the front, and a
 stack of characters pushed back, which are read again (the last one pushed first) before the
 buffer goes on. It owns its buffer. Main thread only.
*/
class RMTextReader
{
public:
    explicit RMTextReader(std::u16string text) : m_buffer(std::move(text)) {}

    // No pushed-back character and nothing left of the buffer.
    bool AtEnd() const { return m_pushed.empty() && m_next >= m_buffer.size(); }
    // The next character; the caller checks AtEnd first (an ended reader answers 0).
    char16_t Read()
    {
        if (!m_pushed.empty())
        {
            const char16_t c = m_pushed.back();
            m_pushed.pop_back();
            return c;
        }
        return m_next < m_buffer.size() ? m_buffer[m_next++] : u'\0';
    }
    // The character is read again next.
    void PushBack(char16_t c) { m_pushed.push_back(c); }

private:
    std::u16string m_buffer;
    size_t m_next = 0;
    std::u16string m_pushed;
};
