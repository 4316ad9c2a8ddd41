// VX5XMLName: an element name or attribute key, either owned or shared with the node arena's one copy.
#pragma once

#include <compare>
#include <string>
#include <string_view>

/*
 * The name of an element or the key of an attribute. A name made by hand owns its text; a name
 * read into a document refers to the one copy its node arena keeps of that text
 * (VX5XMLNodeArena::Intern), so that a document holds each distinct name once. A shared name is
 * valid as long as the arena that keeps its text.
 *
 * Names compare and order as their texts do (std::wstring's order: code unit by code unit).
 * Copying a shared name shares the same text; copying an owned one copies it.
 */
class VX5XMLName
{
public:
    VX5XMLName() noexcept : m_text(&m_owned) {}
    explicit VX5XMLName(std::wstring owned) noexcept : m_owned(std::move(owned)), m_text(&m_owned) {}
    // Shares interned, a text that outlives this name.
    static VX5XMLName Shared(const std::wstring& interned) noexcept { return VX5XMLName(&interned); }

    VX5XMLName(const VX5XMLName& other)
        : m_owned(other.m_owned), m_text(other.IsShared() ? other.m_text : &m_owned)
    {
    }
    VX5XMLName(VX5XMLName&& other) noexcept
        : m_owned(std::move(other.m_owned)), m_text(other.IsShared() ? other.m_text : &m_owned)
    {
    }
    VX5XMLName& operator=(const VX5XMLName& other)
    {
        if (&other != this)
        {
            m_owned = other.m_owned;
            m_text = other.IsShared() ? other.m_text : &m_owned;
        }
        return *this;
    }
    VX5XMLName& operator=(VX5XMLName&& other) noexcept
    {
        if (&other != this)
        {
            m_owned = std::move(other.m_owned);
            m_text = other.IsShared() ? other.m_text : &m_owned;
        }
        return *this;
    }

    // Makes this name own a copy of text.
    void SetOwned(std::wstring text)
    {
        m_owned = std::move(text);
        m_text = &m_owned;
    }
    // Makes this name share interned, which must outlive it; gives up any text it owned.
    void SetShared(const std::wstring& interned) noexcept
    {
        m_owned.clear();
        m_text = &interned;
    }

    const std::wstring& GetText() const noexcept { return *m_text; }
    operator const std::wstring&() const noexcept { return *m_text; }
    operator std::wstring_view() const noexcept { return *m_text; }
    bool empty() const noexcept { return m_text->empty(); }
    size_t size() const noexcept { return m_text->size(); }
    // Whether the text is one that this name shares rather than owns.
    bool IsShared() const noexcept { return m_text != &m_owned; }

    friend bool operator==(const VX5XMLName& a, const VX5XMLName& b) noexcept
    {
        return a.m_text == b.m_text || *a.m_text == *b.m_text;
    }
    friend bool operator==(const VX5XMLName& a, std::wstring_view b) noexcept
    {
        return std::wstring_view(*a.m_text) == b;
    }
    friend bool operator==(const VX5XMLName& a, const std::wstring& b) noexcept { return *a.m_text == b; }
    friend bool operator==(const VX5XMLName& a, const wchar_t* b) noexcept { return *a.m_text == b; }
    friend std::weak_ordering operator<=>(const VX5XMLName& a, const VX5XMLName& b) noexcept
    {
        return std::wstring_view(*a.m_text) <=> std::wstring_view(*b.m_text);
    }

private:
    explicit VX5XMLName(const std::wstring* interned) noexcept : m_text(interned) {}

    std::wstring m_owned;
    const std::wstring* m_text;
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
