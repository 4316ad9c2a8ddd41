// RMPediaHistory: navigating, and the steps back and forward.
#include "game/frontend/RMPediaHistory.h"

// Keeps the steps in two deques around the current article: the newest step back is at the end of
// one, the next step forward at the front of the other, so Back and Forward mirror each other.
void RMPediaHistory::NavigateTo(uint32_t article)
{
    if (m_current != 0 && m_current != article)
    {
        m_back.push_back(m_current);
        if (m_back.size() > MaxBackEntries)
            m_back.pop_front();
    }
    m_current = article;
    m_forward.clear();
}

bool RMPediaHistory::Back()
{
    if (m_back.empty())
        return false;
    // Unlike NavigateTo, this records 0 too: with 7 behind the home article, Back shows 7 and
    // leaves 0 ahead.
    m_forward.push_front(m_current);
    m_current = m_back.back();
    m_back.pop_back();
    return true;
}

bool RMPediaHistory::Forward()
{
    if (m_forward.empty())
        return false;
    m_back.push_back(m_current);
    m_current = m_forward.front();
    m_forward.pop_front();
    return true;
}
