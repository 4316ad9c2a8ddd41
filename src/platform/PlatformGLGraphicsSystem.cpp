// PlatformGLGraphicsSystem: reading the display, the card and the context once.
#include "platform/PlatformGLGraphicsSystem.h"

#include "platform/PlatformGLGraphicsDevice.h"
#include "platform/PlatformGLShaderModels.h"
#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "platform/PlatformSDLWindow.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace
{
// The dedicated video memory in KiB that GL_NVX_gpu_memory_info reports.
constexpr GLenum DedicatedVideoMemoryNVX = 0x9047;

// The two known 16-bit layouts map to their own formats. Other formats go by depth alone, so a
// 12-bit layout reads as R5G6B5 and a 24-bit one as X8R8G8B8.
PlatformFormat ModeFormat(uint32_t sdlFormat)
{
    switch (sdlFormat)
    {
    case SDL_PIXELFORMAT_RGB565:
        return PlatformFormat::R5G6B5;
    case SDL_PIXELFORMAT_RGB555:
        return PlatformFormat::X1R5G5B5;
    default:
        return SDL_BITSPERPIXEL(sdlFormat) <= 16 ? PlatformFormat::R5G6B5 : PlatformFormat::X8R8G8B8;
    }
}

// SDL gives signed numbers. A negative one becomes 0 here, since the bare cast would turn -1 into
// 4294967295; a mode that ends up with a zero size is then dropped by SmallestFirst.
PlatformAdapterMode AdapterMode(const SDL_DisplayMode& mode)
{
    return PlatformAdapterMode{
        static_cast<uint32_t>(std::max(mode.w, 0)), static_cast<uint32_t>(std::max(mode.h, 0)),
        static_cast<uint32_t>(std::max(mode.refresh_rate, 0)), ModeFormat(mode.format)};
}

// The numbers of a text in order, as far as four.
std::vector<uint32_t> NumbersOf(const std::string& text)
{
    std::vector<uint32_t> numbers;
    for (size_t at = 0; at < text.size() && numbers.size() < 4;)
    {
        // The cast keeps a byte above 127 from reaching isdigit as a negative value, for which its
        // behaviour is undefined.
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
        {
            ++at;
            continue;
        }
        char* end = nullptr;
        numbers.push_back(static_cast<uint32_t>(std::strtoul(text.c_str() + at, &end, 10)));
        // strtoul leaves end on the first character after the number. It starts on a digit, so it
        // takes at least one character and the loop always moves on.
        at = static_cast<size_t>(end - text.c_str());
    }
    return numbers;
}
} // namespace

// Packs four 16-bit parts, the first number in the highest bits: 4, 5, 22, 3 gives
// 0x0004000500160003. A missing number counts as 0 and one above 65535 is held at 65535, so no
// part spills into its neighbour and packed versions compare in order.
uint64_t PlatformGLGraphicsSystem::DriverVersionFromGL(const std::string& version)
{
    const std::vector<uint32_t> numbers = NumbersOf(version);
    uint64_t packed = 0;
    for (size_t part = 0; part < 4; ++part)
        packed = (packed << 16) | (part < numbers.size() ? std::min<uint32_t>(numbers[part], 0xFFFF) : 0);
    return packed;
}

std::vector<PlatformAdapterMode>
PlatformGLGraphicsSystem::SmallestFirst(std::vector<PlatformAdapterMode> modes)
{
    std::erase_if(modes, [](const PlatformAdapterMode& mode) { return mode.width == 0 || mode.height == 0; });
    // Width decides and height breaks ties: 1920x1080, 1280x1024, 1280x720 becomes 1280x720,
    // 1280x1024, 1920x1080. The sort must be stable, because modes of one size that differ in
    // refresh rate or format compare as equal and would otherwise lose their given order.
    std::stable_sort(modes.begin(), modes.end(),
                     [](const PlatformAdapterMode& a, const PlatformAdapterMode& b)
                     { return a.width != b.width ? a.width < b.width : a.height < b.height; });
    return modes;
}

