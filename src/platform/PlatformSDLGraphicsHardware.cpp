// PlatformSDLGraphicsHardware: the display modes from SDL, the card from sysfs and the OpenGL probe.
#include "platform/PlatformSDLGraphicsHardware.h"

#include "platform/PlatformGLShaderModels.h"
#include "platform/PlatformSDLVideo.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <utility>
#include <vector>

namespace
{
// The dedicated video memory in KiB that GL_NVX_gpu_memory_info reports.
constexpr GLenum DedicatedVideoMemoryNVX = 0x9047;

using GetStringFunction = const GLubyte*(APIENTRY*)(GLenum);
using GetIntegerFunction = void(APIENTRY*)(GLenum, GLint*);

std::string GLString(GetStringFunction getString, GLenum name)
{
    const GLubyte* text = getString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Makes the context that was current when the scope began current again when it ends.
class CurrentContextKeeper
{
public:
    CurrentContextKeeper() : m_window(SDL_GL_GetCurrentWindow()), m_context(SDL_GL_GetCurrentContext()) {}
    ~CurrentContextKeeper()
    {
        if (m_context != nullptr)
            SDL_GL_MakeCurrent(m_window, m_context);
    }
    CurrentContextKeeper(const CurrentContextKeeper&) = delete;
    CurrentContextKeeper& operator=(const CurrentContextKeeper&) = delete;

private:
    SDL_Window* m_window;
    SDL_GLContext m_context;
};
} // namespace

PlatformSDLGraphicsHardware::PlatformSDLGraphicsHardware(std::filesystem::path drmFolder)
    : m_drmFolder(std::move(drmFolder))
{
}

bool PlatformSDLGraphicsHardware::ReadPrimaryAdapter(PlatformGraphicsAdapterInfo& adapter)
{
    if (!Probe())
        return false;
    adapter = m_adapter;
    return true;
}

bool PlatformSDLGraphicsHardware::GetDesktopSize(uint32_t& width, uint32_t& height)
{
    if (!Probe())
        return false;
    width = m_desktopWidth;
    height = m_desktopHeight;
    return true;
}

bool PlatformSDLGraphicsHardware::Probe()
{
    if (m_probed)
        return m_readable;
    m_probed = true;

    const PlatformSDLVideo video;
    if (!video.ReachesDisplay())
    {
        m_errorText = video.IsReady() ? "the video driver \"" + video.GetDriverName() + "\" shows nothing"
                                      : video.GetErrorText();
        return false;
    }
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0)
    {
        m_errorText = SDL_GetError();
        return false;
    }
    m_desktopWidth = static_cast<uint32_t>(desktop.w);
    m_desktopHeight = static_cast<uint32_t>(desktop.h);

    std::vector<PlatformDisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, index, &mode) == 0 && mode.w > 0 && mode.h > 0)
            modes.push_back({static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h)});
    }
    m_adapter.modes = PlatformDistinctDisplayModes(modes);

    const PlatformDRMAdapter card = PlatformReadPrimaryDRMAdapter(m_drmFolder);
    m_adapter.vendorId = card.vendorId;
    m_adapter.deviceId = card.deviceId;
    m_adapter.videoMemoryBytes = card.videoMemoryBytes;

    ProbeOpenGL();
    m_readable = true;
    return true;
}

void PlatformSDLGraphicsHardware::ProbeOpenGL()
{
    const CurrentContextKeeper keeper;
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr)
    {
        m_errorText = std::string("no OpenGL window: ") + SDL_GetError();
        return;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        m_errorText = std::string("no OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return;
    }

    const auto getString = reinterpret_cast<GetStringFunction>(SDL_GL_GetProcAddress("glGetString"));
    const auto getInteger = reinterpret_cast<GetIntegerFunction>(SDL_GL_GetProcAddress("glGetIntegerv"));
    if (getString != nullptr)
    {
        PlatformGLFacts facts;
        facts.version = GLString(getString, GL_VERSION);
        facts.shadingLanguageVersion = GLString(getString, GL_SHADING_LANGUAGE_VERSION);
        facts.renderer = GLString(getString, GL_RENDERER);
        facts.hasExtension = [](const char* name) { return SDL_GL_ExtensionSupported(name) == SDL_TRUE; };
        m_renderer = facts.renderer;
        if (PlatformIsSoftwareRenderer(facts.renderer))
            m_errorText = "the OpenGL renderer \"" + facts.renderer + "\" is a software rasteriser";
        else
        {
            const PlatformGLShaderModels models = PlatformShaderModelsFromGL(facts);
            m_adapter.accelerated = true;
            m_adapter.pixelShader = models.pixelShader;
            m_adapter.vertexShader = models.vertexShader;
        }
        if (m_adapter.videoMemoryBytes < 0 && getInteger != nullptr &&
            facts.hasExtension("GL_NVX_gpu_memory_info"))
        {
            GLint kibibytes = 0;
            getInteger(DedicatedVideoMemoryNVX, &kibibytes);
            if (kibibytes > 0)
                m_adapter.videoMemoryBytes = int64_t{kibibytes} * 1024;
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}
