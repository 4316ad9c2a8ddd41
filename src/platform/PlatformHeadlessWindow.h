// PlatformHeadlessWindow: the window of a run without a display, fed with events by a test or a script.
#pragma once

#include "platform/PlatformQuitSignal.h"
#include "platform/PlatformWindow.h"

#include <cstddef>
#include <deque>

// A window that exists only in memory. What the system would deliver (the player closing,
// minimising or leaving the window, keys, mouse) is given to it with Deliver and reaches the
// message queue at the next pump, in the order given; the window's state follows each event as
// it arrives: Activate sets the foreground, Size the minimised state and the client size,
// WindowPosChanged the position, mouse messages the cursor position. A termination signal
// (SIGTERM, SIGINT) becomes a Quit message at the next pump, after the events delivered before it.
//
// What the program does itself takes effect at once and queues the messages a window would get:
// showing a hidden or minimised window brings it to the foreground (Size Restored when it was
// minimised, then Activate), hiding it leaves the foreground (Activate inactive), minimising
// queues Activate inactive and Size Minimised. Showing a window that is already shown, restored
// and in the foreground queues nothing. Nothing is ever drawn.
class PlatformHeadlessWindow final : public PlatformWindow
{
public:
    PlatformHeadlessWindow() = default;

    // Fails for a second window or a size that is not positive.
    bool Create(const PlatformWindowParams& params) override;
    bool Exists() const override { return m_exists; }
    bool IsHeadless() const override { return true; }

    void Show(PlatformShowCommand command) override;
    void SetTitle(const std::string& utf8Title) override { m_title = utf8Title; }
    std::string GetTitle() const override { return m_title; }
    bool IsActive() const override { return m_visible && m_foreground && !m_minimised; }
    bool IsMinimised() const override { return m_minimised; }
    bool IsVisible() const override { return m_visible; }
    void GetClientSize(int32_t& width, int32_t& height) const override;
    // The client area: a headless window has no frame.
    PlatformRect GetWindowRect() const override;
    bool Reconfigure(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen) override;
    // One display of DesktopWidth by DesktopHeight at (0, 0), unless a test says otherwise.
    PlatformRect GetVirtualScreen() const override { return m_virtualScreen; }
    bool GetDesktopSize(int32_t& width, int32_t& height) const override;
    void SetVirtualScreen(const PlatformRect& screen) { m_virtualScreen = screen; }
    static constexpr int32_t DesktopWidth = 1920;
    static constexpr int32_t DesktopHeight = 1080;
    void GetCursorPosition(int32_t& x, int32_t& y) const override;
    void SetCursorPosition(int32_t x, int32_t y) override;

    // Hands an event to the window as the system would; it arrives with the next pump.
    void Deliver(const PlatformMessage& message) { m_delivered.push_back(message); }
    // Events delivered and not yet pumped.
    size_t GetUndeliveredCount() const { return m_delivered.size(); }
    bool IsFullScreen() const { return m_params.fullScreen; }

private:
    void PumpSystemEvents() override;
    void ApplyCursorVisibility(bool) override {}
    // Brings the window's state in line with an event the system delivered.
    void Follow(const PlatformMessage& message);
    void SetForeground(bool foreground);

    PlatformQuitSignalScope m_quitSignal;
    std::deque<PlatformMessage> m_delivered;
    PlatformWindowParams m_params;
    std::string m_title;
    bool m_exists = false;
    bool m_visible = false;
    bool m_foreground = false;
    bool m_minimised = false;
    PlatformRect m_virtualScreen{0, 0, DesktopWidth, DesktopHeight};
    int32_t m_cursorX = 0;
    int32_t m_cursorY = 0;
};
