// VX5XMLCDataText: lending text from the arena and taking ownership when it is changed.
#include "vx5/xml/VX5XMLCDataText.h"

#include "vx5/xml/VX5XMLNodeArena.h"

VX5XMLCDataText::VX5XMLCDataText(VX5XMLNodeArena& arena, std::wstring_view text)
    : m_lent(arena.CopyText(text)), m_lentSize(text.size()), m_arena(&arena)
{
}

VX5XMLCDataText& VX5XMLCDataText::operator=(const VX5XMLCDataText& other)
{
    if (&other != this)
        *this = std::wstring(other.View());
    return *this;
}

VX5XMLCDataText& VX5XMLCDataText::operator=(std::wstring text)
{
    m_owned = std::move(text);
    StopLending();
    return *this;
}

std::wstring& VX5XMLCDataText::Edit()
{
    if (m_lent)
    {
        m_owned.assign(m_lent, m_lentSize);
        StopLending();
    }
    return m_owned;
}

void VX5XMLCDataText::StopLending()
{
    if (m_arena)
        m_arena->NoteForeignStorage();
    m_lent = nullptr;
    m_lentSize = 0;
    m_arena = nullptr;
}
