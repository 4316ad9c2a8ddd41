// VX5XMLCDataText: the text of character data, lent from the node arena or owned.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class VX5XMLNodeArena;

/*
 * The text of a VX5XMLCData. Text read into a document lies in the document's node arena and is
 * only lent to the node (no heap block of its own); text set by hand, and text asked for as a
 * std::wstring to change in place (Edit), is owned. A lent text is valid as long as its arena;
 * when it becomes owned, the arena is told (VX5XMLNodeArena::NoteForeignStorage).
 *
 * Several texts of one document may lend the same copy (Lent): a reader gives identical short
 * texts one copy in its arena. Nothing changes a lent copy in place, so a text that is changed
 * leaves the copy to the others and owns its own.
 *
 * It reads as a std::wstring_view and compares with any text code unit by code unit. Copying it
 * copies the text into an owned one, so that a copy never depends on another node's arena.
 *
 * Two words wide, since every text of a document holds one: a lent text is its code units and
 * their count (the arena that lends them knows itself from the copy, VX5XMLNodeArena::LenderOf);
 * an owned one is a std::wstring of its own on the heap, which keeps its address until the
 * text is destroyed, so that Edit's std::wstring stays valid through assignments.
 */
class VX5XMLCDataText
{
public:
    // A copy that an arena lends (VX5XMLNodeArena::CopyText) and its code unit count.
    struct Lent
    {
        const wchar_t* units;
        size_t size;
    };

    VX5XMLCDataText() : VX5XMLCDataText(std::wstring()) {}
    VX5XMLCDataText(std::wstring text) : m_owned(new std::wstring(std::move(text))) {}
    VX5XMLCDataText(const wchar_t* text) : VX5XMLCDataText(std::wstring(text)) {}
    VX5XMLCDataText(std::wstring_view text) : VX5XMLCDataText(std::wstring(text)) {}
    // Copies text into arena and lends it.
    VX5XMLCDataText(VX5XMLNodeArena& arena, std::wstring_view text);
    // Lends a copy that other texts may lend too; it must lie in the arena of the node that
    // holds this text, so that the copy lasts as long as the node.
    explicit VX5XMLCDataText(Lent lent) noexcept : m_lent(lent.units), m_lentSize(lent.size) {}
    VX5XMLCDataText(const VX5XMLCDataText& other) : VX5XMLCDataText(std::wstring(other.View())) {}
    VX5XMLCDataText& operator=(const VX5XMLCDataText& other);
    ~VX5XMLCDataText();

    VX5XMLCDataText& operator=(std::wstring text);
    VX5XMLCDataText& operator=(std::wstring_view text) { return *this = std::wstring(text); }
    VX5XMLCDataText& operator=(const wchar_t* text) { return *this = std::wstring(text); }

    std::wstring_view View() const noexcept
    {
        return IsLent() ? std::wstring_view(m_lent, m_lentSize) : std::wstring_view(*m_owned);
    }
    operator std::wstring_view() const noexcept { return View(); }
    // An owned copy of the text.
    std::wstring Copy() const { return std::wstring(View()); }
    // The text as an owned std::wstring that the caller may change in place; a lent text is
    // copied into it first. Valid as long as this text.
    std::wstring& Edit();
    // The owned text, or null when the text is lent.
    const std::wstring* GetOwned() const noexcept { return IsLent() ? nullptr : m_owned; }
    bool IsLent() const noexcept { return m_lentSize != OwnedMark; }
    // The copy this text lends, to lend to another text of a node in the same arena; only when
    // IsLent.
    Lent GetLent() const noexcept { return {m_lent, m_lentSize}; }

    bool empty() const noexcept { return size() == 0; }
    size_t size() const noexcept { return IsLent() ? m_lentSize : m_owned->size(); }
    // The code units, followed by a terminating 0.
    const wchar_t* data() const noexcept { return IsLent() ? m_lent : m_owned->c_str(); }
    wchar_t operator[](size_t index) const noexcept { return data()[index]; }

    friend bool operator==(const VX5XMLCDataText& a, const VX5XMLCDataText& b) noexcept
    {
        return a.View() == b.View();
    }
    friend bool operator==(const VX5XMLCDataText& a, std::wstring_view b) noexcept { return a.View() == b; }
    friend bool operator==(const VX5XMLCDataText& a, const std::wstring& b) noexcept { return a.View() == b; }
    friend bool operator==(const VX5XMLCDataText& a, const wchar_t* b) noexcept { return a.View() == b; }

private:
    // m_lentSize when the text is owned: no lent text is that long.
    static constexpr size_t OwnedMark = static_cast<size_t>(-1);

    union
    {
        // The code units in an arena, when lent.
        const wchar_t* m_lent;
        // The text of this node's own, when owned.
        std::wstring* m_owned;
    };
    size_t m_lentSize = OwnedMark;

    // Leaves the lent text for owned, telling the arena that lent it.
    void StopLending(std::wstring* owned) noexcept;
};
