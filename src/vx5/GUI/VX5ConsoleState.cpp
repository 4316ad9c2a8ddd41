// VX5ConsoleState: the one console state of the process and the browsing of its history.
#include "vx5/GUI/VX5ConsoleState.h"

// Keeps the entered lines in a bounded queue and walks a cursor over it for the console's input.
// Append may drop old entries, which shifts the indices, so its callers place the cursor anew
// afterwards.
VX5ConsoleState& VX5ConsoleState::Instance()
{
    static VX5ConsoleState state;
    return state;
}

void VX5ConsoleState::Append(const std::wstring& text)
{
    m_history.push_back(text);
    while (m_history.size() > m_maxHistoryEntries)
        m_history.pop_front();
}

void VX5ConsoleState::Enter(const std::wstring& text)
{
    Append(text);
    MoveCursorToEnd();
}

bool VX5ConsoleState::StepBack(const std::wstring& typed, std::wstring& shown)
{
    if (IsCursorAtEnd() && !typed.empty())
    {
        Append(typed);
        // The typed text is now the newest entry, and the cursor goes onto it so that the
        // decrement below reaches the one before: with 3 older entries kept, it becomes 3, then 2.
        // A lone entry leaves it at 0 and the input unchanged.
        m_cursor = m_history.empty() ? 0 : m_history.size() - 1;
    }
    if (m_cursor == 0 || m_history.empty())
        return false;
    --m_cursor;
    shown = m_history[m_cursor];
    return true;
}

bool VX5ConsoleState::StepForward(const std::wstring& typed, std::wstring& shown)
{
    if (!IsCursorAtEnd())
    {
        ++m_cursor;
        shown = IsCursorAtEnd() ? std::wstring() : m_history[m_cursor];
        return true;
    }
    if (typed.empty())
        return false;
    Append(typed);
    MoveCursorToEnd();
    shown.clear();
    return true;
}

void VX5ConsoleState::Reset()
{
    m_maxHistoryEntries = DefaultMaxHistoryEntries;
    m_maxOutputLines = DefaultMaxOutputLines;
    m_history.clear();
    m_cursor = 0;
}
