// HeadlessApplication: an engine application on the headless window and graphics device, with
// windows, scenes and a game that record what the frame asks of them.
#pragma once

#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Game.h"

#include <cstdint>
#include <string>
#include <vector>

// What the recording windows, scenes and games were asked, in order ("think root child", "draw
// scene locked", "post-draw", ...).
struct FrameEvents
{
    std::vector<std::string> events;
};

/*
 An application made as a game's application makes itself, on the headless platform: Init
 creates a headless window of the given size with a graphics device for it (windowed, the
 window's size, D24S8 depth), the display over them, the resource manager, the shader manager
 (then RegisterShaderParams) and the sound manager, then calls the base Init. The device-reset
 hook resets the display's device, counts the resets and calls the base.
*/
// Gives the application a headless window of that size, a graphics device for it (windowed, the
// window's size, D24S8 depth, the caps given) and the display over them. Raises std::runtime_error when the
// window or the device cannot be made.
void AttachHeadlessDisplay(VX5App& application, int32_t width, int32_t height,
                           const PlatformGraphicsCaps& caps = PlatformStandardGraphicsCaps());
// AttachHeadlessDisplay, then a resource manager (initialised) and a shader manager (no
// parameters registered) for the application.
void AttachHeadlessRendering(VX5App& application, int32_t width, int32_t height,
                             const PlatformGraphicsCaps& caps = PlatformStandardGraphicsCaps());
// The colour of the pixel of the application's back buffer (0xAARRGGBB).
uint32_t ReadBackBufferPixel(VX5App& application, int32_t x, int32_t y);

class HeadlessApplication : public VX5App
{
public:
    explicit HeadlessApplication(int32_t width = 64, int32_t height = 48);

    uint32_t Init() override;
    void OnDeviceReset() override;

    PlatformHeadlessGraphicsDevice& Device();
    // The capabilities the device is made with by the next Init (the standard ones at first).
    void SetCaps(const PlatformGraphicsCaps& caps) { m_caps = caps; }
    uint32_t GetDeviceResetCount() const { return m_deviceResets; }
    // Brings a root window of the test's own in place of the one Init made.
    using VX5App::SetRootWindow;

private:
    int32_t m_width;
    int32_t m_height;
    uint32_t m_deviceResets = 0;
    PlatformGraphicsCaps m_caps = PlatformStandardGraphicsCaps();
};

// A window that records its passes with its name, and whether the render lock was set then.
class RecordingWindow : public VX5EntityGUIWindow
{
public:
    RecordingWindow(VX5App* application, FrameEvents& events, std::string label);
    ~RecordingWindow() override;

    void Think(float frameTime) override;
    bool Draw() override;
    void DrawTextures() override;

private:
    FrameEvents& m_events;
    std::string m_label;
};

// A scene that records its passes and draws its screen image as a clear of the whole target to
// its colour with a square of red (0xFFFF0000) from (8, 8) to (24, 24).
class RecordingScene : public VX5EntityGUIScene
{
public:
    RecordingScene(VX5App* application, FrameEvents& events, uint32_t colour = 0xFF0000FFu);

    bool Draw() override;
    void DrawScreen() override;

private:
    FrameEvents& m_events;
    uint32_t m_colour;
};

// A game that records its think and post-draw passes and answers a scene as its main scene.
class RecordingGame : public VX5Game
{
public:
    RecordingGame(VX5App* application, FrameEvents& events, VX5EntityGUIScene* mainScene = nullptr);
    ~RecordingGame() override;

    bool Think(float frameTime) override;
    bool PostDrawThink(float frameTime) override;
    VX5EntityGUIScene* GetMainScene() override { return m_mainScene; }

private:
    FrameEvents& m_events;
    VX5EntityGUIScene* m_mainScene;
};
