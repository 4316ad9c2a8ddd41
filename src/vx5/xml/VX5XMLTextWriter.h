// VX5XMLTextWriter: UTF-8 XML text gathered in a block and handed to a stream buffer, with the writer's escaping.
#pragma once

#include "vx5/xml/VX5XMLName.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

/*
 * Gathers the octets of XML text and hands them to the stream buffer a block at a time (and what
 * is left when it is flushed or goes), so that writing a document calls the buffer a few times
 * per block rather than once or twice per node. Failures of the stream buffer are not looked at.
 *
 * Both escaping forms write UTF-8 in which "&", "<" and ">" are the entity references "&amp;",
 * "&lt;" and "&gt;" and every other control character below U+0020 is a decimal character
 * reference ("&#1;"), so that whatever the text holds reads back unchanged and never forms markup.
 */
class VX5XMLTextWriter
{
public:
    explicit VX5XMLTextWriter(std::streambuf& out);
    VX5XMLTextWriter(const VX5XMLTextWriter&) = delete;
    VX5XMLTextWriter& operator=(const VX5XMLTextWriter&) = delete;
    // Flushes.
    ~VX5XMLTextWriter();

    void Put(char c)
    {
        if (m_used == BlockSize)
            Flush();
        m_block[m_used++] = c;
    }
    void Put(std::string_view octets)
    {
        // Markup pieces are short: copied into the block unless it has no room left for them.
        if (octets.size() <= BlockSize - m_used)
        {
            std::memcpy(m_block.get() + m_used, octets.data(), octets.size());
            m_used += octets.size();
        }
        else
        {
            PutBeyondRoom(octets);
        }
    }
    // count tab characters, a few at a time in one fixed-size copy (the block past what has
    // gathered is free to write).
    void PutTabs(size_t count)
    {
        constexpr char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        constexpr size_t most = sizeof tabs - 1;
        while (count != 0)
        {
            const size_t now = std::min(count, most);
            std::memcpy(Room(most), tabs, most);
            m_used += now;
            count -= now;
        }
    }
    // The text as UTF-8, unescaped (names).
    void PutUTF8(std::wstring_view text)
    {
        // Names are short and ASCII: each character is copied as one octet while the block has
        // room, with no test per character; text that turns out to hold others is written again
        // by PutUTF8Rest.
        if (text.size() <= BlockSize - m_used)
        {
            char* const out = m_block.get() + m_used;
            uint32_t seen = 0;
            for (size_t i = 0; i < text.size(); ++i)
            {
                seen |= static_cast<uint32_t>(text[i]);
                out[i] = static_cast<char>(text[i]);
            }
            if (seen < 0x80)
            {
                m_used += text.size();
                return;
            }
        }
        PutUTF8Rest(text);
    }
    // A name's UTF-8 form: the octets it keeps, else its text as PutUTF8 writes it.
    void PutName(const VX5XMLName& name)
    {
        const std::string_view octets = name.GetOctets();
        if (octets.data())
            Put(octets);
        else
            PutUTF8(name.GetText());
    }
    // Character data: tab and line feed stay as they are; carriage return becomes "&#13;", which
    // readers that turn line ends into line feeds keep.
    void PutEscapedText(std::wstring_view text) { PutEscaped(text, false); }
    // A value between single quotation marks: the apostrophe becomes "&apos;", and tab, line feed
    // and carriage return become references, which readers that turn white space in attribute
    // values into spaces keep.
    void PutEscapedAttribute(std::wstring_view text) { PutEscaped(text, true); }
    // Hands what has gathered to the stream buffer.
    void Flush();
    // Room for up to count octets (no more than a block) at the end of what has gathered, written
    // there by the caller and then taken in by Commit with the end of what was written.
    char* Reserve(size_t count) { return Room(count); }
    void Commit(const char* end) { m_used = static_cast<size_t>(end - m_block.get()); }

private:
    static constexpr size_t BlockSize = 16384;
    // The most octets one character can become ("&apos;").
    static constexpr size_t LongestForm = 6;

    void PutEscaped(std::wstring_view text, bool attributeValue);
    // PutUTF8 of a text that holds characters outside ASCII or does not fit in the block.
    void PutUTF8Rest(std::wstring_view text);
    // Put of octets that do not fit in what is left of the block.
    void PutBeyondRoom(std::string_view octets);
    // Makes room for count octets, flushing when the block has less.
    char* Room(size_t count)
    {
        if (BlockSize - m_used < count)
            Flush();
        return m_block.get() + m_used;
    }

    std::streambuf& m_out;
    std::unique_ptr<char[]> m_block;
    size_t m_used = 0;
};

// The escaping forms above, written straight to a stream buffer.
void VX5XMLWriteEscapedText(const std::wstring& text, std::streambuf& out);
void VX5XMLWriteEscapedAttribute(const std::wstring& text, std::streambuf& out);
