// PlatformWindow: the program's one window, its message queue and its window procedure.
#pragma once

#include "platform/PlatformMessage.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

// How a window is to be shown, numbered as the show commands the program passes.
enum class PlatformShowCommand : int32_t
{
    Hide = 0,
    ShowNormal = 1, // show, restore from minimised and bring to the foreground
    Minimise = 6,
    Restore = 9,      // as ShowNormal
    ShowDefault = 10, // the first showing of a program's window: as ShowNormal
};

// What a window is created with. The position is the screen position of the client area's
// top-left corner, the size that of the client area, both in pixels; a full-screen window covers
// the display and keeps the size as its wish for the display mode. Titles are UTF-8.
struct PlatformWindowParams
{
    std::string title;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 640;
    int32_t height = 480;
    bool fullScreen = false;
    bool openGL = false; // the window will carry an OpenGL context
};

// A rectangle in screen pixels; right and bottom lie just outside it.
struct PlatformRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const PlatformRect&) const = default;
};

class PlatformWindow;
// Handles one dispatched message and answers a result; PlatformWindow::DefaultProcedure is the
// handling of everything a procedure does not handle itself.
using PlatformWindowProcedure = std::function<int64_t(PlatformWindow&, const PlatformMessage&)>;

// The window of a program and the queue of what happened to it. The system's events (close box,
// focus, minimising, moves, keys, mouse) and termination signals reach the queue when it is
// pumped, which HasMessage does; the program takes messages off in order with NextMessage and
// hands each to Dispatch, which calls the window procedure. There is no separate translation
// step: typed characters arrive as Char messages of their own, after the key that typed them.
// Quit messages are queued like any other, after what is already waiting.
//
// A backend supplies the window itself (the real one on the machine's display, the headless one
// in memory, fed by a script). The queue, the procedure and the cursor's show count are common to
// both. Everything runs on the thread that created the window. Does not draw: the graphics
// device draws into the window.
class PlatformWindow
{
public:
    virtual ~PlatformWindow() = default;
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // Creates the window, hidden. False (with GetErrorText telling why) when it cannot be created
    // or when it exists already.
    virtual bool Create(const PlatformWindowParams& params) = 0;
    // Whether Create succeeded and the window exists.
    virtual bool Exists() const = 0;
    // The reason of the last failure, empty when there was none.
    const std::string& GetErrorText() const { return m_errorText; }
    // True for the backend that shows nothing and takes its events from a script.
    virtual bool IsHeadless() const = 0;

    virtual void Show(PlatformShowCommand command) = 0;
    virtual void SetTitle(const std::string& utf8Title) = 0;
    virtual std::string GetTitle() const = 0;
    // Shown, in the foreground (it has the keyboard focus) and not minimised.
    virtual bool IsActive() const = 0;
    virtual bool IsMinimised() const = 0;
    virtual bool IsVisible() const = 0;
    // The size of the client area in pixels.
    virtual void GetClientSize(int32_t& width, int32_t& height) const = 0;
    // The window's outer rectangle (frame included where the system tells it) in screen pixels.
    virtual PlatformRect GetWindowRect() const = 0;
    // Gives the existing window a new place and mode, as Create would have made it: the client
    // area's top-left corner and size, windowed or covering the display. False when the window
    // does not exist, for a size that is not positive, or when the system refuses.
    virtual bool Reconfigure(int32_t x, int32_t y, int32_t width, int32_t height, bool fullScreen) = 0;
    // The rectangle that all displays together cover, in screen pixels.
    virtual PlatformRect GetVirtualScreen() const = 0;
    // The size of the primary display's desktop mode; false when it cannot be read.
    virtual bool GetDesktopSize(int32_t& width, int32_t& height) const = 0;

    // The mouse cursor's position in screen pixels.
    virtual void GetCursorPosition(int32_t& x, int32_t& y) const = 0;
    virtual void SetCursorPosition(int32_t x, int32_t y) = 0;
    // Raises (true) or lowers (false) the cursor's show count and answers the new count; the
    // system cursor is visible over the window while the count is 0 or more. Starts at 0.
    int32_t ShowCursor(bool show);
    bool IsCursorShown() const { return m_cursorCount >= 0; }

    // Pumps the system's events into the queue and answers whether a message is waiting.
    bool HasMessage();
    // Takes the next waiting message off the queue; false (message untouched) when none waits.
    // Does not pump: call HasMessage first.
    bool NextMessage(PlatformMessage& message);
    // Queues a message of the program's own after those already waiting.
    void PostMessage(const PlatformMessage& message);
    // Queues a Quit message: the program's way to end its message loop.
    void RequestQuit();

    // The procedure that Dispatch calls; an empty one restores the default handling.
    void SetProcedure(PlatformWindowProcedure procedure) { m_procedure = std::move(procedure); }
    // Hands the message to the window procedure and answers its result.
    int64_t Dispatch(const PlatformMessage& message);
    // The handling of a message nobody handles: nothing happens (a Close message does not
    // destroy the window), the answer is 0.
    static int64_t DefaultProcedure(PlatformWindow& window, const PlatformMessage& message);

protected:
    PlatformWindow() = default;

    // Moves whatever the system delivered since the last pump to the end of the queue (through
    // Enqueue), keeping its order.
    virtual void PumpSystemEvents() = 0;
    // Makes the system cursor visible or hidden over the window.
    virtual void ApplyCursorVisibility(bool visible) = 0;

    void Enqueue(const PlatformMessage& message) { m_queue.push_back(message); }
    void SetErrorText(std::string text) { m_errorText = std::move(text); }

private:
    std::deque<PlatformMessage> m_queue;
    PlatformWindowProcedure m_procedure;
    std::string m_errorText;
    int32_t m_cursorCount = 0;
};
