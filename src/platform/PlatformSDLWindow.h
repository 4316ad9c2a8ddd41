// PlatformSDLWindow: the window on the machine's display, through SDL.
#pragma once

#include "platform/PlatformSDLVideo.h"
#include "platform/PlatformWindow.h"

#include <cstdint>

struct SDL_Window;
union SDL_Event;

// A real window. Its events are SDL's, turned into messages as they are pumped: the close box
// gives Close, SDL's quit event (SIGTERM, SIGINT) gives Quit, focus changes give Activate (once per change),
// minimising, maximising, restoring and resizing give Size, moves give WindowPosChanged, keys give
// KeyDown/KeyUp (SysKeyDown/SysKeyUp for F10, Alt and keys held with Alt), typed text gives one
// Char per character after its key, and Backspace, Tab, Enter, Escape and Ctrl with a letter give
// their control character as a Char as well. Mouse positions are the window's client pixels;
// a wheel notch is PlatformWheelDelta.
//
// The window manager, not the program, handles Alt+F4 on this system: it reaches the program as a
// Close message like the close box.
//
// A window made without an OpenGL context paints its client area black whenever the system shows
// it or asks for it to be painted again (as a window's background would be on other systems), so
// that it can be seen before anything draws into it; a window with a context leaves it to the
// graphics device.
class PlatformSDLWindow final : public PlatformWindow
{
public:
    PlatformSDLWindow();
    ~PlatformSDLWindow() override;

    // Fails without a display, for a second window, for a size that is not positive, and when
    // SDL cannot make the window. The window shows the program's first "GROUP_ICON" resource (a
    // PNG picture) as its icon, when the program has one.
    bool Create(const PlatformWindowParams& params) override;
    bool Exists() const override { return m_window != nullptr; }
    bool IsHeadless() const override { return false; }
    // Whether SDL reached a display, so that Create can succeed; GetErrorText tells why not.
    bool ReachesDisplay() const { return m_video.ReachesDisplay(); }

    void Show(PlatformShowCommand command) override;
    void SetTitle(const std::string& utf8Title) override;
    std::string GetTitle() const override;
    bool IsActive() const override;
    bool IsMinimised() const override;
    bool IsVisible() const override;
    void GetClientSize(int32_t& width, int32_t& height) const override;
    PlatformRect GetWindowRect() const override;
    // A full-screen window takes the display mode nearest its size.
    bool Reconfigure(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen) override;
    PlatformRect GetVirtualScreen() const override;
    bool GetDesktopSize(int32_t& width, int32_t& height) const override;
    void GetCursorPosition(int32_t& x, int32_t& y) const override;
    void SetCursorPosition(int32_t x, int32_t y) override;

    // The SDL window, for the graphics device that draws into it; null before Create.
    SDL_Window* GetSDLWindow() const { return m_window; }

private:
    void PumpSystemEvents() override;
    void ApplyCursorVisibility(bool visible) override;
    // Queues the messages one SDL event stands for (none for events of other windows).
    void Translate(const SDL_Event& event);
    uint32_t Flags() const;
    // Fills the client area with black (windows without an OpenGL context only).
    void PaintBackground();
    std::string NoDisplayText() const;
    // Events without a window (0) count as the window's own.
    bool IsOwnWindow(uint32_t windowId) const { return windowId == 0 || windowId == m_windowId; }

    PlatformSDLVideo m_video;
    SDL_Window* m_window = nullptr;
    uint32_t m_windowId = 0;
    bool m_reportedActive = false; // the focus state of the last Activate message
    bool m_paintsBackground = false;
};
