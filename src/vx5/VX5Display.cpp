// VX5Display: adopting the device, the mode change, the frame query and the device-reset protocol.
#include "vx5/VX5Display.h"

#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformGraphicsBMP.h"
#include "platform/PlatformGraphicsDeviceFactory.h"
#include "platform/PlatformGraphicsSystem.h"
#include "platform/PlatformKnownFolders.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformWindowFactory.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <exception>
#include <string_view>

// Only the application pointer is kept; it may be null, and the methods that use it test for that.
// Window and device come later, through Create, SetDevice, or SetWindow followed by
// CreateDefaultDevice.
VX5Display::VX5Display(VX5App* application) : m_application(application) {}

VX5Display::~VX5Display()
{
    Release();
}

uint32_t VX5Display::Init()
{
    const std::unique_ptr<PlatformMessageBox> boxes = PlatformCreateMessageBoxService();
    return Init(PlatformCreateGraphicsSystem(), *boxes);
}

// Returns 1 when the system is kept and 0 when there is none or it has no adapter. After a 0
// nothing has been stored, so Init may be called again; after a 1 another call throws.
uint32_t VX5Display::Init(std::unique_ptr<PlatformGraphicsSystem> system, PlatformMessageBox& boxes)
{
    if (m_graphicsSystem)
        VX5_THROW(VX5Exception, L"VX5Display already inited!");
    if (!system || system->GetAdapterCount() == 0)
    {
        boxes.ShowOk(
            "Error",
            "Unable to create DirectX object. Make sure you have the latest version of DirectX installed on "
            "your machine.",
            PlatformMessageBoxIcon::None);
        return 0;
    }
    m_graphicsSystem = std::move(system);
    return 1;
}

void VX5Display::Create(int32_t width, int32_t height, int32_t x, int32_t y, bool fullScreen)
{
    // A new window is made only while there is no device. With a device the call is a mode change
    // that keeps the present window, so null is passed.
    Create(m_device ? nullptr : PlatformCreateWindowService(), width, height, x, y, fullScreen);
}

// Serves both first creation and mode change, told apart by m_device. The order matters: the
// window gets its size first, then the present parameters are filled, and only then is the device
// created or reset from them.
void VX5Display::Create(std::unique_ptr<PlatformWindow> window, int32_t width, int32_t height, int32_t x,
                        int32_t y, bool fullScreen)
{
    if (!m_device)
    {
        // A window left from an earlier SetWindow or a failed attempt is dropped before the given
        // one is taken over.
        Release();
        m_window = std::move(window);
    }
    if (!m_window)
        VX5_THROW(VX5Exception, L"Could not create display window.");
    // One size that is not positive replaces both: 0 by 720 becomes the whole desktop size and the
    // 720 is lost. The defaults apply only when the desktop size cannot be read or is itself not
    // positive.
    if (width <= 0 || height <= 0)
    {
        if (!m_window->GetDesktopSize(width, height) || width <= 0 || height <= 0)
        {
            width = DefaultWidth;
            height = DefaultHeight;
        }
    }
    if (!CreateDisplayWindow(width, height, x, y, fullScreen))
    {
        // On a failed mode change the window stays, because the existing device was created on it.
        if (!m_device)
            m_window = nullptr;
        VX5_THROW(VX5Exception, L"Could not create display window.");
    }
    FillPresentParameters(width, height, fullScreen);
    if (!m_device)
    {
        CreateDevice();
        return;
    }
    // A mode change: the same window and device, reset into the new mode by the application.
    if (m_primaryScreen)
    {
        // For a windowed mode the present parameters hold a size of 0 by 0, so the primary screen
        // takes its size from the client area here. A successful ResetDevice later sets it again
        // from the parameters the device reports.
        int32_t clientWidth = 0;
        int32_t clientHeight = 0;
        m_window->GetClientSize(clientWidth, clientHeight);
        m_primaryScreen->SetupPrimary(m_presentParams.windowed, m_presentParams.backBufferFormat,
                                      m_presentParams.depthStencilFormat, static_cast<uint32_t>(clientWidth),
                                      static_cast<uint32_t>(clientHeight));
    }
    if (m_application != nullptr)
    {
        m_application->OnDeviceReset();
        // The window tree, and through the root the camera, take the new back-buffer size.
        if (VX5RootWindow* const root = m_application->GetRootWindow())
            root->Reset();
    }
}