// Everything is read here once and kept in members; the getters only look at those. Each early
// return leaves the flags after it false, and the getters turn these into their error results. The
// window and the device are locals, so both are gone when construction ends.
PlatformGLGraphicsSystem::PlatformGLGraphicsSystem(const std::filesystem::path& drmFolder)
{
    PlatformSDLWindow window;
    PlatformWindowParams params;
    params.width = 16;
    params.height = 16;
    params.openGL = true;
    // Returning here leaves m_present false, so the adapter count is 0 and every getter refuses
    // its adapter number.
    if (!window.ReachesDisplay() || !window.Create(params))
        return;
    m_present = true;
    // SDL lists the largest modes first; the settings' resolution list shows the smallest first.
    std::vector<PlatformAdapterMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index)
    {
        SDL_DisplayMode mode{};
        // A mode that SDL fails to give is left out of the list, so later positions count only the
        // modes that were read.
        if (SDL_GetDisplayMode(0, index, &mode) == 0)
            modes.push_back(AdapterMode(mode));
    }
    m_modes = SmallestFirst(std::move(modes));
    SDL_DisplayMode desktop{};
    // When this fails the adapter still counts as present; only GetAdapterDisplayMode then answers
    // NotAvailable.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
    {
        m_hasDesktop = true;
        m_desktop = AdapterMode(desktop);
    }
    // Read before the device is made, so the ids are filled in even when no context can be
    // created.
    const PlatformDRMAdapter card = PlatformReadPrimaryDRMAdapter(drmFolder);
    m_identifier.vendorId = card.vendorId;
    m_identifier.deviceId = card.deviceId;
    m_identifier.dedicatedVideoMemory = card.videoMemoryBytes;

    // Declared after the window and so destroyed before it: the device never outlives the window
    // it draws to.
    std::unique_ptr<PlatformGLGraphicsDevice> device;
    PlatformPresentParams present;
    present.verticalSync = false;
    if (!PlatformSucceeded(PlatformGLGraphicsDevice::Create(window, present, device)))
        return;
    m_hasDevice = true;
    m_caps = device->GetCaps();
    m_identifier.description = device->GetRendererName();
    m_identifier.driver = device->GetVendorName();
    m_identifier.driverVersion = DriverVersionFromGL(device->GetVersionText());
    m_identifier.softwareRenderer = PlatformIsSoftwareRenderer(device->GetRendererName());
    // The device's context is current while it lives.
    if (m_identifier.dedicatedVideoMemory < 0 && epoxy_has_gl_extension("GL_NVX_gpu_memory_info"))
    {
        // Starts at 0 so that a query that writes nothing leaves the size as it was.
        GLint kibibytes = 0;
        glGetIntegerv(DedicatedVideoMemoryNVX, &kibibytes);
        // Widened to 64 bits before multiplying: 8388608 KiB is 8589934592 bytes, more than 32
        // bits hold.
        if (kibibytes > 0)
            m_identifier.dedicatedVideoMemory = int64_t{kibibytes} * 1024;
    }
}

PlatformResult PlatformGLGraphicsSystem::GetAdapterIdentifier(uint32_t adapter,
                                                              PlatformAdapterIdentifier& out) const
{
    // The count is 0 or 1, so only adapter 0 passes, and only when a display was found.
    if (adapter >= GetAdapterCount())
        return PlatformResultInvalidCall;
    out = m_identifier;
    return PlatformResultOk;
}

uint32_t PlatformGLGraphicsSystem::GetAdapterModeCount(uint32_t adapter, PlatformFormat format) const
{
    if (adapter >= GetAdapterCount())
        return 0;
    return static_cast<uint32_t>(std::count_if(m_modes.begin(), m_modes.end(),
                                               [format](const PlatformAdapterMode& mode)
                                               { return mode.format == format; }));
}

PlatformResult PlatformGLGraphicsSystem::EnumAdapterModes(uint32_t adapter, PlatformFormat format,
                                                          uint32_t mode, PlatformAdapterMode& out) const
{
    // Counts matching modes only, so mode is a position within one format, from 0 to
    // GetAdapterModeCount - 1. With 32-bit, 16-bit, 32-bit modes in the list, mode 1 of the 32-bit
    // format is the third entry.
    uint32_t index = 0;
    for (const PlatformAdapterMode& candidate : m_modes)
    {
        if (adapter >= GetAdapterCount() || candidate.format != format)
            continue;
        if (index++ == mode)
        {
            out = candidate;
            return PlatformResultOk;
        }
    }
    // Reached for an unknown adapter, for a format without modes and for a position past the last
    // match; out is untouched in each case.
    return PlatformResultInvalidCall;
}

PlatformResult PlatformGLGraphicsSystem::GetAdapterDisplayMode(uint32_t adapter,
                                                               PlatformAdapterMode& out) const
{
    if (adapter >= GetAdapterCount())
        return PlatformResultInvalidCall;
    if (!m_hasDesktop)
        return PlatformResultNotAvailable;
    out = m_desktop;
    return PlatformResultOk;
}

PlatformResult PlatformGLGraphicsSystem::GetDeviceCaps(uint32_t adapter, int32_t deviceType,
                                                       PlatformGraphicsCaps& out) const
{
    // A wrong adapter or device type is the caller's mistake and is answered first; NotAvailable
    // is kept for an adapter whose context could not be made.
    if (adapter >= GetAdapterCount() || deviceType != PlatformDeviceTypeHAL)
        return PlatformResultInvalidCall;
    if (!m_hasDevice)
        return PlatformResultNotAvailable;
    out = m_caps;
    return PlatformResultOk;
}

// Real is taken at its word: without a display the caller gets an OpenGL system with no adapters,
// not the headless one. Automatic asks for a display first and falls back to headless.
std::unique_ptr<PlatformGraphicsSystem> PlatformCreateGraphicsSystem(PlatformBackendChoice choice)
{
    if (choice == PlatformBackendChoice::Real ||
        (choice == PlatformBackendChoice::Automatic && PlatformDisplayAvailable()))
        return std::make_unique<PlatformGLGraphicsSystem>();
    return std::make_unique<PlatformHeadlessGraphicsSystem>();
}
