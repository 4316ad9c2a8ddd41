// VX5PageLayoutStyleLog: the open text styles of a layout pass, as an append-only log that can be cut back.
#include "vx5/GUI/VX5PageLayoutStyleLog.h"

VX5PageLayoutStyleLog::VX5PageLayoutStyleLog(const VX5FontDesc& base)
{
    Push(base);
}

void VX5PageLayoutStyleLog::Push(const VX5FontDesc& style)
{
    m_entries.emplace_back(style);
    ++m_openCount;
}

bool VX5PageLayoutStyleLog::Pop()
{
    if (m_openCount <= 1)
        return false;
    m_entries.emplace_back(std::nullopt);
    --m_openCount;
    return true;
}

const VX5FontDesc& VX5PageLayoutStyleLog::Top() const
{
    uint32_t markers = 0;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
    {
        if (!entry->has_value())
            ++markers;
        else if (markers > 0)
            --markers;
        else
            return **entry;
    }
    // The base push can never be cancelled (Pop refuses it), so the scan always ends above.
    return *m_entries.front();
}

void VX5PageLayoutStyleLog::Cut(uint32_t length)
{
    while (m_entries.size() > length && m_entries.size() > 1)
    {
        if (m_entries.back().has_value())
            --m_openCount;
        else
            ++m_openCount;
        m_entries.pop_back();
    }
}

void VX5PageLayoutStyleLog::Compact()
{
    std::vector<std::optional<VX5FontDesc>> open;
    open.reserve(m_openCount);
    for (std::optional<VX5FontDesc>& entry : m_entries)
    {
        if (entry.has_value())
            open.push_back(std::move(entry));
        else
            open.pop_back();
    }
    m_entries = std::move(open);
}
