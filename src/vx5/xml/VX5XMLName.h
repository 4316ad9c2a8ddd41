// VX5XMLName: an element name or attribute key, either owned or shared with the node arena's one copy.
#pragma once

#include "vx5/xml/VX5XMLNameRecord.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

/*
 * The name of an element or the key of an attribute. A name made by hand owns its text; a name
 * read into a document refers to the one copy its node arena keeps of that text
 * (VX5XMLNodeArena::Intern), so that a document holds each distinct name once. A shared name is
 * valid as long as the arena that keeps its text.
 *
 * Names compare and order as their texts do (std::wstring's order: code unit by code unit).
 * Copying a shared name shares the same text; copying an owned one copies it.
 *
 * A name is one pointer wide, since every element and attribute key of a document holds one: the
 * pointer to its text, whose lowest bits (free, a std::wstring being aligned to more than 4
 * octets) tell a shared text from an owned one on the heap. An owned empty name keeps no heap
 * text: it refers to one constant empty text.
 *
 * The text an owned name keeps, and an arena's copy, is the text of a VX5XMLNameRecord, which
 * holds the text's UTF-8 octets beside it (GetOctets): writers write those instead of encoding the
 * text, from the block that they reach first. A name shared with a text that is not a record's
 * (Shared of a std::wstring) has no octets, as a text without a UTF-8 form has none.
 */
class VX5XMLName
{
public:
    VX5XMLName() noexcept : m_text(EmptyText()) {}
    explicit VX5XMLName(std::wstring owned) : m_text(Own(std::move(owned))) {}
    // Shares interned, a text that outlives this name.
    static VX5XMLName Shared(const std::wstring& interned) noexcept
    {
        return VX5XMLName(Tagged(&interned, SharedTag | PlainTag));
    }
    // Shares the text of record (an arena's copy), which outlives this name.
    static VX5XMLName Shared(const VX5XMLNameRecord& record) noexcept
    {
        return VX5XMLName(Tagged(&record.GetText(), SharedTag));
    }

    VX5XMLName(const VX5XMLName& other) : m_text(other.IsOwnedOnHeap() ? Copy(*other.Record()) : other.m_text) {}
    VX5XMLName(VX5XMLName&& other) noexcept : m_text(other.m_text)
    {
        if (other.IsOwnedOnHeap())
            other.m_text = EmptyText();
    }
    VX5XMLName& operator=(const VX5XMLName& other)
    {
        if (&other != this)
            *this = VX5XMLName(other);
        return *this;
    }
    VX5XMLName& operator=(VX5XMLName&& other) noexcept
    {
        if (&other != this)
        {
            Free();
            m_text = other.m_text;
            if (other.IsOwnedOnHeap())
                other.m_text = EmptyText();
        }
        return *this;
    }
    ~VX5XMLName() { Free(); }

    // Makes this name own a copy of text.
    void SetOwned(std::wstring text)
    {
        const uintptr_t owned = Own(std::move(text));
        Free();
        m_text = owned;
    }
    // Makes this name share interned, which must outlive it; gives up any text it owned.
    void SetShared(const std::wstring& interned) noexcept { *this = Shared(interned); }
    // Makes this name share the text of record, which must outlive it.
    void SetShared(const VX5XMLNameRecord& record) noexcept { *this = Shared(record); }

    const std::wstring& GetText() const noexcept { return *Text(); }
    operator const std::wstring&() const noexcept { return *Text(); }
    operator std::wstring_view() const noexcept { return *Text(); }
    bool empty() const noexcept { return Text()->empty(); }
    size_t size() const noexcept { return Text()->size(); }
    // Whether the text is one that this name shares rather than owns.
    bool IsShared() const noexcept { return (m_text & SharedTag) != 0; }

    // The UTF-8 form of the text, as the UTF-8 encoder writes it; a view without data (null) when
    // the name has none (VX5XMLNameRecord).
    std::string_view GetOctets() const noexcept
    {
        return (m_text & PlainTag) != 0 ? std::string_view() : Record()->GetOctets();
    }
    // Asks the memory for the record of the text, whose octets follow it, while other work goes on;
    // reads nothing. (Asking for its start served the writers better than asking for the octets.)
    void PrefetchOctets() const noexcept { __builtin_prefetch(Text()); }

    friend bool operator==(const VX5XMLName& a, const VX5XMLName& b) noexcept
    {
        return a.Text() == b.Text() || *a.Text() == *b.Text();
    }
    friend bool operator==(const VX5XMLName& a, std::wstring_view b) noexcept
    {
        return std::wstring_view(*a.Text()) == b;
    }
    friend bool operator==(const VX5XMLName& a, const std::wstring& b) noexcept { return *a.Text() == b; }
    friend bool operator==(const VX5XMLName& a, const wchar_t* b) noexcept { return *a.Text() == b; }
    friend std::weak_ordering operator<=>(const VX5XMLName& a, const VX5XMLName& b) noexcept
    {
        return std::wstring_view(*a.Text()) <=> std::wstring_view(*b.Text());
    }

private:
    // The tags in the pointer's lowest bits: a text shared with an arena, the constant empty text,
    // a shared text that is not a record's. None is set for a record this name owns on the heap.
    static constexpr uintptr_t SharedTag = 1;
    static constexpr uintptr_t EmptyTag = 2;
    static constexpr uintptr_t PlainTag = 4;
    static constexpr uintptr_t Tags = SharedTag | EmptyTag | PlainTag;
    static_assert(alignof(std::wstring) > Tags, "the tags need the low bits of a text's address");

    explicit VX5XMLName(uintptr_t text) noexcept : m_text(text) {}

    static uintptr_t Tagged(const std::wstring* text, uintptr_t tag) noexcept
    {
        return reinterpret_cast<uintptr_t>(text) | tag;
    }
    static uintptr_t EmptyText() noexcept
    {
        static const VX5XMLNameRecord empty;
        return Tagged(&empty.GetText(), EmptyTag);
    }
    // A heap record of text, or the constant empty text when text is empty.
    static uintptr_t Own(std::wstring text)
    {
        return text.empty() ? EmptyText() : Tagged(&VX5XMLNameRecord::MakeOnHeap(std::move(text))->GetText(), 0);
    }
    static uintptr_t Copy(const VX5XMLNameRecord& record)
    {
        return Tagged(&VX5XMLNameRecord::CopyOnHeap(record)->GetText(), 0);
    }

    std::wstring* Text() const noexcept { return reinterpret_cast<std::wstring*>(m_text & ~Tags); }
    // The record whose text this is; only for a name without PlainTag.
    VX5XMLNameRecord* Record() const noexcept { return reinterpret_cast<VX5XMLNameRecord*>(m_text & ~Tags); }
    bool IsOwnedOnHeap() const noexcept { return (m_text & Tags) == 0; }
    void Free() noexcept
    {
        if (IsOwnedOnHeap())
            VX5XMLNameRecord::DeleteOnHeap(Record());
    }

    uintptr_t m_text;
};

// The order of attribute keys: their texts' order, also against a text that is not a name.
struct VX5XMLNameLess
{
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const noexcept { return a < b; }
    bool operator()(const VX5XMLName& a, const VX5XMLName& b) const noexcept
    {
        return std::wstring_view(a) < std::wstring_view(b);
    }
    bool operator()(const VX5XMLName& a, std::wstring_view b) const noexcept
    {
        return std::wstring_view(a) < b;
    }
    bool operator()(std::wstring_view a, const VX5XMLName& b) const noexcept
    {
        return a < std::wstring_view(b);
    }
};