// Moves a rectangle onto the screen without resizing it. With a screen of 0 to 1920, a window from
// 1800 to 2200 gets dx = max(-280, -1800) = -280 and lands on 1520 to 1920. One too wide, from 100
// to 2100, gets max(-180, -100) = -100 and lands on 0 to 2000: the left edge wins and the right
// one sticks out. The vertical axis works alike, with the top edge winning.
PlatformRect VX5Display::PlaceOnScreen(const PlatformRect& outer, const PlatformRect& screen)
{
    int32_t dx = 0;
    int32_t dy = 0;
    if (outer.left < screen.left)
        dx = screen.left - outer.left;
    else if (outer.right > screen.right)
        dx = std::max(screen.right - outer.right, screen.left - outer.left);
    if (outer.top < screen.top)
        dy = screen.top - outer.top;
    else if (outer.bottom > screen.bottom)
        dy = std::max(screen.bottom - outer.bottom, screen.top - outer.top);
    return PlatformRect{outer.left + dx, outer.top + dy, outer.right + dx, outer.bottom + dy};
}

bool VX5Display::CreateDisplayWindow(int32_t width, int32_t height, int32_t x, int32_t y, bool fullScreen)
{
    // The window is created only once; a mode change finds it existing and merely reconfigures it
    // below.
    if (!m_window->Exists())
    {
        PlatformWindowParams params;
        if (m_application != nullptr)
            params.title = VX5ToNarrow(m_application->GetIdentity().windowTitle);
        params.x = x;
        params.y = y;
        params.width = width;
        params.height = height;
        params.fullScreen = fullScreen;
        params.openGL = true;
        if (!m_window->Create(params))
            return false;
    }
    // A full-screen window starts at the origin; x and y are ignored.
    if (fullScreen)
        return m_window->Reconfigure(0, 0, width, height, true);
    // The client area first at (x, y), to learn the frame around it; then the frame's outer
    // corner at (x, y), moved onto the screen.
    if (!m_window->Reconfigure(x, y, width, height, false))
        return false;
    const PlatformRect outer = m_window->GetWindowRect();
    // Reconfigure places the client area while PlaceOnScreen works on the outer frame, so the
    // frame's thickness is added back at the end. With x and y of 100 and an outer corner at (92,
    // 69), the frame is 8 wide and 31 high; if nothing needs moving, the client area ends at (108,
    // 131) and the outer corner at (100, 100).
    const int32_t frameLeft = x - outer.left;
    const int32_t frameTop = y - outer.top;
    const PlatformRect wanted{x, y, x + (outer.right - outer.left), y + (outer.bottom - outer.top)};
    const PlatformRect placed = PlaceOnScreen(wanted, m_window->GetVirtualScreen());
    return m_window->Reconfigure(placed.left + frameLeft, placed.top + frameTop, width, height, false);
}

// Starts from fresh parameters so that nothing of the former mode remains. Only full screen states
// a back-buffer size: 1280 by 720 is stored as such there, but as 0 by 0 for a window. AdoptDevice
// and ResetDevice later replace the parameters by those the device reports.
void VX5Display::FillPresentParameters(int32_t width, int32_t height, bool fullScreen)
{
    m_presentParams = PlatformPresentParams();
    m_presentParams.windowed = !fullScreen;
    m_presentParams.backBufferWidth = fullScreen ? static_cast<uint32_t>(width) : 0;
    m_presentParams.backBufferHeight = fullScreen ? static_cast<uint32_t>(height) : 0;
    m_presentParams.backBufferFormat = PlatformFormat::A8R8G8B8;
    m_presentParams.depthStencilFormat = PlatformFormat::D24S8;
}

