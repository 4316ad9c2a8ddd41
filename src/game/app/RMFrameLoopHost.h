// RMFrameLoopHost: what the frame loop and the game window's procedure need of the application.
#pragma once

#include <cstdint>

class PlatformWindow;
struct PlatformMessage;
class RMFramePacer;
class VX5Profiler;

// The application as the frame loop sees it: its quit flag, its window and what follows the
// window's activation, the frame clock and the pacing, the two passes of a frame, and the few
// things the window procedure hands on. The application gives one; tests give their own.
class RMFrameLoopHost
{
public:
    virtual ~RMFrameLoopHost() = default;

    virtual bool IsQuitRequested() const = 0;
    virtual void RequestQuit() = 0;

    // The window whose messages the loop takes and dispatches.
    virtual PlatformWindow& GetWindow() = 0;
    // Lets input follow the window's activation (the cursor shown or hidden with it).
    virtual void CheckWindowFocus() = 0;
    // In the foreground and not minimised.
    virtual bool IsWindowActive() = 0;
    // Frames go on with the window in the background while either holds: debugging is on, or a
    // loading scene is a direct child of the root window.
    virtual bool IsDebugEnabled() const = 0;
    virtual bool IsLoadingSceneRunning() const = 0;

    virtual void RestartFrameClock() = 0;
    // Milliseconds since the frame clock's last restart.
    virtual double GetFrameClockMs() = 0;
    virtual RMFramePacer& GetFramePacer() = 0;
    virtual VX5Profiler& GetProfiler() = 0;

    // The think pass and the draw pass of one frame, with its frame time in milliseconds.
    virtual void Think(float frameMs) = 0;
    virtual void Draw(float frameMs) = 0;

    // Offers a window message to input; 0 or more when input took it (the procedure's answer),
    // negative otherwise.
    virtual int64_t HandleInputMessage(const PlatformMessage& message) = 0;
    // Keeps the window's new position (the screen position of its client area) in the settings.
    virtual void StoreWindowPosition(int32_t x, int32_t y) = 0;
};
