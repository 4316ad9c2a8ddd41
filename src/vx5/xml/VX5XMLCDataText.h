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
 * It reads as a std::wstring_view and compares with any text code unit by code unit. Copying it
 * copies the text into an owned one, so that a copy never depends on another node's arena.
 */
class VX5XMLCDataText
{
public:
    VX5XMLCDataText() = default;
    VX5XMLCDataText(std::wstring text) : m_owned(std::move(text)) {}
    VX5XMLCDataText(const wchar_t* text) : m_owned(text) {}
    VX5XMLCDataText(std::wstring_view text) : m_owned(text) {}
    // Copies text into arena and lends it.
    VX5XMLCDataText(VX5XMLNodeArena& arena, std::wstring_view text);
    VX5XMLCDataText(const VX5XMLCDataText& other) : m_owned(other.View()) {}
    VX5XMLCDataText& operator=(const VX5XMLCDataText& other);

    VX5XMLCDataText& operator=(std::wstring text);
    VX5XMLCDataText& operator=(std::wstring_view text) { return *this = std::wstring(text); }
    VX5XMLCDataText& operator=(const wchar_t* text) { return *this = std::wstring(text); }

    std::wstring_view View() const noexcept
    {
        return m_lent ? std::wstring_view(m_lent, m_lentSize) : m_owned;
    }
    operator std::wstring_view() const noexcept { return View(); }
    // An owned copy of the text.
    std::wstring Copy() const { return std::wstring(View()); }
    // The text as an owned std::wstring that the caller may change in place; a lent text is
    // copied into it first. Valid until the text is next assigned.
    std::wstring& Edit();
    // The owned text, or null when the text is lent.
    const std::wstring* GetOwned() const noexcept { return m_lent ? nullptr : &m_owned; }
    bool IsLent() const noexcept { return m_lent != nullptr; }

    bool empty() const noexcept { return m_lent ? m_lentSize == 0 : m_owned.empty(); }
    size_t size() const noexcept { return m_lent ? m_lentSize : m_owned.size(); }
    // The code units, followed by a terminating 0.
    const wchar_t* data() const noexcept { return m_lent ? m_lent : m_owned.c_str(); }
    wchar_t operator[](size_t index) const noexcept { return data()[index]; }

    friend bool operator==(const VX5XMLCDataText& a, const VX5XMLCDataText& b) noexcept
    {
        return a.View() == b.View();
    }
    friend bool operator==(const VX5XMLCDataText& a, std::wstring_view b) noexcept { return a.View() == b; }
    friend bool operator==(const VX5XMLCDataText& a, const std::wstring& b) noexcept { return a.View() == b; }
    friend bool operator==(const VX5XMLCDataText& a, const wchar_t* b) noexcept { return a.View() == b; }

private:
    // The text when it is owned (m_lent null).
    std::wstring m_owned;
    // The text in an arena, when lent, and that arena.
    const wchar_t* m_lent = nullptr;
    size_t m_lentSize = 0;
    VX5XMLNodeArena* m_arena = nullptr;

    // Leaves the lent text for the owned one, telling its arena.
    void StopLending();
};
