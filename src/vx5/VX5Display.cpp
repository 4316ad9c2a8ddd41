// VX5Display: adopting the device, the mode change, the frame query and the device-reset protocol.
#include "vx5/VX5Display.h"

#include "platform/PlatformDebugOutput.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5ResourceManager.h"

VX5Display::VX5Display(VX5App* application) : m_application(application) {}

VX5Display::~VX5Display()
{
    Release();
    m_window = nullptr;
}

void VX5Display::Release()
{
    if (m_primaryScreen)
        m_primaryScreen->ReleaseSurfaces();
    m_primaryScreen = nullptr;
    m_frameQuery = nullptr;
    m_device = nullptr;
}

void VX5Display::SetDevice(std::unique_ptr<PlatformWindow> window,
                           std::unique_ptr<PlatformGraphicsDevice> device)
{
    Release();
    m_window = std::move(window);
    m_device = std::move(device);
    if (!m_device)
        return;
    m_presentParams = m_device->GetPresentParams();
    if (!PlatformSucceeded(m_device->CreateEventQuery(m_frameQuery)))
        m_frameQuery = nullptr;
    m_primaryScreen = std::make_unique<VX5ScreenResource>();
    m_primaryScreen->SetReferenceCount(1);
    SetupPrimaryScreen();
    m_primaryScreen->ReacquireSurfaces(*m_device);
}

void VX5Display::SetupPrimaryScreen()
{
    m_primaryScreen->SetupPrimary(m_presentParams.windowed, m_presentParams.backBufferFormat,
                                  m_presentParams.depthStencilFormat, m_presentParams.backBufferWidth,
                                  m_presentParams.backBufferHeight);
}

void VX5Display::RequestModeChange(int32_t width, int32_t height, int32_t x, int32_t y, bool fullScreen)
{
    m_pendingModeChange = ModeRequest{width, height, x, y, fullScreen};
}

bool VX5Display::ApplyPendingModeChange(float)
{
    if (!m_pendingModeChange)
        return true;
    const ModeRequest request = *m_pendingModeChange;
    m_pendingModeChange.reset();
    if (!m_device)
        return true;
    m_presentParams.windowed = !request.fullScreen;
    m_presentParams.backBufferWidth = request.width > 0 ? static_cast<uint32_t>(request.width) : 0;
    m_presentParams.backBufferHeight = request.height > 0 ? static_cast<uint32_t>(request.height) : 0;
    SetupPrimaryScreen();
    if (m_application != nullptr)
        m_application->OnDeviceReset();
    return true;
}

PlatformResult VX5Display::WaitForFrameQuery()
{
    if (!m_frameQuery)
        return PlatformResultOk;
    PlatformResult result = PlatformResultFalse;
    do
        result = m_frameQuery->GetData(true);
    while (result == PlatformResultFalse);
    if (result != PlatformResultOk)
        return result;
    return m_frameQuery->Issue();
}

void VX5Display::ResetDevice()
{
    if (!m_device)
        return;
    if (VX5ResourceManager* resources = VX5ResourceManager::GetInstance())
        resources->FlushDeviceObjects();
    if (m_primaryScreen)
        m_primaryScreen->ReleaseSurfaces();
    m_frameQuery = nullptr;

    const PlatformResult result = m_device->Reset(m_presentParams);
    switch (result)
    {
    case PlatformResultDeviceLost:
        PlatformDebugOutput("Lost!\n");
        return;
    case PlatformResultDriverInternalError:
        PlatformDebugOutput("Error!\n");
        return;
    case PlatformResultInvalidCall:
        PlatformDebugOutput("Invalid call!\n");
        return;
    case PlatformResultOutOfVideoMemory:
        PlatformDebugOutput("Out of video memory!\n");
        return;
    case PlatformResultOutOfMemory:
        PlatformDebugOutput("Out of system memory!\n");
        return;
    default:
        break;
    }
    m_presentParams = m_device->GetPresentParams();
    if (m_primaryScreen)
    {
        SetupPrimaryScreen();
        m_primaryScreen->ReacquireSurfaces(*m_device);
    }
    if (!PlatformSucceeded(m_device->CreateEventQuery(m_frameQuery)))
        m_frameQuery = nullptr;
}
