// VX5XMLNameRecord: the text of a name with its UTF-8 form beside it, in one block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

/*
 * The one block that holds the text of a name: the std::wstring, then the count of the text's
 * UTF-8 octets and the octets themselves. A writer finds the form it writes in the record it
 * reaches first, most often in one cache line, without loading the wide characters' own block
 * and without encoding them again. The octets are those the UTF-8 encoder (VX5PutUTF8) gives.
 *
 * A text that holds a value which is not a Unicode scalar value (a surrogate, a negative value,
 * one past U+10FFFF), or whose form is longer than MostOctets, keeps no octets (HasOctets is
 * false): writers take their character-by-character path for it, with whatever that writes or
 * raises. The count is one octet, so that the record of a name of up to seven octets takes no
 * more of the heap than the std::wstring alone did.
 *
 * Records are made in memory the maker provides (MakeIn, BlockSize; a node arena's, which runs
 * Destroy when it goes) or on the heap (MakeOnHeap, CopyOnHeap, given back by DeleteOnHeap).
 * A record never changes once made. The text is the record's first member, so a reference to it
 * leads back to its record (Of).
 */
class VX5XMLNameRecord
{
public:
    // What OctetCount answers for a text without octets.
    static constexpr uint32_t NoOctets = UINT32_MAX;
    // The longest form a record keeps.
    static constexpr uint32_t MostOctets = 254;

    // The record of the empty text, whose octets are empty too; needs no block of its own.
    VX5XMLNameRecord() noexcept = default;
    VX5XMLNameRecord(const VX5XMLNameRecord&) = delete;
    VX5XMLNameRecord& operator=(const VX5XMLNameRecord&) = delete;

    // The count of the UTF-8 octets of text, or NoOctets.
    static uint32_t OctetCount(std::wstring_view text) noexcept;
    // The octets a record of a text with octetCount octets (OctetCount) takes.
    static size_t BlockSize(uint32_t octetCount) noexcept
    {
        const size_t used = OctetsOffset + (octetCount == NoOctets ? 0 : octetCount);
        return used < sizeof(VX5XMLNameRecord) ? sizeof(VX5XMLNameRecord) : used;
    }
    // Makes the record of text in block, which has BlockSize(octetCount) octets aligned for a
    // record; octetCount must be OctetCount(text).
    static VX5XMLNameRecord* MakeIn(void* block, std::wstring text, uint32_t octetCount);
    static VX5XMLNameRecord* MakeOnHeap(std::wstring text);
    static VX5XMLNameRecord* CopyOnHeap(const VX5XMLNameRecord& record);
    static void DeleteOnHeap(VX5XMLNameRecord* record) noexcept;
    // Ends a record made by MakeIn; its block stays with the maker.
    void Destroy() noexcept { m_text.~basic_string(); }

    // The record whose text text is (text must be a record's).
    static const VX5XMLNameRecord& Of(const std::wstring& text) noexcept
    {
        return *reinterpret_cast<const VX5XMLNameRecord*>(&text);
    }

    const std::wstring& GetText() const noexcept { return m_text; }
    bool HasOctets() const noexcept { return m_octetCount != NoOctetsKept; }
    // The UTF-8 form of the text; a view without data (null) when it has none.
    std::string_view GetOctets() const noexcept
    {
        return HasOctets() ? std::string_view(Octets(), m_octetCount) : std::string_view();
    }

private:
    VX5XMLNameRecord(std::wstring&& text, uint32_t octetCount) noexcept
        : m_text(std::move(text)), m_octetCount(octetCount == NoOctets ? NoOctetsKept : static_cast<uint8_t>(octetCount))
    {
    }
    // The count kept for a text without octets.
    static constexpr uint8_t NoOctetsKept = UINT8_MAX;
    static_assert(MostOctets < NoOctetsKept, "every count kept differs from the one for none");
    static constexpr size_t OctetsOffset = sizeof(std::wstring) + sizeof(uint8_t);

    // The octets follow the count: they lie in the block past the members.
    const char* Octets() const noexcept { return reinterpret_cast<const char*>(this) + OctetsOffset; }
    char* Octets() noexcept { return reinterpret_cast<char*>(this) + OctetsOffset; }
    void EncodeOctets() noexcept;
    // The count of the octets kept, or NoOctets.
    uint32_t KeptCount() const noexcept { return HasOctets() ? m_octetCount : NoOctets; }

    std::wstring m_text;
    uint8_t m_octetCount = 0;
};

static_assert(std::is_standard_layout_v<VX5XMLNameRecord>, "a record's text leads back to its record");