// Needs m_window and filled present parameters. On success AdoptDevice completes the display; on
// failure the display is emptied, window included, and an exception carries the reason and the
// requested back-buffer size.
void VX5Display::CreateDevice()
{
    std::unique_ptr<PlatformGraphicsDevice> device;
    std::string error;
    const PlatformResult result = PlatformCreateGraphicsDevice(*m_window, m_presentParams, device, &error);
    if (PlatformSucceeded(result))
    {
        AdoptDevice(std::move(device));
        return;
    }
    if (!error.empty())
        PlatformDebugOutput(error + "\n");
    const uint32_t width = m_presentParams.backBufferWidth;
    const uint32_t height = m_presentParams.backBufferHeight;
    Release();
    const wchar_t* reason = L"Unknown error";
    switch (result)
    {
    case PlatformResultDeviceLost:
        reason = L"Device lost";
        break;
    case PlatformResultInvalidCall:
        reason = L"Invalid call";
        break;
    case PlatformResultNotAvailable:
        reason = L"Not available";
        break;
    case PlatformResultOutOfVideoMemory:
        reason = L"Out of video memory";
        break;
    default:
        break;
    }
    VX5_THROW(VX5Exception, std::wstring(L"Unable to create DirectX device. Make sure you have the latest version "
                                         L"of DirectX installed on your machine.\n") +
                                reason + L"\nResolution: " + std::to_wstring(width) + L", " +
                                std::to_wstring(height));
}

// Whatever came from the device goes before the device itself: first the screen's surfaces, then
// the screen and the frame query. The window is kept, so Release can drop it last. Calling this
// without a device does nothing harmful, since each step copes with null.
void VX5Display::ReleaseDevice()
{
    if (m_primaryScreen)
        m_primaryScreen->ReleaseSurfaces();
    m_primaryScreen = nullptr;
    m_frameQuery = nullptr;
    m_device = nullptr;
}

bool VX5Display::Release()
{
    ReleaseDevice();
    m_window = nullptr;
    return true;
}

bool VX5Display::SetWindow(std::unique_ptr<PlatformWindow> window)
{
    Release();
    m_window = std::move(window);
    return true;
}

// For a display that was given its window by SetWindow. The device is created full screen with a 1
// by 1 back buffer, and the window is not resized here.
bool VX5Display::CreateDefaultDevice()
{
    if (!m_window)
        VX5_THROW(VX5Exception, L"Could not create display device.");
    if (m_device)
        VX5_THROW(VX5Exception, L"D3D Device already created!");
    FillPresentParameters(1, 1, true);
    CreateDevice();
    return true;
}

void VX5Display::SetDevice(std::unique_ptr<PlatformWindow> window,
                           std::unique_ptr<PlatformGraphicsDevice> device)
{
    Release();
    m_window = std::move(window);
    AdoptDevice(std::move(device));
}

