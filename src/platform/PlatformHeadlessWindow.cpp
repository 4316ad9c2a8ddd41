// PlatformHeadlessWindow: the in-memory window's state and its scripted events.
#include "platform/PlatformHeadlessWindow.h"

// Keeps a window's state in plain fields and turns changes to it into queued messages. Changes
// come by two paths: the program's own calls, where Show alters the state and queues the matching
// messages, and delivered events, which wait in m_delivered until PumpSystemEvents applies them
// through Follow and queues them. Both paths share the same foreground, minimised, position and
// size fields. Create must succeed before Show or Reconfigure has any effect.
bool PlatformHeadlessWindow::Create(const PlatformWindowParams& params)
{
    if (m_exists)
    {
        SetErrorText("The window exists already.");
        return false;
    }
    if (params.width <= 0 || params.height <= 0)
    {
        SetErrorText("A window needs a positive width and height.");
        return false;
    }
    m_params = params;
    m_title = params.title;
    m_exists = true;
    // Clears the reason left by an earlier failed attempt.
    SetErrorText(std::string());
    return true;
}

void PlatformHeadlessWindow::Show(PlatformShowCommand command)
{
    if (!m_exists)
        return;
    switch (command)
    {
    case PlatformShowCommand::Hide:
        m_visible = false;
        // The minimised flag is left alone, so showing the window later still queues Size Restored
        // if it was minimised.
        SetForeground(false);
        break;
    case PlatformShowCommand::Minimise:
        m_visible = true;
        if (!m_minimised)
        {
            // Set before the foreground changes, because SetForeground copies this flag into the
            // Activate message.
            m_minimised = true;
            SetForeground(false);
            // The size sent is the unminimised one; m_params keeps it, so restoring an 800 x 600
            // window reports 800 x 600 again.
            Enqueue(PlatformMessage::Size(PlatformSizeKind::Minimised, m_params.width, m_params.height));
        }
        break;
    case PlatformShowCommand::ShowNormal:
    case PlatformShowCommand::Restore:
    case PlatformShowCommand::ShowDefault:
        m_visible = true;
        if (m_minimised)
        {
            m_minimised = false;
            Enqueue(PlatformMessage::Size(PlatformSizeKind::Restored, m_params.width, m_params.height));
        }
        SetForeground(true);
        break;
    }
}

void PlatformHeadlessWindow::SetForeground(bool foreground)
{
    // Queues a message only on a real change, so repeated Show calls do not repeat Activate.
    if (m_foreground == foreground)
        return;
    m_foreground = foreground;
    Enqueue(PlatformMessage::Activate(foreground, m_minimised));
}

void PlatformHeadlessWindow::GetClientSize(int32_t& width, int32_t& height) const
{
    width = m_params.width;
    height = m_params.height;
}

PlatformRect PlatformHeadlessWindow::GetWindowRect() const
{
    return PlatformRect{m_params.x, m_params.y, m_params.x + m_params.width, m_params.y + m_params.height};
}

bool PlatformHeadlessWindow::Reconfigure(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen)
{
    if (!m_exists || width <= 0 || height <= 0)
        return false;
    // Full screen ignores x and y and moves to the virtual screen's corner, but still takes the
    // given width and height. No message is queued for the change.
    m_params.x = fullScreen ? m_virtualScreen.left : x;
    m_params.y = fullScreen ? m_virtualScreen.top : y;
    m_params.width = width;
    m_params.height = height;
    m_params.fullScreen = fullScreen;
    return true;
}

bool PlatformHeadlessWindow::GetDesktopSize(int32_t& width, int32_t& height) const
{
    width = m_virtualScreen.right - m_virtualScreen.left;
    height = m_virtualScreen.bottom - m_virtualScreen.top;
    return true;
}

void PlatformHeadlessWindow::GetCursorPosition(int32_t& x, int32_t& y) const
{
    x = m_cursorX;
    y = m_cursorY;
}

void PlatformHeadlessWindow::SetCursorPosition(int32_t x, int32_t y)
{
    m_cursorX = x;
    m_cursorY = y;
}

void PlatformHeadlessWindow::PumpSystemEvents()
{
    while (!m_delivered.empty())
    {
        const PlatformMessage message = m_delivered.front();
        m_delivered.pop_front();
        // The whole backlog is applied in one pump, so when the program reads a message the state
        // may already reflect later ones.
        Follow(message);
        Enqueue(message);
    }
    if (m_quitSignal.TakeQuitRequest())
        Enqueue(PlatformMessage::Quit());
}

void PlatformHeadlessWindow::Follow(const PlatformMessage& message)
{
    switch (message.kind)
    {
    case PlatformMessageKind::Activate:
        // Set directly, since SetForeground would queue a second Activate beside the delivered
        // one.
        m_foreground = message.active;
        break;
    case PlatformMessageKind::Size:
        m_minimised = message.sizeKind == PlatformSizeKind::Minimised;
        // Minimised or empty sizes are not stored, which keeps the client size positive as Create
        // and Reconfigure require.
        if (!m_minimised && message.width > 0 && message.height > 0)
        {
            m_params.width = message.width;
            m_params.height = message.height;
        }
        break;
    case PlatformMessageKind::WindowPosChanged:
        m_params.x = message.x;
        m_params.y = message.y;
        break;
    case PlatformMessageKind::MouseMove:
    case PlatformMessageKind::LeftButtonDown:
    case PlatformMessageKind::LeftButtonUp:
    case PlatformMessageKind::RightButtonDown:
    case PlatformMessageKind::RightButtonUp:
    case PlatformMessageKind::MiddleButtonDown:
    case PlatformMessageKind::MiddleButtonUp:
    case PlatformMessageKind::ExtraButtonDown:
    case PlatformMessageKind::ExtraButtonUp:
    case PlatformMessageKind::MouseWheel:
    case PlatformMessageKind::MouseHorizontalWheel:
        // Message positions are relative to the window: with the window at (100, 50), a message at
        // (20, 30) puts the cursor at (120, 80).
        m_cursorX = m_params.x + message.x;
        m_cursorY = m_params.y + message.y;
        break;
    default:
        break;
    }
}
