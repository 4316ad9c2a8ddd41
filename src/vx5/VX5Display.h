// VX5Display: the application's display: its window, graphics device, primary screen and frame query.
#pragma once

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsQuery.h"
#include "platform/PlatformWindow.h"

#include <cstdint>
#include <memory>
#include <optional>

class VX5App;
class VX5ScreenResource;

/*
 Everything between the engine and the screen: the program's window, the one graphics device,
 the present parameters of the current mode, the primary screen and an event query that keeps
 the program at most one frame ahead of the device. One display exists per program; the
 application creates it first among its managers and destroys it last.

 Each frame the application applies a display-mode change queued since the last frame, tests the
 device, resets it through the application's device-reset hook when it reports not-reset, draws,
 waits for the frame query and presents.

 The window and the device are made by the platform layer and handed over (SetDevice); making
 them from the user's settings, screenshots, listeners and moving the window on a mode change
 come with the display layer.
*/
class VX5Display
{
public:
    explicit VX5Display(VX5App* application);
    VX5Display(const VX5Display&) = delete;
    VX5Display& operator=(const VX5Display&) = delete;
    // Lets go of the screen's surfaces, the query, the device and then the window.
    ~VX5Display();

    // Takes over the window and the device made for it, creates the frame query (a device that
    // cannot make one runs without) and sets up the primary screen on the device's back buffer.
    // Any previous window and device are let go first.
    void SetDevice(std::unique_ptr<PlatformWindow> window, std::unique_ptr<PlatformGraphicsDevice> device);

    VX5App* GetApplication() const { return m_application; }
    PlatformWindow* GetWindow() const { return m_window.get(); }
    PlatformGraphicsDevice* GetDevice() const { return m_device.get(); }
    VX5ScreenResource* GetPrimaryScreen() const { return m_primaryScreen.get(); }
    // The present parameters of the current mode (the back-buffer size filled in).
    const PlatformPresentParams& GetPresentParams() const { return m_presentParams; }
    bool HasPendingModeChange() const { return m_pendingModeChange.has_value(); }

    // Queues a change of display mode, replacing one not yet applied.
    void RequestModeChange(int32_t width, int32_t height, int32_t x, int32_t y, bool fullScreen);
    // Carries out the queued change, if any, and forgets it: the new present parameters, the
    // primary screen set up for them, and the application's device-reset hook, which resets the
    // device into the new mode. The frame time is not needed. Answers true.
    bool ApplyPendingModeChange(float frameTime);
    // Waits until the device has passed the previous frame's marker, then issues the next one.
    // Ok without a query; otherwise the answer of the failing call, or of the issue.
    PlatformResult WaitForFrameQuery();
    // The device-reset protocol: every device resource lets its device object go, the screen its
    // surfaces, the query goes, the device is reset with the present parameters and, when that
    // worked, the screen takes the new surfaces and a new query is made. A failed reset writes a
    // line to the debugger output and is retried the next time the device reports not-reset.
    void ResetDevice();

private:
    struct ModeRequest
    {
        int32_t width;
        int32_t height;
        int32_t x;
        int32_t y;
        bool fullScreen;
    };

    // Lets go of the screen's surfaces, the query and the device (the window stays).
    void Release();
    // The primary screen's set-up from the present parameters.
    void SetupPrimaryScreen();

    VX5App* m_application;
    std::unique_ptr<PlatformWindow> m_window;
    std::unique_ptr<PlatformGraphicsDevice> m_device;
    PlatformPresentParams m_presentParams;
    std::unique_ptr<VX5ScreenResource> m_primaryScreen;
    std::unique_ptr<PlatformGraphicsQuery> m_frameQuery;
    std::optional<ModeRequest> m_pendingModeChange;
};