// Takes over a device made by CreateDevice or handed to SetDevice. A null device ends the work
// early, leaving the display without a screen or query. The parameters are read back from the
// device before the primary screen is set up, because the screen's size and formats come from
// them.
void VX5Display::AdoptDevice(std::unique_ptr<PlatformGraphicsDevice> device)
{
    m_device = std::move(device);
    if (!m_device)
        return;
    m_presentParams = m_device->GetPresentParams();
    // The query is optional: with a null one WaitForFrameQuery answers at once with success.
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

// Only stores the request, which waits for ApplyPendingModeChange. A second request before then
// replaces the first.
void VX5Display::RequestModeChange(int32_t width, int32_t height, int32_t x, int32_t y, bool fullScreen)
{
    m_pendingModeChange = ModeRequest{width, height, x, y, fullScreen};
}

bool VX5Display::ApplyPendingModeChange(float)
{
    if (!m_pendingModeChange)
        return true;
    // The request is copied and cleared before Create runs, so a Create that throws is not
    // repeated at the next call, and a request made during Create is kept for that call.
    const ModeRequest request = *m_pendingModeChange;
    m_pendingModeChange.reset();
    // Without a device there is no mode to change; the request is dropped.
    if (m_device)
        Create(nullptr, request.width, request.height, request.x, request.y, request.fullScreen);
    return true;
}

bool VX5Display::IsActive() const
{
    return m_window != nullptr && m_window->IsActive();
}

bool VX5Display::PresentDevice()
{
    return m_device != nullptr && PlatformSucceeded(m_device->Present());
}

// A folder set explicitly wins. Otherwise the path is built below the saved games folder, with the
// maker's part left out when it is empty: "<saved games>/Maker/Screenshots" or "<saved
// games>/Screenshots". An empty answer means that there is no folder, and SaveScreenshot then
// returns false.
std::string VX5Display::GetScreenshotFolder() const
{
    if (!m_screenshotFolder.empty() || m_application == nullptr)
        return m_screenshotFolder;
    std::string savedGames;
    if (!PlatformGetKnownFolder(PlatformKnownFolder::SavedGames, savedGames))
        return std::string();
    const std::wstring& maker = m_application->GetIdentity().makerFolderName;
    return savedGames + "/" + (maker.empty() ? std::string() : VX5ToNarrow(maker) + "/") + "Screenshots";
}

bool VX5Display::SaveScreenshot(const std::string& path)
{
    try
    {
        const std::optional<std::string> relative = ConfineToFolder(path);
        const std::string folder = GetScreenshotFolder();
        if (!relative || folder.empty() || !m_device || !m_primaryScreen)
            return false;
        PlatformImage image;
        std::vector<uint8_t> bytes;
        if (!PlatformSucceeded(m_device->GetFrontBufferData(image)) || !PlatformEncodeBMP(image, bytes))
            return false;
        const std::string target = folder + "/" + *relative;
        std::string error;
        // The target always contains a slash, the one put between folder and name, so the search
        // succeeds. Cutting there also covers subfolders named in the path: "a/b.bmp" has "a"
        // created below the screenshot folder.
        const size_t slash = target.rfind('/');
        if (!PlatformCreateFolders(target.substr(0, slash), error))
            return false;
        return PlatformReplaceFile(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    catch (const std::exception& failure)
    {
        // A screenshot that cannot be made is a false answer; the reason still reaches the log.
        PlatformDebugOutput(std::string("Screenshot failed: ") + failure.what() + "\n");
        return false;
    }
}

// Turns a path into one relative to the folder, with single forward slashes, or answers nothing.
// Absolute paths, any colon (as in a drive letter) and any ".." part are refused, even where the
// ".." would stay inside, as in "a/../b". Empty and "." parts are dropped, so "a\.\b//c.bmp"
// becomes "a/b/c.bmp"; a path with nothing left, such as ".", is refused too.
std::optional<std::string> VX5Display::ConfineToFolder(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != std::string::npos)
        return std::nullopt;
    std::string relative;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t stop = path.find_first_of("/\\", start);
        if (stop == std::string::npos)
            stop = path.size();
        const std::string part = path.substr(start, stop - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            relative += (relative.empty() ? "" : "/") + part;
        start = stop + 1;
    }
    if (relative.empty())
        return std::nullopt;
    return relative;
}

// The display keeps the bare pointer and does not own the listener, which must therefore be
// removed before it is destroyed. The id is written into the listener, where RemoveListener looks
// for it; ids count upward and are not reused after a removal.
int32_t VX5Display::AddListener(Listener* listener)
{
    if (listener == nullptr)
        return -1;
    listener->listenerId = ++m_lastListenerId;
    m_listeners.push_back(listener);
    return listener->listenerId;
}

bool VX5Display::RemoveListener(int32_t id)
{
    const auto found = std::find_if(m_listeners.begin(), m_listeners.end(),
                                    [id](const Listener* listener) { return listener->listenerId == id; });
    if (found == m_listeners.end())
        return false;
    m_listeners.erase(found);
    return true;
}

// Blocks until the query issued by the previous call has finished, then issues it anew for the
// next one. PlatformResultFalse means still pending and keeps the loop going; any result other
// than success ends it and is returned without a new issue.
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

// Resets the device into m_presentParams, which Create has filled. Objects tied to the device are
// let go first and rebuilt only after success. After one of the failures listed below, the device
// and the requested parameters remain, so a later call can try again; until then the primary
// screen has no surfaces and there is no frame query.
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
    // Read back before the screen is set up, since SetupPrimaryScreen takes its size from here and
    // a windowed request carried only 0 by 0.
    m_presentParams = m_device->GetPresentParams();
    if (m_primaryScreen)
    {
        SetupPrimaryScreen();
        m_primaryScreen->ReacquireSurfaces(*m_device);
    }
    // The reset device starts from its default states: what the caches knew is gone.
    if (VX5ShaderManager* shaders = m_application != nullptr ? m_application->GetShaderManager() : nullptr)
        shaders->ResetStateCache();
    if (!PlatformSucceeded(m_device->CreateEventQuery(m_frameQuery)))
        m_frameQuery = nullptr;
}
