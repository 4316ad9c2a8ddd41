// VX5XMLCDataText: lending text from the arena and taking ownership when it is changed.
#include "vx5/xml/VX5XMLCDataText.h"

#include "vx5/xml/VX5XMLNodeArena.h"

// Moves a text from arena storage, which it does not free, to a heap string that it deletes.
// Assignment and Edit both do so through StopLending.
VX5XMLCDataText::VX5XMLCDataText(VX5XMLNodeArena& arena, std::wstring_view text)
    : m_lent(arena.CopyText(text)), m_lentSize(text.size())
{
}

VX5XMLCDataText::~VX5XMLCDataText()
{
    if (!IsLent())
        delete m_owned;
}

VX5XMLCDataText& VX5XMLCDataText::operator=(const VX5XMLCDataText& other)
{
    if (&other != this)
        *this = std::wstring(other.View());
    return *this;
}

VX5XMLCDataText& VX5XMLCDataText::operator=(std::wstring text)
{
    if (IsLent())
        StopLending(new std::wstring(std::move(text)));
    else
        *m_owned = std::move(text);
    return *this;
}

std::wstring& VX5XMLCDataText::Edit()
{
    // The string is built before StopLending runs, so a failed allocation leaves the text lent.
    if (IsLent())
        StopLending(new std::wstring(m_lent, m_lentSize));
    return *m_owned;
}

void VX5XMLCDataText::StopLending(std::wstring* owned) noexcept
{
    // Must come first: m_owned overwrites m_lent in the union.
    VX5XMLNodeArena::LenderOf(m_lent).NoteForeignStorage();
    m_owned = owned;
    m_lentSize = OwnedMark;
}
