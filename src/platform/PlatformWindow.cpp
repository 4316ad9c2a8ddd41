// PlatformWindow: the message queue, the procedure call and the cursor's show count.
#include "platform/PlatformWindow.h"

// Keeps the part of a window that needs no backend: messages leave the queue in the order they
// joined it, and the cursor's visibility follows a count.
int32_t PlatformWindow::ShowCursor(bool show)
{
    const bool wasShown = IsCursorShown();
    m_cursorCount += show ? 1 : -1;
    // The backend hears only of a crossing between -1 and 0: after two hides from 0 (-2), one show
    // changes nothing visible.
    if (IsCursorShown() != wasShown)
        ApplyCursorVisibility(IsCursorShown());
    return m_cursorCount;
}

bool PlatformWindow::HasMessage()
{
    PumpSystemEvents();
    return !m_queue.empty();
}

bool PlatformWindow::NextMessage(PlatformMessage& message)
{
    if (m_queue.empty())
        return false;
    message = m_queue.front();
    m_queue.pop_front();
    return true;
}

void PlatformWindow::PostMessage(const PlatformMessage& message)
{
    m_queue.push_back(message);
}

void PlatformWindow::RequestQuit()
{
    PostMessage(PlatformMessage::Quit());
}

int64_t PlatformWindow::Dispatch(const PlatformMessage& message)
{
    // Calling an empty std::function would throw.
    if (m_procedure)
        return m_procedure(*this, message);
    return DefaultProcedure(*this, message);
}

int64_t PlatformWindow::DefaultProcedure(PlatformWindow&, const PlatformMessage&)
{
    return 0;
}
