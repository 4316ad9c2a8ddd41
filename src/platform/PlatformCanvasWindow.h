// PlatformCanvasWindow: a borderless window of fixed size that shows a picture drawn by the program, and its
// mouse and key events.
#pragma once

#include "platform/PlatformCanvasKeys.h"
#include "platform/PlatformImage.h"

#include <cstdint>
#include <memory>
#include <string>

struct PlatformCanvasEvent
{
    enum class Type : uint32_t
    {
        None,
        Quit,      // the window was asked to close
        MouseDown, // the left button
        MouseUp,
        MouseMove,
        KeyDown,
        Exposed, // the window's picture must be shown again
        Text,    // characters typed, in text
    };
    Type type = Type::None;
    // The pointer in the window's pixels, and on the screen.
    int32_t x = 0;
    int32_t y = 0;
    int32_t screenX = 0;
    int32_t screenY = 0;
    PlatformCanvasKey key = PlatformCanvasKey::Other;
    bool shift = false;
    // The typed characters of a Text event, in UTF-8.
    std::string text;
};

/*
 The window: no frame, the given size, centred on the screen, shown at once. The program draws the
 whole picture itself and hands it over with Show; the window keeps showing it until the next one.
 Events arrive one at a time from WaitEvent. Moving the window places its top-left corner on the
 screen. Main thread only; one window at a time.
*/
class PlatformCanvasWindow
{
public:
    PlatformCanvasWindow(const std::string& title, int32_t width, int32_t height);
    ~PlatformCanvasWindow();
    PlatformCanvasWindow(const PlatformCanvasWindow&) = delete;
    PlatformCanvasWindow& operator=(const PlatformCanvasWindow&) = delete;

    bool IsReady() const;
    const std::string& GetErrorText() const { return m_errorText; }

    // Shows the picture (RGBA8 or BGRA8, the window's size).
    void Show(const PlatformImage& picture);
    // Waits at most timeoutMilliseconds for the next event; false when none came.
    bool WaitEvent(PlatformCanvasEvent& event, uint32_t timeoutMilliseconds);
    void GetPosition(int32_t& x, int32_t& y) const;
    void Move(int32_t x, int32_t y);
    // Raises the window and gives it the keyboard.
    void Raise();

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::string m_errorText;
};
