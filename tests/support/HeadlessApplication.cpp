// HeadlessApplication: the headless application's set-up and the recording windows, scenes and game.
#include "support/HeadlessApplication.h"

#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformImage.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"

#include <memory>
#include <stdexcept>

namespace
{
// Sets an engine application up on a headless window and device, and supplies windows, scenes and
// a game that log the calls they get. The Attach functions build in order: window, device,
// display, then the resource and shader managers; HeadlessApplication::Init adds the sound manager
// and passes on to the base. Recorders given the same FrameEvents share one list, which keeps the
// order of calls across them. Locked marks an entry when VX5RenderObjectsLocked is set at that
// moment.
std::string Locked(const std::string& text)
{
    return VX5RenderObjectsLocked ? text + " locked" : text;
}
} // namespace

// Only the size is stored. The device waits for Init, which leaves room to call SetCaps in
// between.
HeadlessApplication::HeadlessApplication(int32_t width, int32_t height) : m_width(width), m_height(height) {}

void AttachHeadlessDisplay(VX5App& application, int32_t width, int32_t height, const PlatformGraphicsCaps& caps)
{
    auto window = std::make_unique<PlatformHeadlessWindow>();
    PlatformWindowParams windowParams;
    windowParams.width = width;
    windowParams.height = height;
    if (!window->Create(windowParams))
        throw std::runtime_error("The headless window could not be made.");
    PlatformPresentParams params;
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
    // The device is made for the window object itself, whose address stays the same when its
    // unique_ptr moves into the display below.
    if (PlatformHeadlessGraphicsDevice::Create(*window, params, device, caps) != PlatformResultOk)
        throw std::runtime_error("The headless device could not be made.");
    auto* display = new VX5Display(&application);
    application.SetDisplay(display);
    display->SetDevice(std::move(window), std::move(device));
}

uint32_t ReadBackBufferPixel(VX5App& application, int32_t x, int32_t y)
{
    PlatformGraphicsDevice* device = application.GetDisplay()->GetDevice();
    PlatformImage image;
    if (!PlatformSucceeded(device->ReadSurface(device->GetBackBuffer(), image)))
        throw std::runtime_error("The back buffer could not be read.");
    const PlatformRGBA pixel = image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    // Each channel is widened before its shift, as 0xFF shifted by 24 would not fit a signed int.
    // Alpha FF, red 12, green 34 and blue 56 (hex) give 0xFF123456.
    return (static_cast<uint32_t>(pixel.a) << 24) | (static_cast<uint32_t>(pixel.r) << 16) |
           (static_cast<uint32_t>(pixel.g) << 8) | pixel.b;
}

void AttachHeadlessRendering(VX5App& application, int32_t width, int32_t height, const PlatformGraphicsCaps& caps)
{
    // The display goes first, so the application already has its device when the managers are
    // made.
    AttachHeadlessDisplay(application, width, height, caps);
    auto* resources = new VX5ResourceManager();
    application.SetResourceManager(resources);
    resources->Init(&application);
    application.SetShaderManager(new VX5ShaderManager(&application));
}

uint32_t HeadlessApplication::Init()
{
    AttachHeadlessRendering(*this, m_width, m_height, m_caps);
    // Needs the shader manager that AttachHeadlessRendering has just set.
    RegisterShaderParams();
    SetSoundManager(new VX5SoundManager(this));
    return VX5App::Init();
}

void HeadlessApplication::OnDeviceReset()
{
    ++m_deviceResets;
    // Without a display the reset is still counted and still reaches the base.
    if (GetDisplay() != nullptr)
        GetDisplay()->ResetDevice();
    VX5App::OnDeviceReset();
}

PlatformHeadlessGraphicsDevice& HeadlessApplication::Device()
{
    // The cast is unchecked. It holds because AttachHeadlessDisplay gives the display a headless
    // device, so Init must have run first.
    return static_cast<PlatformHeadlessGraphicsDevice&>(*GetDisplay()->GetDevice());
}

RecordingWindow::RecordingWindow(VX5App* application, FrameEvents& events, std::string label)
    : VX5EntityGUIWindow(application), m_events(events), m_label(std::move(label))
{
}

RecordingWindow::~RecordingWindow()
{
    // The events are held by reference and are written to even here, so they must outlive the
    // window.
    m_events.events.push_back("destroy " + m_label);
}

void RecordingWindow::Think(float frameTime)
{
    // Recorded ahead of the base call, so anything that call causes to be recorded comes after
    // this entry. Draw and DrawTextures keep the same order.
    m_events.events.push_back(Locked("think " + m_label));
    VX5EntityGUIWindow::Think(frameTime);
}

bool RecordingWindow::Draw()
{
    m_events.events.push_back(Locked("draw " + m_label));
    return VX5EntityGUIWindow::Draw();
}

void RecordingWindow::DrawTextures()
{
    m_events.events.push_back(Locked("textures " + m_label));
    VX5EntityGUIWindow::DrawTextures();
}

RecordingScene::RecordingScene(VX5App* application, FrameEvents& events, uint32_t colour)
    : VX5EntityGUIScene(application), m_events(events), m_colour(colour)
{
}

bool RecordingScene::Draw()
{
    m_events.events.push_back(Locked("draw scene"));
    return VX5EntityGUIScene::Draw();
}

void RecordingScene::DrawScreen()
{
    m_events.events.push_back("draw screen");
    PlatformGraphicsDevice* device = GetApplication()->GetDisplay()->GetDevice();
    // The full clear has to precede the square, which it would otherwise wipe out.
    device->Clear(PlatformClearTarget, m_colour, 1.0f, 0);
    device->Clear({PlatformRect{8, 8, 24, 24}}, PlatformClearTarget, 0xFFFF0000u, 1.0f, 0);
}

// The main scene is a borrowed pointer, null by default, and is not deleted with the game.
RecordingGame::RecordingGame(VX5App* application, FrameEvents& events, VX5EntityGUIScene* mainScene)
    : VX5Game(application), m_events(events), m_mainScene(mainScene)
{
}

RecordingGame::~RecordingGame()
{
    m_events.events.push_back("destroy game");
}

bool RecordingGame::Think(float)
{
    // The base Think is not called and the frame time is ignored; the answer is true each time.
    m_events.events.push_back(Locked("game think"));
    return true;
}

bool RecordingGame::PostDrawThink(float)
{
    m_events.events.push_back(Locked("post-draw"));
    return true;
}
