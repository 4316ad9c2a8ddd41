// VX5XMLTextBuffer: room for the characters of one name or text while the XML text reader reads it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

/*
 * A wide text that only grows at its end and is emptied to be used again, keeping its room, so
 * that reading a document writes its characters into a few buffers that soon stop growing. Its
 * characters are written straight into the room Extend gives, without a check per character.
 * It reads as a std::wstring_view, valid until the buffer next changes.
 */
class VX5XMLTextBuffer
{
public:
    VX5XMLTextBuffer() = default;
    VX5XMLTextBuffer(const VX5XMLTextBuffer&) = delete;
    VX5XMLTextBuffer& operator=(const VX5XMLTextBuffer&) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const wchar_t* data() const { return m_characters.get(); }
    std::wstring_view View() const { return std::wstring_view(m_characters.get(), m_size); }
    operator std::wstring_view() const { return View(); }
    std::wstring ToString() const { return std::wstring(View()); }

    void Clear() { m_size = 0; }
    // Makes the buffer count characters longer and answers where the new ones go; they must all
    // be written before the buffer is read.
    wchar_t* Extend(size_t count)
    {
        wchar_t* const room = Reserve(count);
        Commit(count);
        return room;
    }
    // Room for count characters after the last, for a writer that does not know yet how many
    // it writes: it writes them there, then adds them with Commit.
    wchar_t* Reserve(size_t count)
    {
        if (m_capacity - m_size < count)
            Grow(count);
        return m_characters.get() + m_size;
    }
    // Adds the count characters written into the room that Reserve gave (count no more than it).
    void Commit(size_t count) { m_size += count; }
    void Append(wchar_t c) { *Extend(1) = c; }
    void Append(std::wstring_view text) { std::copy(text.begin(), text.end(), Extend(text.size())); }
    // Drops the last count characters (no more than the buffer holds).
    void Shorten(size_t count) { m_size -= std::min(count, m_size); }

private:
    void Grow(size_t count)
    {
        const size_t capacity = std::max({m_size + count, 2 * m_capacity, minimumCapacity});
        auto characters = std::make_unique_for_overwrite<wchar_t[]>(capacity);
        std::copy(m_characters.get(), m_characters.get() + m_size, characters.get());
        m_characters = std::move(characters);
        m_capacity = capacity;
    }

    static constexpr size_t minimumCapacity = 64;

    std::unique_ptr<wchar_t[]> m_characters;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
