// VX5Display: the application's display: its window, graphics device, primary screen and frame query.
#pragma once

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsQuery.h"
#include "platform/PlatformWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlatformGraphicsSystem;
class PlatformMessageBox;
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

 The window and the device are made by the platform layer and handed over (SetDevice), or made by
 Create from the user's settings: the platform's window (on the display, or headless without
 one) with the device that suits it (OpenGL on the display, in memory headless). A windowed
 window's outer top-left corner goes to the settings' position, moved (never shrunk) onto the
 screen that the displays together cover; a full-screen window covers the display. A mode change
 keeps the window and the device: the window is moved, resized and restyled, and the device reset
 into the new mode.

 Screenshots are BMP files of what the window shows, written only inside the user's screenshot
 folder: a path that is absolute or climbs out of the folder is refused.
*/
class VX5Display
{
public:
    explicit VX5Display(VX5App* application);
    VX5Display(const VX5Display&) = delete;
    VX5Display& operator=(const VX5Display&) = delete;
    // Lets go of the screen's surfaces, the query, the device and then the window.
    ~VX5Display();

    // An outside listener of the display; the display only keeps the list, and the id.
    struct Listener
    {
        virtual ~Listener() = default;
        int32_t listenerId = 0;
    };

    // The start of the display's life: the machine's graphics system (PlatformCreateGraphicsSystem)
    // is started and kept. Answers 1; when it has no adapter to draw with, shows "Unable to create
    // DirectX object. ..." in an error box and answers 0, and may be run again. Raises "VX5Display
    // already inited!" when run after it succeeded.
    uint32_t Init();
    // The same with the system and the message boxes given.
    uint32_t Init(std::unique_ptr<PlatformGraphicsSystem> system, PlatformMessageBox& boxes);
    // The graphics system Init started; null before.
    const PlatformGraphicsSystem* GetGraphicsSystem() const { return m_graphicsSystem.get(); }
    // Creates the window, titled with the application's window title, and the graphics device
    // for it: width and height in pixels (a width or height of 0 stands for the desktop's
    // resolution, DefaultWidth by DefaultHeight when the desktop cannot be read), the window's
    // outer top-left corner, full screen or windowed. Raises "Could not create display window.";
    // a device that cannot be made raises "Unable to create DirectX device. ..." with the reason
    // and the resolution, after letting the window go. On a display that has its device already
    // it is a mode change (see ApplyPendingModeChange).
    void Create(int32_t width, int32_t height, int32_t x, int32_t y, bool fullScreen);
    // The same in a window the caller chose (not yet created), such as the headless one.
    void Create(std::unique_ptr<PlatformWindow> window, int32_t width, int32_t height, int32_t x, int32_t y,
                bool fullScreen);
    static constexpr int32_t DefaultWidth = 1024;
    static constexpr int32_t DefaultHeight = 768;

    // The outer rectangle moved onto the screen, its size kept: left and top edges win when it is
    // larger than the screen.
    static PlatformRect PlaceOnScreen(const PlatformRect& outer, const PlatformRect& screen);
    // The path inside a folder that a screenshot path names, its parts joined by "/"; none for an
    // empty or absolute path, one with a drive or one with a ".." part.
    static std::optional<std::string> ConfineToFolder(const std::string& path);

    // Adopts a window made elsewhere (not yet holding a device) instead of creating one; any
    // previous window and device are let go first. True.
    bool SetWindow(std::unique_ptr<PlatformWindow> window);
    // Makes the device for the display's window in a 1 x 1 full-screen mode (A8R8G8B8 with D24S8)
    // and the primary screen on it. Raises "Could not create display device." without a window,
    // "D3D Device already created!" when a device exists, and the device-creation failure of
    // Create. True.
    bool CreateDefaultDevice();
    // Lets go of the screen's surfaces, the query, the device and the window. True.
    bool Release();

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
    // primary screen set up for them, the application's device-reset hook, which resets the
    // device into the new mode, and the reset of the application's root window, which lays the
    // tree out for the new back buffer and gives the game's camera its aspect. The frame time is
    // not needed. Answers true.
    bool ApplyPendingModeChange(float frameTime);
    // Waits until the device has passed the previous frame's marker, then issues the next one.
    // Ok without a query; otherwise the answer of the failing call, or of the issue.
    PlatformResult WaitForFrameQuery();
    // Whether the window is in the foreground and not minimised.
    bool IsActive() const;
    // Presents the device's whole back buffer; false without a device or when it fails.
    bool PresentDevice();
    // Writes what the window shows as a BMP file at the path (its folders made as needed) inside
    // the screenshot folder; "\\" separates folders as "/" does. False, nothing written, for an
    // empty, absolute or climbing path, without a device or screen, or when reading or writing
    // fails. Never throws.
    bool SaveScreenshot(const std::string& path);
    // The folder screenshots go into: by default "Screenshots" in the user's saved-games folder
    // for the application's maker folder.
    void SetScreenshotFolder(const std::string& folder) { m_screenshotFolder = folder; }
    std::string GetScreenshotFolder() const;

    // Registers a listener: the next id, stored in the listener and answered; -1 for none.
    int32_t AddListener(Listener* listener);
    // Forgets the first listener holding the id; false when none does.
    bool RemoveListener(int32_t id);
    size_t GetListenerCount() const { return m_listeners.size(); }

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
    void ReleaseDevice();
    // Makes the window for the mode, or moves and restyles the existing one; false when that fails.
    bool CreateDisplayWindow(int32_t width, int32_t height, int32_t x, int32_t y, bool fullScreen);
    // The present parameters of the mode: the windowed back buffer takes the client area.
    void FillPresentParameters(int32_t width, int32_t height, bool fullScreen);
    // Makes the device; raises the device-creation failure after letting everything go.
    void CreateDevice();
    // Takes the device: its present parameters, a frame query and the primary screen on it.
    void AdoptDevice(std::unique_ptr<PlatformGraphicsDevice> device);
    // The primary screen's set-up from the present parameters.
    void SetupPrimaryScreen();

    VX5App* m_application;
    std::unique_ptr<PlatformGraphicsSystem> m_graphicsSystem;
    std::unique_ptr<PlatformWindow> m_window;
    std::unique_ptr<PlatformGraphicsDevice> m_device;
    PlatformPresentParams m_presentParams;
    std::unique_ptr<VX5ScreenResource> m_primaryScreen;
    std::unique_ptr<PlatformGraphicsQuery> m_frameQuery;
    std::optional<ModeRequest> m_pendingModeChange;
    std::vector<Listener*> m_listeners;
    int32_t m_lastListenerId = 0;
    std::string m_screenshotFolder;
};
